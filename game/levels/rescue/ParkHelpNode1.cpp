/*
 * Runs one rescue as a mission node. MissionInit hides the scene; MissionStart places it, draws a
 * patient, shows the bay and starts the poses; Update then waits for the bay to report success.
 * MissionComplete takes control from the car and passes this node to the car's CarComponent, and
 * the base class's completion runs only from EndHelp. `isAnim` and `rescueBegun_` keep the rescue
 * from starting twice.
 */
#include "game/levels/rescue/ParkHelpNode1.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/vehicles/CarController.h"
#include "game/levels/CarParkGameRule.h"
#include "game/levels/ParkCarArea.h"
#include "game/levels/rescue/RescueHelpers.h"
#include "game/vehicles/CarComponent.h"
#include "game/vehicles/DriveCarChange.h"

void ParkHelpNode1::Reflect(engine::TypeBuilder<ParkHelpNode1>& t)
{
    t.Field("parckAre", &ParkHelpNode1::parckAre)
        .Field("helpPeople", &ParkHelpNode1::helpPeople)
        .Field("patientpos", &ParkHelpNode1::patientpos)
        .Field("helpanim", &ParkHelpNode1::helpanim)
        .Field("helpanim2", &ParkHelpNode1::helpanim2)
        .Field("pos_x", &ParkHelpNode1::pos_x)
        .Field("pos_y", &ParkHelpNode1::pos_y)
        .Field("pos_z", &ParkHelpNode1::pos_z)
        .Field("angle_x", &ParkHelpNode1::angle_x)
        .Field("angle_y", &ParkHelpNode1::angle_y)
        .Field("angle_z", &ParkHelpNode1::angle_z)
        .Field("isMovePos", &ParkHelpNode1::isMovePos)
        .Method("EndHelp", &ParkHelpNode1::EndHelp)
        .Method("ShowHelpPeople", &ParkHelpNode1::ShowHelpPeople)
        .Method("DestoryHelpPeople", &ParkHelpNode1::DestoryHelpPeople)
        .Method("SetPosition", &ParkHelpNode1::SetPosition);
}

void ParkHelpNode1::GetExData()
{
    MissionNode::GetExData();
    rescue::RegisterPlacement(*this, isMovePos, {pos_x, pos_y, pos_z}, {angle_x, angle_y, angle_z});
}

void ParkHelpNode1::SetExData(const std::vector<EasyPrefabsStringData>& list)
{
    MissionNode::SetExData(list);
}

void ParkHelpNode1::MissionInit()
{
    MissionNode::MissionInit();
    // The patient set in the field is destroyed and the reference cleared, because MissionStart
    // fills it with a drawn one.
    if (engine::Animator* placeholder = helpanim2.Get()) engine::Destroy(placeholder->GetGameObject());
    helpanim2 = nullptr;
    if (engine::Animator* aider = helpanim.Get()) aider->GetGameObject()->SetActive(false);
    if (parckAre) parckAre->GetGameObject()->SetActive(false);
}

void ParkHelpNode1::MissionStart()
{
    // Comes before the patient is set down: a `patientpos` inside this group moves with it, and
    // reading it earlier would give the old spot.
    if (isMovePos) rescue::Place(helpPeople.Get(), {pos_x, pos_y, pos_z}, {angle_x, angle_y, angle_z});
    helpanim2 = rescue::DrawPatient();
    if (engine::Animator* patient = helpanim2.Get()) {
        if (engine::Transform* spot = patientpos.Get())
            patient->GetTransform()->SetPositionAndRotation(spot->GetPosition(), spot->GetRotation());
    }
    MissionNode::MissionStart();
    if (parckAre) {
        // The arrow follows this object, so it sits on the bay.
        GetTransform()->SetPosition(parckAre->GetTransform()->GetPosition());
        // Hidden since MissionInit; it appears only once its node has started.
        parckAre->GetGameObject()->SetActive(true);
    }
    ShowHelpPeople();
}

void ParkHelpNode1::ShowHelpPeople()
{
    rescue::ShowAndPlay(helpanim.Get(), "CPRChest");
    rescue::ShowAndPlay(helpanim2.Get(), "BenchLieDown");
}

void ParkHelpNode1::Update()
{
    // The node stays active during the rescue while the bay may still report success, so without
    // `isAnim` this would ask for completion every frame.
    if (isActive && parckAre && parckAre->succeed && !isAnim) MissionComplete();
}

void ParkHelpNode1::MissionComplete()
{
    // One rescue per node, however often the completion is asked for.
    if (rescueBegun_) return;
    // The guard is set before any other work, so a call that comes back here during the steps
    // below returns at once. The base completion is left out on purpose of the flow: EndHelp does
    // it.
    rescueBegun_ = true;
    isAnim = true;
    DriveCarChange* hub = DriveCarChange::single();
    engine::CarController* car = hub->userCar.Get();
    if (car) car->SetCanControl(false);
    CarParkGameRule* rules = CarParkGameRule::single();
    // Counted when the rescue starts, not when EndHelp closes the node.
    if (rules) rules->ChangePaitentsNum(1);
    if (parckAre) parckAre->GetGameObject()->SetActive(false);
    CarComponent* sequence = car ? car->GetGameObject()->GetComponent<CarComponent>() : nullptr;
    // The sequence receives this node so that it can call EndHelp on it.
    if (sequence)
        sequence->PlayDoctorAnim(this);
    else
        engine::Log::Error(GetGameObject()->Name() + ": the current car has no rescue sequence", GetGameObject());
    if (rules) rules->tryFixStopCarHelpBug();
    // Run by name, so the string must match the one in Reflect. The half-second delay is
    // independent of how long the car's sequence takes.
    Invoke("DestoryHelpPeople", 0.5f);
}

void ParkHelpNode1::EndHelp()
{
    // The base must be named: a plain MissionComplete() would reach this class's override, which
    // returns at once because `rescueBegun_` is set, and the node would never finish.
    MissionNode::MissionComplete();
}

void ParkHelpNode1::DestoryHelpPeople()
{
    patientpos = nullptr;
    if (engine::GameObject* group = helpPeople.Get()) engine::Destroy(group);
}

void ParkHelpNode1::SetPosition()
{
    engine::Log::Info("SetPos");
    engine::GameObject* group = helpPeople.Get();
    if (!group) return;
    const engine::Vector3 p = group->GetTransform()->GetPosition();
    const engine::Vector3 e = group->GetTransform()->GetRotation().EulerAngles();
    // These six values are what MissionStart passes to rescue::Place, but only when `isMovePos` is
    // true; capturing them does not set that flag.
    pos_x = p.x, pos_y = p.y, pos_z = p.z;
    angle_x = e.x, angle_y = e.y, angle_z = e.z;
}
