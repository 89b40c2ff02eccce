#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// Keeps the screen awake while the game has focus and hands the sleep time-out back to the system
/// setting when the game pauses, loses focus or quits. The first instance is kept for the run; any
/// later one destroys its object when it starts and takes no part.
class ScreenSleepManager : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<ScreenSleepManager>& t);

    /// The never-sleep time-out, when disableScreenSleepWhenFocuson is set.
    void SetScreenNeverSleep();
    /// The system-setting time-out, when enableScreenSlepWhenQuit is set.
    void SetScreenSleepWithSystemSetting();
    /// Set-up aid: names the object "ScreenSleepManager".
    void SetUpName();
    /// The kept instance, or null.
    static ScreenSleepManager* Instance() { return _instance.Get(); }

    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

    bool disableScreenSleepWhenFocuson = true;
    bool enableScreenSlepWhenQuit = true;

private:
    bool IsKept() const { return _instance.Get() == this; }
    static inline engine::Ref<ScreenSleepManager> _instance;
};
