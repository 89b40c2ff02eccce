/*
 * Turns a scene choice, a reload or a direct call into a scene load and shows its progress.
 * Requests from the drop-downs and Reload pass through LoadScene, which picks a load by name or by
 * index, and then ApplicationLoadLevel, which picks the synchronous or background path. A
 * background load is kept in loadingAsync, which Update polls each time to drive the read-out. The
 * static functions wrap the scene manager and report failure by false, null or an empty name when
 * there is none.
 */
#include "game/core/SceneLoading.h"

#include <cstdio>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/SceneLoadingList.h"
#include "game/ui/DropDownItem.h"

namespace {

// For the name "Menu", `what` is "nameMenu", with no space between the label and the value.
std::string RequestLine(const std::string& what, bool isAsync)
{
    return "ApplicationLoadLevel -> " + what + " -> isAsync" + (isAsync ? "True" : "False") + " Time " +
           std::to_string(engine::Time::RealtimeSinceStartup());
}

}  // namespace

void SceneLoading::Reflect(engine::TypeBuilder<SceneLoading>& t)
{
    t.Field("loadingProcessInfoRoot", &SceneLoading::loadingProcessInfoRoot)
        .Field("loadingPercentText", &SceneLoading::loadingPercentText)
        .Field("loadingSprite", &SceneLoading::loadingSprite)
        .Field("sceneListPrefa", &SceneLoading::sceneListPrefa)
        .Field("changeButton", &SceneLoading::changeButton)
        .Method("Reload", &SceneLoading::Reload)
        .Method("LoadScene", &SceneLoading::LoadScene)
        .Method("QuitGame", &SceneLoading::QuitGame);
}

std::string SceneLoading::GetCurrentSceneName()
{
    engine::SceneManager* scenes = engine::SceneManager::Get();
    return scenes ? scenes->GetActiveScene().name : std::string();
}

bool SceneLoading::LoadLevel(int index)
{
    engine::SceneManager* scenes = engine::SceneManager::Get();
    return scenes && scenes->LoadScene(index);
}

bool SceneLoading::LoadLevel(const std::string& name)
{
    engine::SceneManager* scenes = engine::SceneManager::Get();
    return scenes && scenes->LoadScene(name);
}

std::shared_ptr<engine::SceneLoadOperation> SceneLoading::LoadLevelAsync(int index)
{
    engine::SceneManager* scenes = engine::SceneManager::Get();
    return scenes ? scenes->LoadSceneAsync(index) : nullptr;
}

std::shared_ptr<engine::SceneLoadOperation> SceneLoading::LoadLevelAsync(const std::string& name)
{
    engine::SceneManager* scenes = engine::SceneManager::Get();
    return scenes ? scenes->LoadSceneAsync(name) : nullptr;
}

bool SceneLoading::asyncFlag() const
{
    return !loadingProcessInfoRoot.IsEmpty();
}

bool SceneLoading::IsLoadPending() const
{
    // False both when no background load was started and when the last one has finished.
    return loadingAsync && !loadingAsync->IsDone();
}

void SceneLoading::Start()
{
    if (sceneListPrefa) {
        const std::string current = GetCurrentSceneName();
        // The listener holds a Ref and not `this`, so a drop-down that outlives this component
        // finds null and does nothing.
        engine::Ref<SceneLoading> self(this);
        for (const auto& ref : changeButton) {
            DropDownItem* dropDown = ref.Get();
            if (!dropDown) continue;
            dropDown->Init(sceneListPrefa->sceneList, current);
            // Added after Init, so a change raised while the list is being filled cannot start a
            // load.
            dropDown->ValueChangeEvent.AddListener([self](DropDownItem* changed) {
                if (SceneLoading* loading = self.Get()) loading->LoadSceneFrom(changed);
            });
        }
    }
    if (engine::Image* sprite = loadingSprite.Get()) sprite->SetFillAmount(0.0f);
}

void SceneLoading::Reload()
{
    LoadScene(GetCurrentSceneName());
}

void SceneLoading::LoadScene(const std::string& sceneName)
{
    // An empty name, which Reload also passes when there is no scene manager, selects the index
    // overload with scene 0.
    if (sceneName.empty())
        ApplicationLoadLevel(0, asyncFlag());
    else
        ApplicationLoadLevel(sceneName, asyncFlag());
}

void SceneLoading::LoadSceneFrom(DropDownItem* dropDown)
{
    if (dropDown) LoadScene(dropDown->Value());
}

void SceneLoading::HoldActivation()
{
    // The background load is null when it could not be started, and then there is nothing to hold.
    if (!loadingAsync) return;
    loadingAsync->SetAllowSceneActivation(false);
    // A weak pointer keeps the delayed call from extending the operation's life. If a newer
    // request has replaced it and nothing else owns it, lock() gives null and the call does
    // nothing.
    std::weak_ptr<engine::SceneLoadOperation> pending = loadingAsync;
    engine::Tweens::DelayedCall(
        1.0f,
        [pending] {
            if (auto op = pending.lock()) op->SetAllowSceneActivation(true);
        },
        true);
}

void SceneLoading::ApplicationLoadLevel(const std::string& name, bool isAsync)
{
    engine::Log::Error(RequestLine("name" + name, isAsync), this);
    if (isAsync) {
        loadingAsync = LoadLevelAsync(name);
        HoldActivation();
        return;
    }
    // Drops the earlier background load, so IsLoadPending and the read-out no longer follow it.
    loadingAsync.reset();
    LoadLevel(name);
}

void SceneLoading::ApplicationLoadLevel(int index, bool isAsync)
{
    engine::Log::Error(RequestLine("index" + std::to_string(index), isAsync), this);
    if (isAsync) {
        loadingAsync = LoadLevelAsync(index);
        HoldActivation();
        return;
    }
    loadingAsync.reset();
    LoadLevel(index);
}

void SceneLoading::QuitGame()
{
    engine::Application::Quit();
}

void SceneLoading::Update()
{
    // Without the root object the bar and the text are left untouched, even if they are set.
    if (!loadingProcessInfoRoot) return;
    engine::Image* sprite = loadingSprite.Get();
    engine::Text* text = loadingPercentText.Get();
    if (IsLoadPending()) {
        float progress = loadingAsync->Progress();
        if (sprite) sprite->SetFillAmount(progress);
        char buffer[32];
        // Progress is a fraction: 0.4567 is shown as "45.67%".
        std::snprintf(buffer, sizeof buffer, "%.2f%%", double(progress) * 100.0);
        if (text) text->SetText(buffer);
        SetActive(loadingProcessInfoRoot.Get(), true);
    } else {
        // Runs on every idle update too, so a finished load clears the bar and text and hides the
        // root.
        if (sprite) sprite->SetFillAmount(0.0f);
        if (text) text->SetText("");
        SetActive(loadingProcessInfoRoot.Get(), false);
    }
}

void SceneLoading::SetActive(engine::GameObject* target, bool active)
{
    // Calls the engine only on a real change, since Update asks for the same state again and
    // again.
    if (target && target->ActiveSelf() != active) target->SetActive(active);
}
