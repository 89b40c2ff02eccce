/*
 * Runs the preview panel from opening to closing. ShowWithCheck fills and activates it; saving or
 * discarding then starts tweens whose last callback reaches EndAnimation, which closes the panel
 * and puts the frame back for the next show. In automatic mode Update counts down and starts the
 * save itself. The tweens share one identifier, so they can be cancelled together, and the shown
 * flag records whether the manager's screenshot lock is still to be released.
 */
#include "game/screenshot/MobileScreenshotAutoShow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/FileSystem.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/core/TimeManager.h"
#include "game/screenshot/MobileScreenshotBrowerButton.h"
#include "game/screenshot/MobileScreenshotElement.h"
#include "game/screenshot/MobileScreenshotManager.h"

namespace MobileScreenshot {

using engine::TransformTween;
using engine::Vector3;

namespace {
// The diagonal reduces a rectangle to one number, so frames of different shapes can be compared:
// 60 by 80 gives 100.
float Length(engine::Rect r)
{
    return std::sqrt(r.width * r.width + r.height * r.height);
}
}  // namespace

// The handle keeps panels apart, so a kill by this identifier stops only the tweens and the
// delayed activation of this panel.
std::string MobileScreenshotAutoShow::FlightId() const
{
    return "MobileScreenshotAutoShow.Flight." + std::to_string(GetHandle());
}

void MobileScreenshotAutoShow::TakeInitialState()
{
    // Both OnEnable and Start come here. Only the first call may read the layout, since a later
    // one could capture a frame already moved or shrunk by an animation.
    if (started) return;
    started = true;
    if (auto* root = animationRoot.Get()) {
        initLocalPosition = root->GetLocalPosition();
        initLocalScale = root->GetLocalScale();
        if (autoHide) {
            initLocalPosition = {};
            root->SetLocalPosition(initLocalPosition);
        }
    }
    if (auto* bg = bgMask.Get()) initBgMaskColor = bg->GetColor();
}

void MobileScreenshotAutoShow::Start()
{
    TakeInitialState();
}

void MobileScreenshotAutoShow::OnEnable()
{
    TakeInitialState();
    if (setTimeScale) TimeManager::FreezeTime(GetGameObject());
}

void MobileScreenshotAutoShow::OnDisable()
{
    TimeManager::UnFreezeTime(GetGameObject());
}

void MobileScreenshotAutoShow::OnDestroy()
{
    engine::Tweens::KillId(FlightId());
    TimeManager::UnFreezeTime(GetGameObject());
    // A panel destroyed while open, or while waiting for its delayed activation, still releases
    // the lock. After Hide(true) the flag is false and nothing is released here.
    if (shown)
        if (auto* m = MobileScreenshotManager::Existing()) m->UnlockScreenshotProcess();
}

bool MobileScreenshotAutoShow::ShowWithCheck(const ScreenshotDataPtr& data)
{
    if (!browerButton.Get()) browerButton = MobileScreenshotBrowerButton::Instance();
    if (!enableAutoShow || ScreenshotData::IsNullOrEmpty(data)) return false;
    // The flight of an earlier preview must not close this one when it lands.
    engine::Tweens::KillId(FlightId());
    // Before the first activation the initial values have not been read, and restoring them would
    // overwrite the authored layout.
    if (started) RestoreFrame();
    shown = true;
    if (delayShow > 0) {
        // The weak handle turns the delayed call into a no-op if the panel has gone. Sharing the
        // flight identifier lets a newer show or OnDestroy cancel it.
        engine::Ref<MobileScreenshotAutoShow> self(this);
        engine::Tweens::DelayedCall(delayShow, [self] {
            if (auto* s = self.Get()) s->GetGameObject()->SetActive(true);
        }).SetId(FlightId());
    } else {
        GetGameObject()->SetActive(true);
    }
    if (auto* group = canvasGroup.Get()) group->SetAlpha(1);
    if (auto* element = showElement.Get()) element->Load(data);
    intervalLeft = autoHideShowDuration;
    // This must follow RestoreFrame, which switches the buttons on. The default duration of 2
    // gives 4 seconds on screen.
    if (autoHide) {
        intervalLeft = 2 * autoHideShowDuration;
        for (auto& b : buttons)
            if (auto* go = b.Get()) go->SetActive(false);
    }
    return true;
}

void MobileScreenshotAutoShow::SaveCurrentScreenshot()
{
    BeginSaveAnimation();
}

void MobileScreenshotAutoShow::DiscardCurrentScreenshot()
{
    auto* element = showElement.Get();
    // Without a picture there is nothing to delete, and the panel simply slides away. The false
    // passed below keeps the gallery count unchanged.
    if (element && !ScreenshotData::IsNullOrEmpty(element->data)) {
        if (auto gone = engine::FileSystem::Delete(element->data->path); !gone) {
            engine::Log::Error(gone.error);
            return;
        }
    }
    BeginHideAnimation(false);
}

void MobileScreenshotAutoShow::Hide(bool withoutTween)
{
    if (!withoutTween) {
        if (autoHide)
            BeginSaveAnimation();
        else
            intervalLeft = -1;
        return;
    }
    if (auto* group = canvasGroup.Get()) group->SetAlpha(0);
    GetGameObject()->SetActive(false);
    // Covers an object that was already inactive, for which the line above triggers no OnDisable.
    TimeManager::UnFreezeTime(GetGameObject());
    shown = false;
    if (auto* m = MobileScreenshotManager::Instance()) m->UnlockScreenshotProcess();
}

// With the default durations the picture shrinks and tilts from 0 to 0.4 s, rests until 0.6 s,
// then flies and shrinks until 1.35 s. During the flight it turns by -45 degrees until 0.85 s and
// by -405 until the end. D.z has to exceed D.y, because their difference is the length of the last
// turn.
void MobileScreenshotAutoShow::BeginSaveAnimation()
{
    auto* root = animationRoot.Get();
    if (!root) {
        EndAnimation(true);
        return;
    }
    const Vector3 D = saveAnimationDurationVector, R = saveAnimationRotationValueVector;
    float E = maxAnimationLocalScale;
    Vector3 target{};
    auto* button = browerButton.Get();
    if (button && button->GetGameObject()->ActiveInHierarchy() && button->rootTransform.Get()) {
        float frame = Length(root->GetRect());
        // The target is twice the button's diagonal: a button of 100 and a frame of 2000 give 0.1,
        // and the flight ends at an eighth of that, 0.0125. The upper limit must not be below
        // 0.01, as clamp needs ordered bounds. Without a usable button the limit itself is the
        // scale.
        float ratio = frame > 0 ? 2 * Length(button->rootTransform->GetRect()) / frame : maxAnimationLocalScale;
        E = std::clamp(ratio, 0.01f, maxAnimationLocalScale);
        target = button->GetTransform()->GetPosition();
    } else if (auto* save = animationSavePosition.Get()) {
        target = save->GetPosition();
    }
    const std::string id = FlightId();
    engine::Ref<MobileScreenshotAutoShow> self(this);
    TransformTween::Scale(root, E, D.x).SetUpdate(true).SetId(id);
    TransformTween::LocalRotate(root, {0, 0, R.x}, D.x, engine::RotateMode::AddLocal).SetUpdate(true).SetId(id);
    if (auto* init = animationSaveInitPosition.Get())
        TransformTween::Move(root, init->GetPosition(), D.x).SetUpdate(true).SetId(id);
    const float second = D.x + 0.2f;
    TransformTween::Move(root, target, D.z).SetDelay(second).SetEase(saveMoveTweenType).SetUpdate(true).SetId(id);
    TransformTween::Scale(root, E * 0.125f, D.z).SetDelay(second).SetEase(saveMoveTweenType).SetUpdate(true).SetId(id);
    TransformTween::LocalRotate(root, {0, 0, R.y}, D.y, engine::RotateMode::AddLocal)
        .SetDelay(second)
        .SetEase(saveMoveTweenType)
        .SetUpdate(true)
        .SetId(id);
    // The closing callback hangs on this tween because it ends together with the move: D.y + (D.z
    // - D.y) = D.z after the same delay.
    TransformTween::LocalRotate(root, {0, 0, R.z}, D.z - D.y, engine::RotateMode::AddLocal)
        .SetDelay(second + D.y)
        .SetEase(saveMoveTweenType)
        .SetUpdate(true)
        .SetId(id)
        .OnComplete([self] {
            if (auto* s = self.Get()) s->EndAnimation(true);
        });
    HideBgAndButtons();
}

void MobileScreenshotAutoShow::BeginHideAnimation(bool saveFlag)
{
    auto* root = animationRoot.Get();
    auto* hidePos = animationHidePosition.Get();
    // Without a frame or a destination there is no slide to wait for, so the panel closes at once.
    if (!root || !hidePos) {
        EndAnimation(saveFlag);
        return;
    }
    engine::Ref<MobileScreenshotAutoShow> self(this);
    TransformTween::Move(root, hidePos->GetPosition(), autoHideShowDuration * 0.5f)
        .SetUpdate(true)
        .SetId(FlightId())
        .OnComplete([self, saveFlag] {
            if (auto* s = self.Get()) s->EndAnimation(saveFlag);
        });
    HideBgAndButtons();
}

void MobileScreenshotAutoShow::HideBgAndButtons()
{
    // A quarter of the duration against half for the slide: by default the background is gone
    // after 0.5 s and the picture after 1 s.
    if (auto* bg = bgMask.Get()) bg->CrossFadeAlpha(0, autoHideShowDuration * 0.25f, true);
    for (auto& b : buttons)
        if (auto* go = b.Get()) go->SetActive(false);
}

void MobileScreenshotAutoShow::RestoreFrame()
{
    for (auto& b : buttons)
        if (auto* go = b.Get()) go->SetActive(true);
    if (auto* bg = bgMask.Get()) {
        bg->SetColor(initBgMaskColor);
        // A zero duration undoes the fade of HideBgAndButtons at once.
        bg->CrossFadeAlpha(1, 0, true);
    }
    if (auto* root = animationRoot.Get()) {
        root->SetLocalPosition(initLocalPosition);
        root->SetLocalScale(initLocalScale);
        root->SetLocalRotation(engine::Quaternion::Identity());
    }
}

void MobileScreenshotAutoShow::EndAnimation(bool addElementFlag)
{
    engine::Log::Info("EndShowAnimation");
    if (addElementFlag) MobileScreenshotBrowerButton::AddElementCount(1);
    // Hiding comes first, so the frame does not jump back to full size in view.
    Hide(true);
    RestoreFrame();
}

void MobileScreenshotAutoShow::Update()
{
    if (!autoHide) return;
    // Unscaled time keeps the countdown running while the panel holds the game frozen.
    const float dt = engine::Time::UnscaledDeltaTime();
    if (intervalLeft > 0) {
        intervalLeft -= dt;
        if (intervalLeft <= 0) Hide(false);
        return;
    }
    auto* group = canvasGroup.Get();
    if (!group) {
        Hide(true);
        return;
    }
    if (group->GetAlpha() > 0) {
        // The step is capped at 0.02 s, so one long frame cannot swallow the fade: with 0.5 s the
        // alpha drops by at most 0.04 a frame, about 25 frames or more.
        float a = group->GetAlpha() - std::clamp(dt, 0.0f, 0.02f) / hideTweenDuration;
        group->SetAlpha(std::max(a, 0.0f));
        if (a <= 0) Hide(true);
    }
}

void MobileScreenshotAutoShow::Reset()
{
    GetGameObject()->SetName(MobileScreenshotManager::GetShortTypeName<MobileScreenshotAutoShow>(
        "MobileScreenshot.MobileScreenshotAutoShow"));
}

// The countdown, the captured initial values and saveMoveTweenType are not listed here.
void MobileScreenshotAutoShow::Reflect(engine::TypeBuilder<MobileScreenshotAutoShow>& t)
{
    t.Field("enableAutoShow", &MobileScreenshotAutoShow::enableAutoShow)
        .Field("autoHideShowDuration", &MobileScreenshotAutoShow::autoHideShowDuration)
        .Field("showElement", &MobileScreenshotAutoShow::showElement)
        .Field("hideTweenDuration", &MobileScreenshotAutoShow::hideTweenDuration)
        .Field("canvasGroup", &MobileScreenshotAutoShow::canvasGroup)
        .Field("delayShow", &MobileScreenshotAutoShow::delayShow)
        .Field("autoHide", &MobileScreenshotAutoShow::autoHide)
        .Field("setTimeScale", &MobileScreenshotAutoShow::setTimeScale)
        .Field("browerButton", &MobileScreenshotAutoShow::browerButton)
        .Field("maxAnimationLocalScale", &MobileScreenshotAutoShow::maxAnimationLocalScale)
        .Field("animationRoot", &MobileScreenshotAutoShow::animationRoot)
        .Field("animationHidePosition", &MobileScreenshotAutoShow::animationHidePosition)
        .Field("animationSavePosition", &MobileScreenshotAutoShow::animationSavePosition)
        .Field("animationSaveInitPosition", &MobileScreenshotAutoShow::animationSaveInitPosition)
        .Field("buttons", &MobileScreenshotAutoShow::buttons)
        .Field("bgMask", &MobileScreenshotAutoShow::bgMask)
        .Field("saveAnimationDurationVector", &MobileScreenshotAutoShow::saveAnimationDurationVector)
        .Field("saveAnimationRotationValueVector", &MobileScreenshotAutoShow::saveAnimationRotationValueVector)
        .Method("SaveCurrentScreenshot", &MobileScreenshotAutoShow::SaveCurrentScreenshot)
        .Method("DiscardCurrentScreenshot", &MobileScreenshotAutoShow::DiscardCurrentScreenshot)
        .Method("Hide", &MobileScreenshotAutoShow::Hide)
        .Method("Reset", &MobileScreenshotAutoShow::Reset);
}

}  // namespace MobileScreenshot
