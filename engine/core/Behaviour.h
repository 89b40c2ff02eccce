#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
struct Collision;
struct ControllerColliderHit;

/// A component with an enabled flag and the lifecycle hooks the engine calls.
/// Hooks are public virtuals so the registry can tell which ones a type overrides.
class Behaviour : public Component {
public:
    Behaviour() : Component(Kind::Behaviour) {}

    /// The component's own enabled flag.
    bool IsEnabled() const { return flags_.enabled; }
    /// Enables or disables; OnEnable/OnDisable run synchronously when the effective state changes.
    void SetEnabled(bool enabled);
    /// Enabled and on an object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Lifecycle, in the order the engine calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Application events.
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}

    // Contacts, delivered after the physics step that found them.
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerStay(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionStay(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit& hit) {}

    /// Runs the method named `method` after `delay` seconds of scaled time (next frame at the
    /// earliest, never inside this call). Stands still at time scale 0.
    void Invoke(std::string method, float delay);
    /// As Invoke, then again every `rate` seconds until cancelled.
    void InvokeRepeating(std::string method, float delay, float rate);
    /// Cancels every pending delayed call of this component.
    void CancelInvoke();
    /// Cancels the pending delayed calls of `method`.
    void CancelInvoke(std::string_view method);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view method) const;

    /// Starts a routine owned by this component; it runs synchronously up to its first wait.
    /// Logs an error and starts nothing when the object is inactive.
    RoutineHandle StartCoroutine(Routine routine);
    /// Stops one routine of this component; its continuation never runs.
    void StopCoroutine(const RoutineHandle& routine);
    /// Stops every routine of this component.
    void StopAllCoroutines();

    /// True once Start has run.
    bool HasStarted() const { return flags_.started; }

private:
    friend class Engine;
    friend class RoutineScheduler;
    struct Flags {
        bool enabled = true;
        bool started = false;
        bool enableDelivered = false;  // OnEnable ran and OnDisable has not yet
        bool startQueued = false;
    };
    /// Enabled, started and its OnEnable delivered: what the frame's phase walks test, in one load.
    bool RunsInFrame() const
    {
        constexpr uint32_t mask = std::bit_cast<uint32_t>(Flags{true, true, true, false});
        return (std::bit_cast<uint32_t>(flags_) & mask) == mask;
    }
    Flags flags_;
    int routineCount_ = 0;  // live routines owned, so stopping can skip behaviours without any
    uint32_t listIndex_[4] = {UINT32_MAX, UINT32_MAX, UINT32_MAX, UINT32_MAX};  // slots in the engine's phase lists
};

/// `c` as a Behaviour, or null: what dynamic_cast<Behaviour*> gives, without the cast's type walk.
inline Behaviour* AsBehaviour(Component* c)
{
    return c && c->IsBehaviour() ? static_cast<Behaviour*>(c) : nullptr;
}

}  // namespace engine
