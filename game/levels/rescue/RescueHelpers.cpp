/*
 * Holds the steps shared by the rescue nodes: registering a stored placement, applying it, and
 * drawing and showing the figures. Null objects are tolerated in the placing and showing
 * functions, so callers can pass an unset reference straight through.
 */
#include "game/levels/rescue/RescueHelpers.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "game/levels/EasyPrefabExData.h"
#include "game/vehicles/DriveCarChange.h"

namespace rescue {

void RegisterPlacement(EasyPrefabExData& node, bool isMovePos, const float (&pos)[3], const float (&angle)[3])
{
    node.RegisterValue(isMovePos, "isMovePos");
    node.RegisterValue(pos[0], "pos_x");
    node.RegisterValue(pos[1], "pos_y");
    node.RegisterValue(pos[2], "pos_z");
    node.RegisterValue(angle[0], "angle_x");
    node.RegisterValue(angle[1], "angle_y");
    node.RegisterValue(angle[2], "angle_z");
}

void Place(engine::GameObject* group, const float (&pos)[3], const float (&angle)[3])
{
    if (!group) return;
    group->GetTransform()->SetPositionAndRotation(engine::Vector3(pos[0], pos[1], pos[2]),
                                                  engine::Quaternion::Euler(angle[0], angle[1], angle[2]));
}

engine::Animator* DrawPatient()
{
    engine::GameObject* patient = DriveCarChange::single()->GetRandomPatient();
    if (!patient) return nullptr;
    // Shown before the animator is looked up, so a figure without one still appears, although the
    // caller gets null and cannot move or hide it through the result.
    patient->SetActive(true);
    auto* anim = patient->GetComponent<engine::Animator>();
    if (!anim) engine::Log::Warning("rescue: patient figure '" + patient->Name() + "' has no animator", patient);
    return anim;
}

void ShowAndPlay(engine::Animator* anim, const std::string& state)
{
    if (!anim) return;
    // Activated before Play, so the state is started on an object that has already been switched
    // on.
    anim->GetGameObject()->SetActive(true);
    anim->Play(state);
}

void SetActive(engine::GameObject* object, bool on)
{
    if (object) object->SetActive(on);
}

}  // namespace rescue
