#pragma once
#include <cstddef>
#include <mutex>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class Object;
}

/// The only writer of the engine's time scale. Code sets the wanted scale here; while any freeze
/// lock is held the engine runs at 0, and every frame the manager puts the engine's scale back to
/// the right value if anything else changed it. Lives on the long-lived object "TimeManager".
class TimeManager : public engine::Behaviour {
public:
    /// 0 while any lock is held (destroyed holders included until swept), else the wanted scale.
    /// Creates the manager when missing.
    static float scale();
    /// Stores the wanted scale (negative values count as 0) and applies it to the engine at once when
    /// no lock is held and the engine's scale differs. Creates the manager when missing.
    static void Set_scale(float value);
    /// True when scale() is at most 0.001.
    static bool IsTimeFreeze();

    /// Takes a freeze lock for `holder` (once per holder), creating the manager when missing.
    /// `holder` is not null.
    static void FreezeTime(engine::Object* holder);
    /// Releases the lock of `holder`; does nothing when no manager exists yet (never creates one).
    /// `holder` is not null.
    static void UnFreezeTime(engine::Object* holder);

    /// The manager: the live one, else the first found in the loaded scenes (others are destroyed),
    /// else a new object "TimeManager". Never null while an engine runs.
    static TimeManager* GetInstance();
    /// Same as GetInstance.
    static TimeManager* Instance();
    /// The manager or null; never creates one.
    static TimeManager* UnSafeInstance();

    /// Number of locks held, destroyed holders included until the next frame's sweep.
    size_t lockTimeFreezeItemsCount() const { return lockTimeFreezeItems.size(); }
    /// True when this instance is a duplicate being destroyed.
    bool WillBeDestroyed() const { return willDestroy; }
    /// Adds `holder`'s lock unless it is already held.
    void AddLockTimeFreezeItem(engine::Object* holder);
    /// Removes `holder`'s lock; a lock not held is ignored.
    void RemoveLockTimeFreezeItem(engine::Object* holder);

    /// Runs once per instance: takes the engine's current scale as the wanted one and names the
    /// object "TimeManager".
    virtual void Init();

    /// Creation hook: a second live instance destroys its object; the first becomes the instance and
    /// is made long-lived while isDontDestroyOnLoad is set.
    void Awake() override;
    /// Re-applies the right scale; with locks held, also sweeps the locks of destroyed holders.
    void Update() override;

    static void Reflect(engine::TypeBuilder<TimeManager>& t);

    /// Whether the instance's top-level object is kept across scene loads (on by default).
    static bool isDontDestroyOnLoad;

    /// The wanted time scale.
    float preTimeScale = 1.0f;

private:
    std::vector<engine::Ref<engine::Object>> lockTimeFreezeItems;
    bool initialised = false;
    bool willDestroy = false;

    static engine::Ref<TimeManager> instance;
    // Guards find-or-create in GetInstance; recursive because creation runs the creation hook.
    static std::recursive_mutex instanceLock;
};
