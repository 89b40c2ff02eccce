#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/levels/MissionNode.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

class ParkArea;

/// The helicopter rescue: a patient waiting under a helicopter bay. Reaching the bay starts the
/// helicopter's ladder sequence; the node completes only when it calls `EndComplete`.
class PlaneHelpNode2 : public MissionNode {
public:
    static void Reflect(engine::TypeBuilder<PlaneHelpNode2>& t);

    void GetExData() override;
    void SetExData(const std::vector<EasyPrefabsStringData>& list) override;
    void MissionInit() override;
    void MissionStart() override;
    /// Starts the rescue (patient count, the helicopter's sequence); the node stays active.
    void MissionComplete() override;
    void Update() override;

    /// The helicopter's sequence ended: the node is done and the mission moves on.
    void EndComplete();
    void ShowHelpPeople();
    void DestoryHelpPeople();
    void SetPosition();
    /// Places `helpPeople` at the stored position and angles.
    void MoveTargetPos();

    engine::Ref<ParkArea> parckAre;
    engine::Ref<engine::GameObject> helpPeople;
    engine::Ref<engine::Transform> patientpos;
    engine::Ref<engine::Animator> helpanim;
    engine::Ref<engine::Animator> helpanim2;
    float pos_x = 0, pos_y = 0, pos_z = 0;
    float angle_x = 0, angle_y = 0, angle_z = 0;
    bool isMovePos = false;

    bool RescueStarted() const { return isPlayAnim; }

private:
    bool rescueBegun_ = false;
    engine::Vector3 nowpos;
    bool isPlayAnim = false;
};
