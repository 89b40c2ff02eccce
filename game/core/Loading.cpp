/*
 * Carries a target scene name across a scene change and drives the progress bar while it loads.
 * LoadScene keeps the name in a static, which outlives the scene switch, and Start checks it in
 * the loading scene. From there either a delayed coroutine loads the target and Update copies its
 * progress, or Update counts down a wait and then starts the fade.
 */
#include "game/core/Loading.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/core/ChangeScene.h"
#include "game/core/FadeEffect.h"
#include "game/core/TimeManager.h"

std::string Loading::loadName;

void Loading::Reflect(engine::TypeBuilder<Loading>& t)
{
    t.Field("keepTime", &Loading::keepTime)
        .Field("isAsync", &Loading::isAsync)
        .Field("loadingImg", &Loading::loadingImg)
        .Field("progress", &Loading::progress)
        .Field("value", &Loading::value)
        .Method("StartLoadScene", &Loading::StartLoadScene);
}

void Loading::LoadScene(const std::string& sceneName, const std::string& loadingScene)
{
    if (ChangeScene::IsChanging()) {
        engine::Log::Info("Loading: a scene change is under way; \"" + sceneName + "\" dropped");
        return;
    }
    loadName = sceneName;
    ChangeScene::StartChange(loadingScene, 2.0f);
}

void Loading::Start()
{
    TimeManager::Set_scale(1.0f);
    // Keeps the full wait, because keepTime itself is counted down in Update.
    totleTime = keepTime;
    // An empty name, or one without a build index, is replaced before either loading path uses it.
    if (loadName.empty() || !engine::SceneManager::Get() || engine::SceneManager::Get()->BuildIndexOf(loadName) < 0) {
        loadName = ChangeScene::ResolveScene(loadName, "Loading");
    }
    if (isAsync) Invoke("StartLoadScene", 1.0f);
}

void Loading::StartLoadScene()
{
    // Lets only the first call start a load.
    if (isStart) return;
    isStart = true;
    StartCoroutine(LoadRoutine());
}

engine::Routine Loading::LoadRoutine()
{
    engine::SceneManager* scenes = engine::SceneManager::Get();
    if (!scenes || loadName.empty()) co_return;
    async = scenes->LoadSceneAsync(loadName);
    if (!async) {
        engine::Log::Error("Loading: the load of \"" + loadName + "\" did not start");
        co_return;
    }
    co_await async;
}

void Loading::Update()
{
    if (isAsync) {
        // Until the operation exists, the bar keeps its last value.
        if (isStart && async) {
            progress = static_cast<int>(async->Progress() * 100.0f);
            value = async->Progress();
        }
    } else if (keepTime > 0.0f) {
        float dt = engine::Time::DeltaTime();
        // With a wait of 2 s, a first frame of 0.5 s gives 1 - 1.5 / 2 = 0.25.
        value = totleTime > 0.0f ? 1.0f - (keepTime - dt) / totleTime : 1.0f;
        keepTime -= dt;
    } else {
        FadeEffect::DoChangeScene(loadName, 0.5f, 0.2f);
    }
    if (engine::Image* img = loadingImg.Get()) img->SetFillAmount(value);
}
