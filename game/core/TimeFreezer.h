#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class Object;
}

/// Takes and releases a time-freeze lock of the TimeManager for the object that carries it: when the
/// object is enabled (always, or in scenes whose name holds a keyword) and when it is disabled.
class TimeFreezer : public engine::Behaviour {
public:
    /// Take a lock whenever the object is enabled.
    bool alwaysFreeze = false;
    /// Release the lock whenever the object is disabled.
    bool alwaysUnFreeze = false;
    /// Take and release locks only in scenes whose name contains one of these words, ignoring case.
    std::vector<std::string> freezeTimeSceneKeywords;

    /// Takes the lock of this freezer's object.
    void FreezeTime();
    /// Releases the lock of this freezer's object, when a manager exists.
    void UnFreezeTime();
    /// TimeManager::FreezeTime.
    static void FreezeTime(engine::Object* holder);
    /// TimeManager::UnFreezeTime.
    static void UnFreezeTime(engine::Object* holder);

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<TimeFreezer>& t);

private:
    bool SceneMatches() const;
};
