/*
 * Ties a time-freeze lock to the enabled state of an object. Enabling and disabling decide
 * separately: a flag or a keyword match in the active scene's name is enough for either. The lock
 * itself is kept by TimeManager under its holder, and the calls without an argument pass this
 * component's GameObject as that holder, not the component.
 */
#include "game/core/TimeFreezer.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/core/TimeManager.h"

namespace {

std::string Upper(std::string text)
{
    // The lambda takes unsigned char because std::toupper is undefined for the negative values a
    // plain char can have.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

}  // namespace

void TimeFreezer::FreezeTime()
{
    TimeManager::FreezeTime(GetGameObject());
}

void TimeFreezer::UnFreezeTime()
{
    TimeManager::UnFreezeTime(GetGameObject());
}

void TimeFreezer::FreezeTime(engine::Object* holder)
{
    TimeManager::FreezeTime(holder);
}

void TimeFreezer::UnFreezeTime(engine::Object* holder)
{
    TimeManager::UnFreezeTime(holder);
}

void TimeFreezer::OnEnable()
{
    if (alwaysFreeze || SceneMatches()) FreezeTime();
}

void TimeFreezer::OnDisable()
{
    // The scene is looked up again here rather than remembered from OnEnable. Releasing a lock
    // that was never taken does nothing.
    if (alwaysUnFreeze || SceneMatches()) UnFreezeTime();
}

bool TimeFreezer::SceneMatches() const
{
    if (freezeTimeSceneKeywords.empty()) return false;
    engine::SceneManager* scenes = engine::SceneManager::Get();
    if (!scenes) return false;
    // Both sides are upper-cased, so the keyword "menu" is found in a scene named "MainMenu".
    std::string scene = Upper(scenes->GetActiveScene().name);
    // A blank entry in an authored list would match every scene; it is ignored.
    return std::any_of(freezeTimeSceneKeywords.begin(), freezeTimeSceneKeywords.end(), [&](const std::string& word) {
        return !word.empty() && scene.find(Upper(word)) != std::string::npos;
    });
}

void TimeFreezer::Reflect(engine::TypeBuilder<TimeFreezer>& t)
{
    // FreezeTime and UnFreezeTime also have static overloads, so the casts pick the member
    // versions without arguments.
    t.Field("alwaysFreeze", &TimeFreezer::alwaysFreeze)
        .Field("alwaysUnFreeze", &TimeFreezer::alwaysUnFreeze)
        .Field("freezeTimeSceneKeywords", &TimeFreezer::freezeTimeSceneKeywords)
        .Method("FreezeTime", static_cast<void (TimeFreezer::*)()>(&TimeFreezer::FreezeTime))
        .Method("UnFreezeTime", static_cast<void (TimeFreezer::*)()>(&TimeFreezer::UnFreezeTime));
}
