/*
 * Plays a chain of logo images while the next scene loads in the background, then activates that
 * scene, optionally by way of a more-games list or an ad. Start launches the logo tweens and
 * schedules Load_Scene, which runs LoadRoutine as a coroutine. The two sides meet in
 * hasFinishLogo: ShowLogo clears it, the end of the tweens or ChangeScene sets it, and the routine
 * waits for it with the loaded scene held back. A stored first-launch flag decides which scene is
 * loaded and suppresses the list.
 */
#include "game/core/SplashScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/ObjectCloner.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/core/ChangeScene.h"
#include "game/core/TimeManager.h"
#include "game/promotion/PromotMoreGamesList.h"
#include "game/services/ads/SDKManager.h"
#include "game/services/analytics/AnalyticsEvent.h"

void SplashScreen::SplashImage::Reflect(engine::TypeBuilder<SplashImage>& t)
{
    t.Field("splashSprite", &SplashImage::splashSprite)
        .Field("initColor", &SplashImage::initColor)
        .Field("showColor", &SplashImage::showColor)
        .Field("showDuration", &SplashImage::showDuration)
        .Field("keepDuration", &SplashImage::keepDuration)
        .Field("hideDuration", &SplashImage::hideDuration)
        .Field("hideColor", &SplashImage::hideColor)
        .Field("useScale", &SplashImage::useScale);
}

void SplashScreen::Reflect(engine::TypeBuilder<SplashScreen>& t)
{
    t.Field("menuAnalyticsName", &SplashScreen::menuAnalyticsName)
        .Field("showPromotMoreGameList", &SplashScreen::showPromotMoreGameList)
        .Field("showSplashLoadingAd", &SplashScreen::showSplashLoadingAd)
        .Field("additionPreloadSceneDelay", &SplashScreen::additionPreloadSceneDelay)
        .Field("preloadScene", &SplashScreen::preloadScene)
        .Field("firstStartUpScene", &SplashScreen::firstStartUpScene)
        .Field("prefsKey_hasStartUpBefore", &SplashScreen::prefsKey_hasStartUpBefore)
        .Field("splashImage", &SplashScreen::splashImage)
        .Field("splashAnims", &SplashScreen::splashAnims)
        .Field("hasFinishLogo", &SplashScreen::hasFinishLogo)
        .Method("Load_Scene", &SplashScreen::Load_Scene)
        .Method("ChangeScene", &SplashScreen::ChangeScene);
}

bool SplashScreen::GetHasStartUpBefore() const
{
    // Without a store, or with the key never written, this is false, so the launch counts as the
    // first.
    engine::SettingsStore* store = engine::SettingsStore::Current();
    return store && store->GetInt(prefsKey_hasStartUpBefore, 0) == 1;
}

void SplashScreen::SetHasStartUpBefore(bool value)
{
    // A missing store or failed write is only logged; the splash carries on, and the next launch
    // may be treated as the first again.
    engine::SettingsStore* store = engine::SettingsStore::Current();
    if (!store) {
        engine::Log::Warning("SplashScreen: no settings store; the first-launch flag is not kept");
        return;
    }
    if (engine::Status st = store->SetInt(prefsKey_hasStartUpBefore, value ? 1 : 0); !st) {
        engine::Log::Error("SplashScreen: the first-launch flag could not be stored: " + st.error);
    }
}

void SplashScreen::Start()
{
    if (PromotSystem::PromotMoreGamesList* list = PromotSystem::PromotMoreGamesList::Instance())
        list->InitWithCheckTimeout();
    if (!GetHasStartUpBefore()) {
        showPromotMoreGameList = false;
        engine::Log::Info("SplashScreen: first launch; the more-games list stays hidden");
    }
    (void)SDKManager::Instance();
    // Puts the time scale back to 1 before the logos start, so a value left by earlier play does
    // not carry into the splash.
    TimeManager::Set_scale(1.0f);
    // ShowLogo resets hasFinishLogo, so it has to run before the routine that waits on the flag.
    ShowLogo([this] { hasFinishLogo = true; });
    Invoke("Load_Scene", splashAnims.size() < 2 ? 1.0f : 0.1f);
}

engine::GameObject* SplashScreen::CopyObj(engine::GameObject* obj, engine::Transform* parent)
{
    if (!obj) return nullptr;
    engine::GameObject* copy = engine::Instantiate(obj, parent, false);
    if (!copy) return nullptr;
    copy->SetActive(true);
    copy->GetTransform()->SetLocalScale(obj->GetTransform()->GetLocalScale());
    copy->GetTransform()->SetLocalPosition(obj->GetTransform()->GetLocalPosition());
    return copy;
}

void SplashScreen::ShowLogo(std::function<void()> callBack)
{
    hasFinishLogo = false;
    hideTweensMade = 0;
    engine::Sequence mainSequence = engine::Sequence::Create();
    engine::Sequence scaleSequence = engine::Sequence::Create();
    engine::Image* templ = splashImage.Get();
    // All copies are created in this call, but their fades are chained in mainSequence, one after
    // another. With show 0.5, keep 1 and hide 0.5 for two logos, the first takes 2 s and the last
    // 1.5 s, so the callback comes after 3.5 s.
    for (size_t i = 0; i < splashAnims.size(); ++i) {
        const SplashImage& logo = splashAnims[i];
        engine::Image* image = nullptr;
        engine::GameObject* copy = nullptr;
        if (templ) {
            copy = CopyObj(templ->GetGameObject(), templ->GetTransform()->GetParent());
            image = copy ? copy->GetComponent<engine::Image>() : nullptr;
        }
        if (!image) {
            engine::Log::Warning("SplashScreen: no logo image to copy; logo " + std::to_string(i) + " is timed only");
            // Stands in for the missing tweens with the same length, so the splash lasts as long
            // as it would with images.
            mainSequence.AppendInterval(logo.showDuration + logo.keepDuration +
                                        (i + 1 < splashAnims.size() ? logo.hideDuration : 0.0f));
            continue;
        }
        if (logo.splashSprite) image->SetSprite(logo.splashSprite);
        image->SetColor(logo.initColor);
        auto get = [image] { return image->GetColor(); };
        auto set = [image](engine::Color c) { image->SetColor(c); };
        engine::Tween show = engine::Tween::To(image, get, set, logo.showColor, logo.showDuration);
        engine::Sequence logoSequence = engine::Sequence::Create();
        logoSequence.Append(show).AppendInterval(logo.keepDuration);
        // The last logo stays at its show colour, so only the others get a hide tween.
        if (logo.hideDuration > 0.0f && i + 1 < splashAnims.size()) {
            logoSequence.Append(engine::Tween::To(image, get, set, logo.hideColor, logo.hideDuration));
            ++hideTweensMade;
        }
        // Scaling runs in its own sequence beside the fades. OnComplete hangs on mainSequence
        // alone, so a longer scale does not hold up the scene change: on the last logo it also
        // counts hideDuration, which the fade leaves out.
        if (logo.useScale) {
            engine::Transform* tr = copy->GetTransform();
            scaleSequence.Append(engine::TransformTween::Scale(
                tr, tr->GetLocalScale() * 1.1f, logo.showDuration + logo.keepDuration + logo.hideDuration));
        }
        mainSequence.Append(logoSequence);
    }
    mainSequence.OnComplete([callBack = std::move(callBack)] {
        if (callBack) callBack();
    });
    mainSequence.SetTarget(this);
    scaleSequence.SetTarget(this);
}

void SplashScreen::Load_Scene()
{
    StartCoroutine(LoadRoutine());
}

void SplashScreen::CheckShowAd(bool ignoreMoreGameList)
{
    if (async) async->SetAllowSceneActivation(true);
    if (showSplashLoadingAd)
        SDKManager::ShowInterstitialAdByCheckAllAdTypes(ignoreMoreGameList, menuAnalyticsName, true);
}

void SplashScreen::ChangeScene()
{
    // Loads nothing itself: it ends the logo wait in LoadRoutine early, and the switch still waits
    // for the load to reach 0.9.
    hasFinishLogo = true;
}

std::shared_ptr<engine::SceneLoadOperation> SplashScreen::StartNextSceneLoad()
{
    engine::SceneManager* scenes = engine::SceneManager::Get();
    if (!scenes) return nullptr;
    // The flag is read at this point, so the caller must store it only after this method returns;
    // otherwise a first launch would look like a later one.
    bool firstLaunch = !GetHasStartUpBefore();
    if (firstStartUpScene.empty() || !firstLaunch) {
        engine::Log::Info(std::string("SplashScreen: ") + (firstLaunch ? "first" : "later") +
                          " launch; loading build scene 1");
        return scenes->LoadSceneAsync(1);
    }
    std::shared_ptr<engine::SceneLoadOperation> op;
    if (scenes->BuildIndexOf(firstStartUpScene) >= 0) op = scenes->LoadSceneAsync(firstStartUpScene);
    if (!op) {
        // The leading :: is needed because the member function ChangeScene hides the global name
        // inside this class.
        std::string fallback =
            ::ChangeScene::ResolveScene("", "SplashScreen (first scene \"" + firstStartUpScene + "\")");
        engine::Log::Info("SplashScreen: first launch; loading \"" + fallback + "\" instead");
        return fallback.empty() ? nullptr : scenes->LoadSceneAsync(fallback);
    }
    engine::Log::Info("SplashScreen: first launch; loading first scene \"" + firstStartUpScene + "\"");
    if (showSplashLoadingAd) {
        // Cleared before LoadRoutine reads it, so entering the first scene directly requests no
        // ad; the fallback path leaves the setting as it was.
        showSplashLoadingAd = false;
        engine::Log::Info("diable showSplashLoadingAd while directly enter " + firstStartUpScene);
    }
    return op;
}

engine::Routine SplashScreen::LoadRoutine()
{
    AnalyticsEvent::LogEventCount(menuAnalyticsName + " display times {0}");
    engine::SceneManager* scenes = engine::SceneManager::Get();
    // The preload is optional: a scene not in the build or a load that does not start only logs a
    // warning. Its progress is polled once a second, then additionPreloadSceneDelay adds a pause
    // before the main load.
    if (!preloadScene.empty() && scenes) {
        std::shared_ptr<engine::SceneLoadOperation> pre =
            scenes->BuildIndexOf(preloadScene) >= 0
                ? scenes->LoadSceneAsync(preloadScene, engine::LoadSceneMode::Additive)
                : nullptr;
        if (pre) {
            while (pre->Progress() < 0.8f) co_await engine::WaitForSeconds{1.0f};
            co_await engine::WaitForSeconds{additionPreloadSceneDelay};
        } else {
            engine::Log::Warning("SplashScreen: preload scene \"" + preloadScene + "\" skipped");
        }
    }
    async = StartNextSceneLoad();
    SetHasStartUpBefore(true);
    if (!async) {
        engine::Log::Error("SplashScreen: no scene to load after the splash");
        co_return;
    }
    // No co_await lies between starting the load and this call, so the hold is in place before the
    // routine yields again.
    async->SetAllowSceneActivation(false);
    while (async->Progress() < 0.9f) co_await engine::EndOfFrame{};
    while (!hasFinishLogo) co_await engine::EndOfFrame{};
    // On a first launch Start has set this flag to false, so that launch skips the list and takes
    // the short branch.
    if (!showPromotMoreGameList) {
        async->SetAllowSceneActivation(true);
        engine::Log::Info("SplashScreen: activating \"" + async->SceneName() + "\"");
        // The splash goes with its scene at the end of this frame, so the chain runs on its own
        // one frame later with the values it needs copied.
        if (showSplashLoadingAd) {
            engine::Tweens::DelayedCall(
                0.0f,
                [menu = menuAnalyticsName] { SDKManager::ShowInterstitialAdByCheckAllAdTypes(false, menu, true); },
                true);
        }
        co_return;
    }
    engine::Log::Info("SplashScreen: waiting for the more-games list");
    // The callbacks below may run after the splash is gone, so they capture copies and share
    // ownership of the operation instead of using this.
    std::shared_ptr<engine::SceneLoadOperation> op = async;
    std::string menu = menuAnalyticsName;
    bool ad = showSplashLoadingAd;
    PromotSystem::PromotMoreGamesList* list = PromotSystem::PromotMoreGamesList::Instance();
    if (!list) {
        engine::Log::Info("SplashScreen: no more-games list; activating \"" + op->SceneName() + "\"");
        op->SetAllowSceneActivation(true);
        if (ad) SDKManager::ShowInterstitialAdByCheckAllAdTypes(true, menu, true);
        co_return;
    }
    // Both callbacks release the scene. The first counts the list's popup and asks for no ad; the
    // second asks for one if ads are on, passing true as the first argument where the branch
    // without the list passes false.
    list->ShowAndCheckAfterTimeout(
        [op, menu] {
            op->SetAllowSceneActivation(true);
            AnalyticsEvent::LogEventCount(menu + " house-ad page popup times {0}");
        },
        [op, menu, ad] {
            engine::Log::Info("SplashScreen: no more-games list; activating \"" + op->SceneName() + "\"");
            op->SetAllowSceneActivation(true);
            if (ad) SDKManager::ShowInterstitialAdByCheckAllAdTypes(true, menu, true);
        });
}
