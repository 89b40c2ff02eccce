/*
 * Switches the screen's sleep time-out as the application gains or loses focus, pauses, resumes or
 * quits. Start decides which instance is kept in the shared _instance, and the application
 * callbacks act only on that one. The two setters each obey their own flag, so either half of the
 * behaviour can be turned off alone.
 */
#include "game/core/ScreenSleepManager.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"

namespace {

// Reads the time-out back from the engine, so a log line built after a setter shows the value now
// in force, even when a flag stopped the change.
std::string TimeoutText()
{
    return " -> sleepTimeout " + std::to_string(engine::Screen::SleepTimeout());
}

}  // namespace

void ScreenSleepManager::Reflect(engine::TypeBuilder<ScreenSleepManager>& t)
{
    t.Field("disableScreenSleepWhenFocuson", &ScreenSleepManager::disableScreenSleepWhenFocuson)
        .Field("enableScreenSlepWhenQuit", &ScreenSleepManager::enableScreenSlepWhenQuit)
        .Method("SetScreenNeverSleep", &ScreenSleepManager::SetScreenNeverSleep)
        .Method("SetScreenSleepWithSystemSetting", &ScreenSleepManager::SetScreenSleepWithSystemSetting)
        .Method("SetUpName", &ScreenSleepManager::SetUpName);
}

void ScreenSleepManager::SetScreenNeverSleep()
{
    if (disableScreenSleepWhenFocuson) engine::Screen::SetSleepTimeout(engine::Screen::NeverSleep);
}

void ScreenSleepManager::SetScreenSleepWithSystemSetting()
{
    if (enableScreenSlepWhenQuit) engine::Screen::SetSleepTimeout(engine::Screen::SystemSetting);
}

void ScreenSleepManager::SetUpName()
{
    GetGameObject()->SetName("ScreenSleepManager");
}

void ScreenSleepManager::Start()
{
    // A second instance leaves here before it touches _instance or the time-out.
    if (_instance && !IsKept()) {
        engine::Destroy(GetGameObject());
        return;
    }
    _instance = this;
    engine::DontDestroyOnLoad(GetGameObject());
    SetScreenNeverSleep();
}

void ScreenSleepManager::OnApplicationPause(bool paused)
{
    // Before Start has run, an instance is not the kept one either, so an early callback is
    // ignored.
    if (!IsKept()) return;
    if (paused)
        SetScreenSleepWithSystemSetting();
    else
        SetScreenNeverSleep();
    engine::Log::Info(
        std::string("ScreenSleepManager -> OnApplicationPause ") + (paused ? "True" : "False") + TimeoutText(), this);
}

void ScreenSleepManager::OnApplicationFocus(bool focused)
{
    if (!IsKept()) return;
    if (focused)
        SetScreenNeverSleep();
    else
        SetScreenSleepWithSystemSetting();
    engine::Log::Info(
        std::string("ScreenSleepManager -> OnApplicationFocus ") + (focused ? "True" : "False") + TimeoutText(), this);
}

void ScreenSleepManager::OnApplicationQuit()
{
    if (!IsKept()) return;
    SetScreenSleepWithSystemSetting();
    engine::Log::Info("ScreenSleepManager -> OnApplicationQuit" + TimeoutText(), this);
}
