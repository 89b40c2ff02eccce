#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

template <class T>
class TypeBuilder;
class VirtualAxis;

/// An on-screen pad that writes one virtual axis (the gear pedal): while pressed the axis reads the
/// multiplier clamped to -1..1, on release 0. It registers its axis (or shares one already
/// registered under that name) in the main registry, or the second with `secondRegistry`, while it
/// is enabled. A press is ignored while the input system's control press filter says so (see
/// InputSystem::SetControlPressFilter); the pad remembers the pressing finger, and only that
/// finger's release, or ReleaseFinger with its id, resets it.
class DPadAxis : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    /// Lists the fields and methods reachable by name.
    static void Reflect(TypeBuilder<DPadAxis>& t);

    /// The value written while pressed (clamped to -1..1 when written).
    float GetMultiplier() const { return multiplier; }
    void SetMultiplier(float value) { multiplier = value; }
    /// The finger holding the pad, -1 when none.
    int GetLastFingerId() const { return lastFingerId_; }
    /// True while a finger holds the pad.
    bool IsPressed() const { return lastFingerId_ != -1; }
    /// Releases the pad when `fingerId` is the finger holding it: the axis goes to 0.
    void ReleaseFinger(int fingerId);

    /// Hooks the engine and the event system call.
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnEnable() override;
    void OnDisable() override;

    std::string axisName = "Vertical";
    float multiplier = 1.0f;
    bool secondRegistry = false;

private:
    void Reset();
    std::shared_ptr<VirtualAxis> axis_;
    bool registered_ = false;
    int lastFingerId_ = -1;
};

}  // namespace engine
