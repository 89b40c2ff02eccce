#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "game/levels/MissionNode.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

class ParkCarArea;

/// The ambulance rescue: a patient on the ground beside a first-aider. Reaching the bay starts the
/// car's stretcher sequence; the node completes only when the car calls `EndHelp` at its end.
class ParkHelpNode1 : public MissionNode {
public:
    static void Reflect(engine::TypeBuilder<ParkHelpNode1>& t);

    void GetExData() override;
    void SetExData(const std::vector<EasyPrefabsStringData>& list) override;
    void MissionInit() override;
    void MissionStart() override;
    /// Starts the rescue (patient count, the car's sequence); the node stays active.
    void MissionComplete() override;
    void Update() override;

    /// The car's sequence ended: the node is done and the mission moves on.
    void EndHelp();
    void ShowHelpPeople();
    /// Run by name shortly after the rescue starts: the patient scene goes.
    void DestoryHelpPeople();
    /// Authoring: captures `helpPeople`'s world placement into the stored position and angles.
    void SetPosition();

    engine::Ref<ParkCarArea> parckAre;
    engine::Ref<engine::GameObject> helpPeople;
    engine::Ref<engine::Transform> patientpos;
    engine::Ref<engine::Animator> helpanim;
    engine::Ref<engine::Animator> helpanim2;
    float pos_x = 0, pos_y = 0, pos_z = 0;
    float angle_x = 0, angle_y = 0, angle_z = 0;
    bool isMovePos = false;

    /// True once the rescue started (read by tests).
    bool RescueStarted() const { return isAnim; }

private:
    bool rescueBegun_ = false;
    bool isAnim = false;
};
