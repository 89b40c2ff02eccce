#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/levels/MissionNode.h"

namespace engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

class Helicopter;
class HelicopterCtrl;
class ParkArea;

/// What the helicopter work tasks share: a bay on an object of its own, objects shown only while the
/// task runs, and the steps around the work (controls taken, countdown held, the close-up camera,
/// the move to the bay's stop spot, levelling, and giving it all back at completion).
class HelicopterTask : public MissionNode {
public:
    static void Reflect(engine::TypeBuilder<HelicopterTask>& t);

    void MissionInit() override;
    void MissionStart() override;
    void MissionComplete() override;
    void Update() override;

    /// Runs once when the bay has reported done; `obj` is the vehicle's "ParkCube" probe.
    virtual void ParkOK(engine::GameObject* obj);
    /// Tweens the vehicle to the bay's stop spot over `seconds` and stops its body; `done` runs when
    /// the tween ends (at once without a stop spot).
    void ChangePosision(float seconds, std::function<void()> done = {});
    /// Levels the helicopter: its body and the vehicle object back to zero angles.
    void JustBody();
    /// The probe that completed the bay, else the current vehicle's "ParkCube".
    engine::GameObject* ParkedProbe() const;

    /// The player's vehicle of the level rules, and its flight model and work fittings (or null).
    static engine::GameObject* UserCar();
    static Helicopter* UserHelicopter();
    static HelicopterCtrl* UserFittings();
    /// Gives the flight controls back (or takes them), and lets the countdown run (or holds it).
    static void SetControls(bool usable);

    std::string cameraName = "Camera_Ladder";
    engine::Ref<ParkArea> parkArea;
    std::vector<engine::Ref<engine::GameObject>> view;
    float personPositionx = 0;
    float personPositiony = 0;
    float personPositionz = 0;

protected:
    /// The task's own start, after the bay and the views are shown.
    virtual void TaskStart() {}
    /// The common beginning of the work after the bay: controls and countdown held, close-up camera.
    void BeginWork();
    void ShowViews(bool show);
    void ShowBay(bool show);
    void SetTargetListed(bool listed);

    bool doOnce = true;
};
