/*
 * Drives a screen fade as a small state machine: to black, hold, to clear, then destruction of its
 * own object. The static starters refuse to run while a fade is alive, create the object, fill in
 * its fields and call Begin. Each tween or delay moves the phase on when it completes, and at
 * black the fade either loads a scene or sends its message. Update restarts the current phase if
 * its tween or delay has vanished.
 */
#include "game/core/FadeEffect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/core/ChangeScene.h"

engine::Ref<FadeEffect> FadeEffect::single;
std::string FadeEffect::LastSceneName;

void FadeEffect::Reflect(engine::TypeBuilder<FadeEffect>& t)
{
    t.Field("fader", &FadeEffect::fader)
        .Field("mobj", &FadeEffect::mobj)
        .Field("mfun", &FadeEffect::mfun)
        .Field("ftime", &FadeEffect::ftime)
        .Field("keeptime", &FadeEffect::keeptime)
        .Field("SceneName", &FadeEffect::SceneName);
}

bool FadeEffect::IsFading()
{
    // Nothing in this class clears single by hand. The reference reading as null once the fade's
    // object is destroyed is what lets the next fade start.
    return single.Get() != nullptr;
}

FadeEffect* FadeEffect::Create(bool longLived)
{
    engine::GameObject* go = engine::Resources::Instantiate("FadeCanvas");
    FadeEffect* fade = go ? go->GetComponent<FadeEffect>() : nullptr;
    if (!fade) {
        engine::Log::Warning("FadeEffect: no usable template \"FadeCanvas\"; fading without an image");
        if (!go) go = engine::GameObject::Create("FadeCanvas");
        // Reached with a new empty object or with a template that lacks the component; either way
        // the caller gets a fade whose phases run.
        fade = go->AddComponent<FadeEffect>();
    }
    if (longLived) engine::DontDestroyOnLoad(go);
    single = fade;
    return fade;
}

void FadeEffect::DoFade(float ftime, engine::GameObject* messobj, const std::string& messfun, float keeptime)
{
    if (IsFading()) return;
    FadeEffect* fade = Create(false);
    fade->ftime = ftime;
    fade->keeptime = keeptime;
    fade->mobj = messobj;
    fade->mfun = messfun;
    fade->Begin(false);
}

void FadeEffect::DoChangeScene(const std::string& sceneName, float ftime, float keeptime)
{
    if (IsFading()) return;
    FadeEffect* fade = Create(true);
    fade->ftime = ftime;
    fade->keeptime = keeptime;
    fade->SceneName = sceneName;
    if (engine::SceneManager* scenes = engine::SceneManager::Get()) LastSceneName = scenes->GetActiveScene().name;
    fade->Begin(true);
}

void FadeEffect::BackLastScene(float ftime, float keeptime)
{
    if (IsFading()) return;
    FadeEffect* fade = Create(true);
    fade->ftime = ftime;
    fade->keeptime = keeptime;
    // Read before LastSceneName is overwritten with the active scene. With the two steps swapped,
    // the fade would load the scene it is leaving; in this order, repeated calls go back and forth
    // between two scenes.
    fade->SceneName = LastSceneName;
    if (engine::SceneManager* scenes = engine::SceneManager::Get()) LastSceneName = scenes->GetActiveScene().name;
    fade->Begin(true);
}

float FadeEffect::Alpha() const
{
    engine::Image* img = fader.Get();
    return img ? img->GetColor().a : alphaWithoutImage;
}

void FadeEffect::SetAlpha(float a)
{
    // Kept even when there is an image, so Alpha still has a current value to tween from if the
    // image is missing or goes away.
    alphaWithoutImage = a;
    if (engine::Image* img = fader.Get()) {
        engine::Color c = img->GetColor();
        c.a = a;
        img->SetColor(c);
    }
}

void FadeEffect::Begin(bool scene)
{
    changesScene = scene;
    if (engine::Image* img = fader.Get()) img->SetColor(engine::Color(0, 0, 0, 0));
    SetAlpha(0.0f);
    // The phase has to be set before FadeTo, because the completion callback reads it to choose
    // the next step.
    phase = Phase::ToBlack;
    FadeTo(1.0f, ftime);
}

void FadeEffect::FadeTo(float alpha, float duration)
{
    running = engine::Tween::To(
                  this, [this] { return Alpha(); }, [this](float a) { SetAlpha(a); }, alpha, std::max(0.0f, duration))
                  .SetEase(engine::Ease::Linear)
                  .SetUpdate(true)
                  .OnComplete([this] {
                      if (phase == Phase::ToBlack) {
                          AtBlack();
                      } else if (phase == Phase::ToClear) {
                          phase = Phase::Idle;
                          engine::Destroy(GetGameObject());
                      }
                  });
}

void FadeEffect::AtBlack()
{
    if (changesScene) {
        std::string target = ChangeScene::ResolveScene(SceneName, "FadeEffect");
        if (engine::SceneManager* scenes = engine::SceneManager::Get(); scenes && !target.empty()) {
            scenes->LoadScene(target);
        }
    } else if (engine::GameObject* receiver = mobj.Get()) {
        receiver->SendMessage(mfun, engine::SendMessageOptions::RequireReceiver);
    }
    // Runs even if no scene was loaded or the receiver is gone, so the screen still clears again.
    StartHold();
}

void FadeEffect::StartHold()
{
    phase = Phase::Hold;
    running = engine::Tweens::DelayedCall(std::max(0.0f, keeptime), [this] {
                  phase = Phase::ToClear;
                  FadeTo(0.0f, ftime);
              }).SetTarget(this);
}

void FadeEffect::Update()
{
    if (phase == Phase::Idle || running.IsActive()) return;
    // The running step was removed from outside (a clear-all): continue from the present alpha.
    switch (phase) {
        case Phase::ToBlack:
            // The time is scaled by the distance left, which keeps the speed of the fade: with
            // ftime 0.5 and alpha 0.4, the rest takes 0.3. The clearing phase scales by alpha
            // itself and would take 0.2.
            FadeTo(1.0f, ftime * (1.0f - Alpha()));
            break;
        case Phase::Hold:
            // How much of the hold had passed is not recorded, so it starts again with the full
            // keeptime.
            StartHold();
            break;
        case Phase::ToClear:
            FadeTo(0.0f, ftime * Alpha());
            break;
        case Phase::Idle:
            break;
    }
}
