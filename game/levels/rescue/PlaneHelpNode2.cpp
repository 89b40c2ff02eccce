/*
 * Runs one helicopter rescue from setup to cleanup. MissionInit hides the patient group and the
 * bay, then MissionStart fetches a patient figure from the hub, reveals the bay and plays the
 * waiting poses. Update watches the bay's `succeed` flag and calls MissionComplete, which hands
 * this node to the helicopter's sequence without finishing the mission step. The step finishes
 * through EndComplete, which alone calls the base class's completion. SetPosition and
 * MoveTargetPos form a pair that saves and restores the group's placement in the six position and
 * angle fields.
 */
#include "game/levels/rescue/PlaneHelpNode2.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/levels/CarParkGameRule.h"
#include "game/levels/ParkArea.h"
#include "game/levels/rescue/RescueHelpers.h"
#include "game/vehicles/DriveCarChange.h"
#include "game/vehicles/Helicopter.h"
#include "game/vehicles/HelicopterComponent.h"

void PlaneHelpNode2::Reflect(engine::TypeBuilder<PlaneHelpNode2>& t)
{
    t.Field("parckAre", &PlaneHelpNode2::parckAre)
        .Field("helpPeople", &PlaneHelpNode2::helpPeople)
        .Field("patientpos", &PlaneHelpNode2::patientpos)
        .Field("helpanim", &PlaneHelpNode2::helpanim)
        .Field("helpanim2", &PlaneHelpNode2::helpanim2)
        .Field("pos_x", &PlaneHelpNode2::pos_x)
        .Field("pos_y", &PlaneHelpNode2::pos_y)
        .Field("pos_z", &PlaneHelpNode2::pos_z)
        .Field("angle_x", &PlaneHelpNode2::angle_x)
        .Field("angle_y", &PlaneHelpNode2::angle_y)
        .Field("angle_z", &PlaneHelpNode2::angle_z)
        .Field("isMovePos", &PlaneHelpNode2::isMovePos)
        .Method("EndComplete", &PlaneHelpNode2::EndComplete)
        .Method("ShowHelpPeople", &PlaneHelpNode2::ShowHelpPeople)
        .Method("DestoryHelpPeople", &PlaneHelpNode2::DestoryHelpPeople)
        .Method("SetPosition", &PlaneHelpNode2::SetPosition)
        .Method("MoveTargetPos", &PlaneHelpNode2::MoveTargetPos);
}

void PlaneHelpNode2::GetExData()
{
    MissionNode::GetExData();
    rescue::RegisterPlacement(*this, isMovePos, {pos_x, pos_y, pos_z}, {angle_x, angle_y, angle_z});
}

void PlaneHelpNode2::SetExData(const std::vector<EasyPrefabsStringData>& list)
{
    MissionNode::SetExData(list);
}

void PlaneHelpNode2::MissionInit()
{
    MissionNode::MissionInit();
    // The figure assigned beforehand is only a placeholder: it is destroyed here, and `helpanim2`
    // stays null until MissionStart draws a patient from the hub.
    if (engine::Animator* placeholder = helpanim2.Get()) engine::Destroy(placeholder->GetGameObject());
    helpanim2 = nullptr;
    // Kept because MissionStart puts the node back at this position after the base class's start
    // has run.
    nowpos = GetTransform()->GetPosition();
    if (isMovePos) MoveTargetPos();
    rescue::SetActive(helpPeople.Get(), false);
    if (parckAre) parckAre->GetGameObject()->SetActive(false);
}

void PlaneHelpNode2::MissionStart()
{
    // May be null when no usable patient is found; the later uses of `helpanim2` check for that,
    // so the rest of the start still runs.
    helpanim2 = rescue::DrawPatient();
    if (engine::Animator* patient = helpanim2.Get()) {
        if (engine::Transform* spot = patientpos.Get()) patient->GetTransform()->SetPosition(spot->GetPosition());
    }
    MissionNode::MissionStart();
    if (parckAre) parckAre->GetGameObject()->SetActive(true);
    // The arrow points at the patient's spot, not at the bay above it.
    GetTransform()->SetPosition(nowpos);
    ShowHelpPeople();
}

void PlaneHelpNode2::ShowHelpPeople()
{
    rescue::SetActive(helpPeople.Get(), true);
    rescue::ShowAndPlay(helpanim.Get(), "Gesture_Hand_up_look_around");
    rescue::ShowAndPlay(helpanim2.Get(), "BenchLieDown");
}

void PlaneHelpNode2::Update()
{
    // `isPlayAnim` makes this fire once: the bay may go on reporting success in later frames, but
    // the flag is already set.
    if (isActive && !isPlayAnim && parckAre && parckAre->succeed) {
        isPlayAnim = true;
        MissionComplete();
    }
}

void PlaneHelpNode2::MissionComplete()
{
    // One rescue per node, however often the completion is asked for.
    if (rescueBegun_) return;
    rescueBegun_ = true;
    isPlayAnim = true;
    DriveCarChange* hub = DriveCarChange::single();
    Helicopter* heli = hub->userHelicopter.Get();
    // Marks the helicopter as not usable before its sequence is looked up, so this holds whether
    // or not a sequence is found.
    if (heli) heli->isCanUse = false;
    if (parckAre) parckAre->GetGameObject()->SetActive(false);
    // The drawn patient disappears at once, while the rest of the group stays until the delayed
    // call below destroys it half a second later.
    if (engine::Animator* patient = helpanim2.Get()) patient->GetGameObject()->SetActive(false);
    HelicopterComponent* sequence = heli ? heli->GetGameObject()->GetComponent<HelicopterComponent>() : nullptr;
    if (sequence)
        sequence->PlayHelpAnim(this);
    else
        engine::Log::Error(GetGameObject()->Name() + ": the current helicopter has no rescue sequence",
                           GetGameObject());
    if (CarParkGameRule* rules = CarParkGameRule::single()) rules->ChangePaitentsNum(1);
    Invoke("DestoryHelpPeople", 0.5f);
}

void PlaneHelpNode2::EndComplete()
{
    // Names the base class explicitly: this class's own override would return at once, because
    // `rescueBegun_` is already set by then.
    MissionNode::MissionComplete();
}

void PlaneHelpNode2::DestoryHelpPeople()
{
    patientpos = nullptr;
    if (engine::GameObject* group = helpPeople.Get()) engine::Destroy(group);
}

void PlaneHelpNode2::MoveTargetPos()
{
    engine::Log::Info("PlaneHelpNode2: patient group moved to its stored place");
    rescue::Place(helpPeople.Get(), {pos_x, pos_y, pos_z}, {angle_x, angle_y, angle_z});
}

// Captures the group's current world position and Euler angles into the fields that MoveTargetPos
// reads. Without a group the stored values stay as they were.
void PlaneHelpNode2::SetPosition()
{
    engine::Log::Info("SetPos");
    engine::GameObject* group = helpPeople.Get();
    if (!group) return;
    const engine::Vector3 p = group->GetTransform()->GetPosition();
    const engine::Vector3 e = group->GetTransform()->GetRotation().EulerAngles();
    pos_x = p.x, pos_y = p.y, pos_z = p.z;
    angle_x = e.x, angle_y = e.y, angle_z = e.z;
}
