#pragma once
#include <string>

#include "engine/core/Ref.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

class EasyPrefabExData;

/// What the two rescue nodes share: their nested-data keys and the patient scene's handling.
namespace rescue {

/// Registers "isMovePos", "pos_x".."pos_z" and "angle_x".."angle_z", in that order.
void RegisterPlacement(EasyPrefabExData& node, bool isMovePos, const float (&pos)[3], const float (&angle)[3]);
/// Places `group` at a world position and Euler angles (degrees); nothing without a group.
void Place(engine::GameObject* group, const float (&pos)[3], const float (&angle)[3]);
/// Draws the hub's next patient; its animator (null when the hub has none or the figure has no
/// animator). The figure is shown.
engine::Animator* DrawPatient();
/// Shows `anim`'s object and plays `state` on it; nothing for a null animator.
void ShowAndPlay(engine::Animator* anim, const std::string& state);
void SetActive(engine::GameObject* object, bool on);

}  // namespace rescue
