/*
 * Animates one value of a UI element or sprite between three presets: show start, show target and
 * hide. Show and Hide both go through PlayAnimation, which finds the channel for tweenType and
 * ends in TweenOver; from there a finished play can start others by name. SetShow, SetTarget and
 * SetHide jump to a preset without animation. Calls by name walk totalTweenList, to which OnEnable
 * adds a component and from which OnDisable removes it. Events and callbacks can destroy the
 * component they came from, so methods that go on afterwards hold a weak handle to themselves and
 * test it first.
 */
#include "game/ui/widget/UITween.h"

#include <algorithm>
#include <charconv>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/TweenPlaySettings.h"
#include "game/ui/UITweenChannel.h"

namespace Druvex::Widget {

using engine::Color;
using engine::Tween;
using engine::Tweens;
using engine::Vector2;
using engine::Vector3;

// Shared by all components and read by the calls by name, so a disabled component is not reached
// by name. The entries are weak handles and keep nothing alive.
UITween::TweenList UITween::totalTweenList;

namespace {

// Shortest text that reads back as the same float, whatever the locale: 1.5 gives 1.5. No float
// needs 32 characters, so the conversion's error code is not tested.
std::string FormatSeconds(float seconds)
{
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), seconds);
    return std::string(buffer, result.ptr);
}

void LogNullItem()
{
    engine::Log::Error("Target Item is null. --> " + FormatSeconds(engine::Time::GetTime()));
}

// Components given by list are taken as they stand when the call begins, so that the list may
// change under the call (a play can enable or destroy components of it).
UITween::TweenList Snapshot(std::span<UITween* const> items)
{
    UITween::TweenList out;
    out.reserve(items.size());
    for (UITween* item : items) out.emplace_back(item);
    return out;
}

template <class Op>
void ForEachGiven(const UITween::TweenList& items, Op op)
{
    // The copy keeps the loop valid if op changes the caller's list. Its weak handles give null
    // for a component destroyed by an earlier op, and such entries are passed over without a log.
    const UITween::TweenList copy = items;
    for (const auto& ref : copy)
        if (UITween* item = ref.Get()) op(item);
}

}  // namespace

// GetColorValue and uIComponentColor are two names for one pair of accessors. The casts on the
// Update methods pick the overloads without arguments, since each also has one that takes a list.
void UITween::Reflect(engine::TypeBuilder<UITween>& t)
{
    t.Field("tweenType", &UITween::tweenType);
    game::UITweenSettings::ReflectFields<UITween>(t);
    t.Field("isHideFromTarget", &UITween::isHideFromTarget)
        .Field("startAlpha", &UITween::startAlpha)
        .Field("showTargetAlpha", &UITween::showTargetAlpha)
        .Field("hideAlpha", &UITween::hideAlpha)
        .Field("startFillAmont", &UITween::startFillAmont)
        .Field("showTargetFillAmont", &UITween::showTargetFillAmont)
        .Field("hideFillAmont", &UITween::hideFillAmont)
        .Field("colorGradient", &UITween::colorGradient)
        .Field("currentGradient", &UITween::currentGradient)
        .Field("showStartColorGradient", &UITween::showStartColorGradient)
        .Field("showTargetColorGradient", &UITween::showTargetColorGradient)
        .Field("hideColorGradient", &UITween::hideColorGradient)
        .Field("hideActive", &UITween::hideActive)
        .Field("showActive", &UITween::showActive)
        .Field("rootTarget", &UITween::rootTarget)
        .Field("TweenStartEvent", &UITween::TweenStartEvent)
        .Field("TweenOverEvent", &UITween::TweenOverEvent)
        .Field("rectTransform", &UITween::rectTransform)
        .Field("image", &UITween::image)
        .Field("_uiImage", &UITween::_uiImage)
        .Field("canvasGroup", &UITween::canvasGroup)
        .Field("spriteRenderer", &UITween::spriteRenderer)
        .Property("GetPositionValue", &UITween::GetPositionValue, &UITween::SetPositionValue)
        .Property("GetRotationValue", &UITween::GetRotationValue, &UITween::SetRotationValue)
        .Property("GetScaleValue", &UITween::GetScaleValue, &UITween::SetScaleValue)
        .Property("GetUiRectSizeValue", &UITween::GetUiRectSizeValue, &UITween::SetUiRectSizeValue)
        .Property("GetColorValue", &UITween::GetColorValue, &UITween::SetColorValue)
        .Property("uIComponentColor", &UITween::GetColorValue, &UITween::SetColorValue)
        .Property("AlphaValue", &UITween::GetAlphaValue, &UITween::SetAlphaValue)
        .Property("FillAmountValue", &UITween::GetFillAmountValue, &UITween::SetFillAmountValue)
        .Method("Show", &UITween::Show)
        .Method("Hide", &UITween::Hide)
        .Method("SetShow", &UITween::SetShow)
        .Method("SetTarget", &UITween::SetTarget)
        .Method("SetHide", &UITween::SetHide)
        .Method("TweenOver", &UITween::TweenOver)
        .Method("ShowAllThisName", &UITween::ShowAllThisName)
        .Method("HideAllThisName", &UITween::HideAllThisName)
        .Method("ShowUIByName", &UITween::ShowUIByName)
        .Method("HideUIByName", &UITween::HideUIByName)
        .Method("SetUIShowByName", &UITween::SetUIShowByName)
        .Method("SetUITargetByName", &UITween::SetUITargetByName)
        .Method("SetUIHideByName", &UITween::SetUIHideByName)
        .Method("FireTweenStartEvent", &UITween::FireTweenStartEvent)
        .Method("FireTweenOverEvent", &UITween::FireTweenOverEvent)
        .Method("CheckAndAddCanvasGroup", &UITween::CheckAndAddCanvasGroup)
        .Method("UpdateCurrentGradientColorValue",
                static_cast<void (UITween::*)()>(&UITween::UpdateCurrentGradientColorValue))
        .Method("UpdateShowStartValue", static_cast<void (UITween::*)()>(&UITween::UpdateShowStartValue))
        .Method("UpdateTargetValue", static_cast<void (UITween::*)()>(&UITween::UpdateTargetValue))
        .Method("UpdateHideValue", static_cast<void (UITween::*)()>(&UITween::UpdateHideValue))
        .Method("GradientValue", &UITween::SetGradientValue);
}

// ---------------------------------------------------------------------- lifecycle

void UITween::Awake()
{
    // isTweening is one of the shared settings and may arrive set, though a component that is just
    // waking has no play running.
    isTweening = false;
    SetActive();
}

void UITween::OnEnable()
{
    AddTweenToList(this);
}

void UITween::Start()
{
    if (autoPlay) Show();
    // By now OnEnable has registered this component, so the call reaches it along with the others
    // of its name. An empty tweenName starts nothing.
    if (autoPlayThisID) ShowTween(tweenName, true);
}

void UITween::OnDisable()
{
    RemoveTweenFromList(this);
}

void UITween::OnDestroy()
{
    // Every handle, not only the last: overlapping plays each hold an animation whose end would
    // call back into this component.
    for (auto& owned : owned_) owned.handle.Kill(false);
    owned_.clear();
    waitForDestroyTweener.Kill(false);
    waitForDestroyTweener = {};
}

// ---------------------------------------------------------------------- plays

void UITween::Show()
{
    // An earlier hide may have switched the root off through hideActive; it has to be on for the
    // play to be seen. TweenOver sets its final state.
    if (engine::GameObject* root = rootTarget.Get()) root->SetActive(true);
    isShow = true;
    isHide = false;

    engine::Ref<UITween> self(this);
    Own(Role::ShowCall, Tweens::DelayedCall(
                            showDelayTime,
                            [self] {
                                if (UITween* c = self.Get())
                                    c->SendMessage("ZORELUIShow", engine::SendMessageOptions::DontRequireReceiver);
                            },
                            ignoreTimeScale));
    // The start event waits on real time whatever the component's own time setting.
    Own(Role::ShowCall, Tweens::DelayedCall(
                            showDelayTime,
                            [self] {
                                if (UITween* c = self.Get()) c->FireTweenStartEvent();
                            },
                            true));
    // With no driven value there is no animation and so no TweenOver: OverCallBack, the over event
    // and the chain are not reached. The handle is emptied so that it does not go on naming an
    // earlier play.
    if (!PlayAnimation(true)) waitForDestroyTweener = {};
}

// Mirrors Show with the hide settings, except that no start event is sent. The root is switched on
// here too, so that the hide can be seen before TweenOver applies hideActive.
void UITween::Hide()
{
    if (engine::GameObject* root = rootTarget.Get()) root->SetActive(true);
    isShow = false;
    isHide = true;

    engine::Ref<UITween> self(this);
    Own(Role::HideMessage, Tweens::DelayedCall(
                               hideDelayTime,
                               [self] {
                                   if (UITween* c = self.Get())
                                       c->SendMessage("ZORELUIHide", engine::SendMessageOptions::DontRequireReceiver);
                               },
                               ignoreTimeScale));
    if (!PlayAnimation(false)) waitForDestroyTweener = {};
}

bool UITween::PlayAnimation(bool show)
{
    if (!HasDrivenValue()) return false;
    // The start preset is applied at once, before the delay runs, so the element already waits at
    // its starting value. A show begins at ShowStart; a hide begins at ShowTarget only with
    // isHideFromTarget, else where the value stands. With alpha at 0.4 and a target of 1, a plain
    // hide starts from 0.4 and one from the target starts from 1. Relative plays skip this and
    // build on the current value.
    if (!isRelated && (show || isHideFromTarget)) ApplyPreset(show ? Preset::ShowStart : Preset::ShowTarget);

    Tween tween = Channel()->play(*this, show ? Preset::ShowTarget : Preset::Hide, show ? showTime : hideTime);

    game::TweenPlaySettings settings;
    settings.delay = show ? showDelayTime : hideDelayTime;
    settings.loops = show ? showLoopTime : hideLoopTime;
    settings.loopType = show ? showLoopType : hideLoopType;
    settings.ignoreTimeScale = ignoreTimeScale;
    settings.relative = isRelated;
    settings.curve =
        show ? (useShowAnmation ? &showAnimationCurve : nullptr) : (useHideAnmation ? &hideAnimationgCurve : nullptr);
    settings.ease = show ? showEase : hideEase;
    settings.ApplyTo(tween);

    // The driven object may outlive this component, so the end reaches it through a weak handle.
    engine::Ref<UITween> self(this);
    tween.OnComplete([self] {
        if (UITween* c = self.Get()) c->TweenOver();
    });
    // Refers to the newest animation only; owned_ holds that one and earlier ones that are still
    // active.
    waitForDestroyTweener = tween;
    isTweening = true;
    Own(show ? Role::ShowAnimation : Role::HideAnimation, tween);
    return true;
}

// Runs when an animation completes. The order is fixed: one-shot callback, over event, isTweening
// off, root state, chain. Callback and listeners therefore still read isTweening as true and see
// the root before SetActive changes it, and each may destroy this component, hence the test of
// self after each.
void UITween::TweenOver()
{
    engine::Ref<UITween> self(this);
    if (OverCallBack) {
        // Taken out before it runs, so that a callback which sets a new one keeps it.
        std::function<void()> callback = std::move(OverCallBack);
        // A moved-from std::function has no specified content, so it is emptied explicitly before
        // the callback can look at it or replace it.
        OverCallBack = nullptr;
        callback();
        if (!self) return;
    }
    FireTweenOverEvent();
    if (!self) return;
    isTweening = false;
    SetActive();
    if (!useTweenOverCall) return;
    if (isShow && !ShowOverNextIDToPlayer.empty()) Chain(ShowOverNextIDToPlayerDelay, true);
    if (!self) return;
    if (isHide && !HideOverNextIDToPlayer.empty()) Chain(HideOverNextIDToPlayerDelay, false);
}

void UITween::Chain(float delay, bool afterShow)
{
    // A delay of exactly 0 plays the next name inside this call, in the same frame; another value
    // goes through a delayed call that belongs to this component and ends with it.
    if (delay == 0.0f) {
        if (afterShow)
            ShowOverPlayNextTween();
        else
            HideOverPlayNextTween();
        return;
    }
    engine::Ref<UITween> self(this);
    Own(Role::ChainCall, Tweens::DelayedCall(
                             delay,
                             [self, afterShow] {
                                 UITween* c = self.Get();
                                 if (!c) return;
                                 if (afterShow)
                                     c->ShowOverPlayNextTween();
                                 else
                                     c->HideOverPlayNextTween();
                             },
                             ignoreTimeScale));
}

void UITween::ShowOverPlayNextTween()
{
    // showOverIsUseShow sets what happens to the next name, not to this one: the end of a show can
    // hide another name. Passing true replays components that are already in that state.
    const std::string next = ShowOverNextIDToPlayer;
    if (showOverIsUseShow)
        ShowTween(next, true);
    else
        HideTween(next, true);
}

void UITween::HideOverPlayNextTween()
{
    const std::string next = HideOverNextIDToPlayer;
    if (HideOverIsUseShow)
        ShowTween(next, true);
    else
        HideTween(next, true);
}

// Calls off a hide while leaving a show alone. Hide animations and hide messages are killed and
// the one-shot callback dropped; show calls, show animations and chain calls stay. isTweening is
// cleared only if a hide animation was stopped and no show animation is active: with one of each
// active it stays true, because the show will still reach TweenOver.
void UITween::ClearPendingHide()
{
    OverCallBack = nullptr;
    bool stoppedAnimation = false;
    bool animationLeft = false;
    for (auto& owned : owned_) {
        if (!owned.handle.IsActive()) continue;
        if (owned.role == Role::HideAnimation) {
            owned.handle.Kill(false);
            stoppedAnimation = true;
        } else if (owned.role == Role::HideMessage) {
            owned.handle.Kill(false);
        } else if (owned.role == Role::ShowAnimation) {
            animationLeft = true;
        }
    }
    std::erase_if(owned_, [](const OwnedTween& o) { return !o.handle.IsActive(); });
    if (stoppedAnimation && !animationLeft) isTweening = false;
}

void UITween::Own(Role role, Tween handle)
{
    // Dropping finished handles on each call keeps owned_ from growing with every play.
    std::erase_if(owned_, [](const OwnedTween& o) { return !o.handle.IsActive(); });
    if (!handle.IsActive()) return;
    // Delayed calls touch only this component: tied to it, they die with it. Animations keep the
    // object they drive as their target, so that a jump of any component can stop them.
    if (role == Role::ShowCall || role == Role::HideMessage || role == Role::ChainCall) handle.SetTarget(this);
    owned_.push_back({handle, role});
}

// ---------------------------------------------------------------------- jumps

void UITween::SetShow()
{
    // Jumps to the value a show starts from, so the flags say hidden: a later call that tests
    // isShow will play. The start event goes out before the value changes and may destroy this
    // component, so nothing more is touched until self has been tested.
    engine::Ref<UITween> self(this);
    isShow = false;
    isHide = true;
    FireTweenStartEvent();
    if (!self) return;
    if (HasDrivenValue()) {
        // The running animation is stopped first, or it would overwrite the preset on its next
        // step.
        StopDriven();
        ApplyPreset(Preset::ShowStart);
        isTweening = false;
    }
    SetActive();
}

void UITween::SetTarget()
{
    // The only one of the three jumps that sends no event, so no handle to itself is needed.
    isShow = true;
    isHide = false;
    if (HasDrivenValue()) {
        StopDriven();
        ApplyPreset(Preset::ShowTarget);
        isTweening = false;
    }
    SetActive();
}

void UITween::SetHide()
{
    engine::Ref<UITween> self(this);
    isShow = false;
    isHide = true;
    // Listeners run before the value jumps, whereas after an animation they find it already at its
    // end. OverCallBack and the chain are not run.
    FireTweenOverEvent();
    if (!self) return;
    if (HasDrivenValue()) {
        StopDriven();
        ApplyPreset(Preset::Hide);
        isTweening = false;
    }
    SetActive();
}

void UITween::SetActive()
{
    engine::GameObject* root = rootTarget.Get();
    if (!root) return;
    if (isShow)
        root->SetActive(showActive);
    else if (isHide)
        root->SetActive(hideActive);
}

void UITween::FireTweenStartEvent()
{
    // A copy, so that a listener destroying this component leaves the running invocation intact.
    engine::Event<> event = TweenStartEvent;
    event.Invoke();
}

void UITween::FireTweenOverEvent()
{
    engine::Event<> event = TweenOverEvent;
    event.Invoke();
}

// ---------------------------------------------------------------------- the driven value

const std::vector<game::UITweenChannel<UITween>> UITween::channels_ = [] {
    using Row = game::UITweenChannel<UITween>;
    // The rows carry no type number, so their order has to match UITweenType: after the common
    // rows come alpha, fill amount and gradient, registered as 5, 6 and 7. A new type goes at the
    // end of both.
    std::vector<Row> rows = Row::Common();
    // Capturing the alpha adds a CanvasGroup if there is none; the driver itself only looks one
    // up, so without one there is no alpha to drive.
    rows.push_back(
        Row::Of<float>(&UITween::startAlpha, &UITween::showTargetAlpha, &UITween::hideAlpha,
                       [](UITween& o) {
                           return game::UITweenDriven<float>::On<engine::CanvasGroup, &engine::CanvasGroup::GetAlpha,
                                                                 &engine::CanvasGroup::SetAlpha>(o.GetCanvasGroup());
                       },
                       {.beforeCapture = [](UITween& o) { o.CheckAndAddCanvasGroup(); }}));
    rows.push_back(Row::Of<float>(
        &UITween::startFillAmont, &UITween::showTargetFillAmont, &UITween::hideFillAmont, [](UITween& o) {
            return game::UITweenDriven<float>::On<engine::Image, &engine::Image::GetFillAmount,
                                                  &engine::Image::SetFillAmount>(o.GetUIImage());
        }));
    // The gradient position lives in this component; the colour it gives goes to the sprite or graphic.
    rows.push_back(Row::Of<float>(
        &UITween::showStartColorGradient, &UITween::showTargetColorGradient, &UITween::hideColorGradient,
        [](UITween& o) {
            // The driven object is the component itself, which is present in any case, so drives
            // asks instead whether there is a sprite or graphic to colour. follow turns the
            // gradient position into a colour on that target.
            return game::UITweenDriven<float>::On<UITween, &UITween::GetCurrentGradient, &UITween::SetCurrentGradient>(
                &o);
        },
        {.follow = [](UITween& o) { o.UpdateCurrentGradientColorValue(); },
         .drives = [](UITween& o) { return o.ColorTarget() != nullptr; }}));
    return rows;
}();

const game::UITweenChannel<UITween>* UITween::Channel() const
{
    return game::UITweenChannel<UITween>::Find(channels_, static_cast<int>(tweenType));
}

bool UITween::HasDrivenValue()
{
    // False for a type without a channel and for a channel that finds nothing to drive; plays and
    // jumps then leave the value alone and only handle flags, events and root.
    const auto* channel = Channel();
    return channel && channel->drives(*this);
}

engine::Object* UITween::ColorTarget()
{
    // isSprite alone decides, with no fallback: a sprite tween without a SpriteRenderer has no
    // colour target even if a Graphic is there.
    if (isSprite) return GetSpriteRender();
    return GetImage();
}

void UITween::StopDriven()
{
    if (const auto* channel = Channel()) channel->stop(*this);
}

void UITween::ApplyPreset(Preset preset)
{
    if (const auto* channel = Channel()) channel->apply(*this, preset);
}

// The reverse of ApplyPreset: the live value is stored in the preset, which is how the Update
// methods below record how an element stands now.
void UITween::CapturePreset(Preset preset)
{
    if (const auto* channel = Channel()) channel->capture(*this, preset);
}

void UITween::UpdateShowStartValue()
{
    CapturePreset(Preset::ShowStart);
}
void UITween::UpdateTargetValue()
{
    CapturePreset(Preset::ShowTarget);
}
void UITween::UpdateHideValue()
{
    CapturePreset(Preset::Hide);
}

// ---------------------------------------------------------------------- lookups and live values

engine::RectTransform* UITween::GetRectTrandform()
{
    // Found once and then kept in a weak reference; while that is empty, or once its object is
    // gone, each call looks again. The cast gives null on a plain Transform. The lookups below
    // work the same way with GetComponent.
    if (!rectTransform) rectTransform = dynamic_cast<engine::RectTransform*>(GetTransform());
    return rectTransform.Get();
}

engine::Graphic* UITween::GetImage()
{
    if (!image) image = GetComponent<engine::Graphic>();
    return image.Get();
}

engine::Image* UITween::GetUIImage()
{
    if (!_uiImage) _uiImage = GetComponent<engine::Image>();
    return _uiImage.Get();
}

engine::CanvasGroup* UITween::GetCanvasGroup()
{
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    return canvasGroup.Get();
}

engine::SpriteRenderer* UITween::GetSpriteRender()
{
    if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
    return spriteRenderer.Get();
}

void UITween::CheckAndAddCanvasGroup()
{
    if (!GetCanvasGroup()) canvasGroup = GetGameObject()->AddComponent<engine::CanvasGroup>();
}

void UITween::UpdateCurrentGradientColorValue()
{
    if (isSprite) {
        if (engine::SpriteRenderer* sr = GetSpriteRender()) sr->SetColor(colorGradient.Evaluate(currentGradient));
    } else if (engine::Graphic* g = GetImage()) {
        g->SetColor(colorGradient.Evaluate(currentGradient));
    }
}

Vector3 UITween::GetPositionValue()
{
    // isTransfromPosition selects the local position, otherwise the anchored position of the
    // RectTransform is used. Without one the getter gives a default vector and the setter does
    // nothing.
    if (isTransfromPosition) return GetTransform()->GetLocalPosition();
    if (engine::RectTransform* rt = GetRectTrandform()) return rt->GetAnchoredPosition3D();
    return {};
}

void UITween::SetPositionValue(Vector3 value)
{
    if (isTransfromPosition)
        GetTransform()->SetLocalPosition(value);
    else if (engine::RectTransform* rt = GetRectTrandform())
        rt->SetAnchoredPosition3D(value);
}

Vector3 UITween::GetRotationValue()
{
    return GetTransform()->GetLocalEulerAngles();
}
void UITween::SetRotationValue(Vector3 value)
{
    GetTransform()->SetLocalEulerAngles(value);
}
Vector3 UITween::GetScaleValue()
{
    return GetTransform()->GetLocalScale();
}
void UITween::SetScaleValue(Vector3 value)
{
    GetTransform()->SetLocalScale(value);
}

Vector2 UITween::GetUiRectSizeValue()
{
    engine::RectTransform* rt = GetRectTrandform();
    return rt ? rt->GetSizeDelta() : Vector2{};
}

void UITween::SetUiRectSizeValue(Vector2 value)
{
    if (engine::RectTransform* rt = GetRectTrandform()) rt->SetSizeDelta(value);
}

Color UITween::GetColorValue()
{
    if (isSprite) {
        if (engine::SpriteRenderer* sr = GetSpriteRender()) return sr->GetColor();
    } else if (engine::Graphic* g = GetImage()) {
        return g->GetColor();
    }
    return Color{0, 0, 0, 0};
}

void UITween::SetColorValue(Color value)
{
    if (isSprite) {
        if (engine::SpriteRenderer* sr = GetSpriteRender()) sr->SetColor(value);
    } else if (engine::Graphic* g = GetImage()) {
        g->SetColor(value);
    }
}

float UITween::GetAlphaValue()
{
    engine::CanvasGroup* cg = GetCanvasGroup();
    return cg ? cg->GetAlpha() : 0.0f;
}

void UITween::SetAlphaValue(float value)
{
    if (engine::CanvasGroup* cg = GetCanvasGroup()) cg->SetAlpha(value);
}

float UITween::GetFillAmountValue()
{
    engine::Image* im = GetUIImage();
    return im ? im->GetFillAmount() : 0.0f;
}

void UITween::SetFillAmountValue(float value)
{
    if (engine::Image* im = GetUIImage()) im->SetFillAmount(value);
}

void UITween::SetGradientValue(float value)
{
    // Stored first, because the update evaluates the gradient at currentGradient.
    currentGradient = value;
    UpdateCurrentGradientColorValue();
}

// ---------------------------------------------------------------------- by own name

void UITween::ShowAllThisName()
{
    // This component's own flag decides for the whole name: if it is shown, hidden ones of the
    // same name are not played either. ShowUIByName plays them without that test.
    if (!isShow) ShowTween(tweenName, true);
}

void UITween::HideAllThisName()
{
    if (!isHide) HideTween(tweenName, true);
}

void UITween::ShowUIByName()
{
    ShowTween(tweenName, true);
}
void UITween::HideUIByName()
{
    HideTween(tweenName, true);
}
void UITween::SetUIShowByName()
{
    SetTweenShow(std::string_view(tweenName));
}
void UITween::SetUITargetByName()
{
    SetTweenTarget(std::string_view(tweenName));
}
void UITween::SetUIHideByName()
{
    SetTweenHide(std::string_view(tweenName));
}

// ---------------------------------------------------------------------- registry

void UITween::AddTweenToList(UITween* item)
{
    // Emptied entries go first, then a component already listed is left where it is, so each one
    // appears once and names are walked in order of registration.
    std::erase_if(totalTweenList, [](const engine::Ref<UITween>& r) { return r.IsEmpty(); });
    for (const auto& r : totalTweenList)
        if (r.Get() == item) return;
    totalTweenList.emplace_back(item);
}

void UITween::RemoveTweenFromList(UITween* item)
{
    const uint64_t handle = item->GetHandle();
    // By handle: the component may already read as destroyed when its disable arrives.
    std::erase_if(totalTweenList,
                  [handle](const engine::Ref<UITween>& r) { return r.GetHandle() == handle || r.IsEmpty(); });
}

template <class Visit>
void UITween::ForEachNamed(std::string_view tweenId, Visit visit)
{
    if (tweenId.empty()) return;
    // The name is kept apart from its source: a play may rename or reconfigure components.
    const std::string name(tweenId);
    std::unordered_set<uint64_t> visited;
    auto isRegistered = [](uint64_t handle) {
        return std::any_of(totalTweenList.begin(), totalTweenList.end(),
                           [handle](const engine::Ref<UITween>& r) { return r.GetHandle() == handle && !r.IsEmpty(); });
    };
    auto take = [&](UITween* item) {
        // Marked before the visit, and whether or not the name matches, so no component is taken
        // twice even if its own play registers it again. The loop below ends once no unmarked
        // component is listed.
        visited.insert(item->GetHandle());
        if (item->tweenName == name) visit(item);
    };

    // A play can enable or disable other components while the walk runs: walk the registry as it
    // stood, skipping those gone meanwhile, then take those that registered during the walk (a
    // root switched on by an earlier play may hold a component of the same name).
    const TweenList snapshot = totalTweenList;
    for (const auto& ref : snapshot) {
        UITween* item = ref.Get();
        // A component that an earlier play disabled is not marked here, so it can still be taken
        // below if it comes back during the walk.
        if (!item || !isRegistered(item->GetHandle())) continue;
        take(item);
    }
    // Example: only A is registered as menu, and its show switches on a root holding B, also menu.
    // The snapshot held A alone; the first scan here finds B and plays it, and the next finds
    // nothing and stops.
    for (bool found = true; found;) {
        found = false;
        for (size_t i = 0; i < totalTweenList.size(); ++i) {
            UITween* item = totalTweenList[i].Get();
            if (!item || visited.count(item->GetHandle())) continue;
            take(item);
            found = true;
            break;  // the registry may have changed under the play: look again from the start
        }
    }
}

void UITween::ShowTween(std::string_view tweenId, bool ingorePreState)
{
    ForEachNamed(tweenId, [ingorePreState](UITween* item) {
        // With ingorePreState false, components already shown are skipped; a show still under way
        // counts as shown, because Show sets isShow at its start.
        if (ingorePreState || !item->isShow) item->Show();
    });
}

void UITween::HideTween(std::string_view tweenId, bool ingorePreState)
{
    ForEachNamed(tweenId, [ingorePreState](UITween* item) {
        if (ingorePreState || !item->isHide) item->Hide();
    });
}

void UITween::SetTweenShow(std::string_view tweenId)
{
    ForEachNamed(tweenId, [](UITween* item) { item->SetShow(); });
}

void UITween::SetTweenTarget(std::string_view tweenId)
{
    ForEachNamed(tweenId, [](UITween* item) { item->SetTarget(); });
}

void UITween::SetTweenHide(std::string_view tweenId)
{
    ForEachNamed(tweenId, [](UITween* item) { item->SetHide(); });
}

bool UITween::GetIsTweening(std::string_view tweenId)
{
    if (tweenId.empty()) return false;
    // Nothing called here can change the registry, so it is walked without a copy. One running
    // component is enough for true.
    for (const auto& ref : totalTweenList) {
        const UITween* item = ref.Get();
        if (item && item->tweenName == tweenId && item->isTweening) return true;
    }
    return false;
}

// ---------------------------------------------------------------------- given components

void UITween::ShowTween(bool ingorePreState, std::span<UITween* const> items)
{
    ShowTween(Snapshot(items), ingorePreState);
}

void UITween::ShowTween(const TweenList& items, bool ingorePreState)
{
    ForEachGiven(items, [ingorePreState](UITween* item) {
        if (ingorePreState || !item->isShow) item->Show();
    });
}

void UITween::HideTween(bool ingorePreState, std::span<UITween* const> items)
{
    HideTween(Snapshot(items), ingorePreState);
}

void UITween::HideTween(const TweenList& items, bool ingorePreState)
{
    ForEachGiven(items, [ingorePreState](UITween* item) {
        if (ingorePreState || !item->isHide) item->Hide();
    });
}

void UITween::SetTweenShow(std::span<UITween* const> items)
{
    SetTweenShow(Snapshot(items));
}
void UITween::SetTweenShow(const TweenList& items)
{
    ForEachGiven(items, [](UITween* item) { item->SetShow(); });
}

void UITween::SetTweenTarget(std::span<UITween* const> items)
{
    SetTweenTarget(Snapshot(items));
}
void UITween::SetTweenTarget(const TweenList& items)
{
    ForEachGiven(items, [](UITween* item) { item->SetTarget(); });
}

void UITween::SetTweenHide(std::span<UITween* const> items)
{
    SetTweenHide(Snapshot(items));
}
void UITween::SetTweenHide(const TweenList& items)
{
    ForEachGiven(items, [](UITween* item) { item->SetHide(); });
}

void UITween::ShowTween(UITween* item, bool ingorePreState)
{
    // A null pointer given singly is logged, while a null inside a list is passed over silently.
    if (!item) return LogNullItem();
    if (ingorePreState || !item->isShow) item->Show();
}

void UITween::HideTween(UITween* item, bool ingorePreState)
{
    if (!item) return LogNullItem();
    if (ingorePreState || !item->isHide) item->Hide();
}

void UITween::SetTweenShow(UITween* item)
{
    if (!item) return LogNullItem();
    item->SetShow();
}

void UITween::SetTweenTarget(UITween* item)
{
    if (!item) return LogNullItem();
    item->SetTarget();
}

void UITween::SetTweenHide(UITween* item)
{
    if (!item) return LogNullItem();
    item->SetHide();
}

// ---------------------------------------------------------------------- lists of names

void UITween::ShowTween(const std::vector<std::string>& names, bool ingorePreState)
{
    ShowTween(ingorePreState, std::span<const std::string>(names));
}

void UITween::ShowTween(bool ingorePreState, std::span<const std::string> names)
{
    // Copied because a play may alter the caller's list, and the views below need strings that
    // stay alive. Names are finished one after another; a name listed twice is played twice with
    // ingorePreState, but without it the second round skips what the first has left shown.
    const std::vector<std::string> copy(names.begin(), names.end());
    for (const auto& name : copy) ShowTween(std::string_view(name), ingorePreState);
}

void UITween::HideTween(const std::vector<std::string>& names, bool ingorePreState)
{
    HideTween(ingorePreState, std::span<const std::string>(names));
}

void UITween::HideTween(bool ingorePreState, std::span<const std::string> names)
{
    const std::vector<std::string> copy(names.begin(), names.end());
    for (const auto& name : copy) HideTween(std::string_view(name), ingorePreState);
}

void UITween::SetTweenShow(const std::vector<std::string>& names)
{
    SetTweenShow(std::span<const std::string>(names));
}
void UITween::SetTweenShow(std::span<const std::string> names)
{
    const std::vector<std::string> copy(names.begin(), names.end());
    for (const auto& name : copy) SetTweenShow(std::string_view(name));
}

void UITween::SetTweenTarget(const std::vector<std::string>& names)
{
    SetTweenTarget(std::span<const std::string>(names));
}
void UITween::SetTweenTarget(std::span<const std::string> names)
{
    const std::vector<std::string> copy(names.begin(), names.end());
    for (const auto& name : copy) SetTweenTarget(std::string_view(name));
}

void UITween::SetTweenHide(const std::vector<std::string>& names)
{
    SetTweenHide(std::span<const std::string>(names));
}
void UITween::SetTweenHide(std::span<const std::string> names)
{
    const std::vector<std::string> copy(names.begin(), names.end());
    for (const auto& name : copy) SetTweenHide(std::string_view(name));
}

// ---------------------------------------------------------------------- toggles, captures, copy

void UITween::ToggleToState(std::string_view tweenName, bool showFlag, bool ingorePreState, bool withoutTween)
{
    // Jumping to shown uses SetTweenTarget, not SetTweenShow, because the latter goes to the value
    // a show starts from. ingorePreState has no effect on jumps.
    if (showFlag) {
        if (withoutTween)
            SetTweenTarget(tweenName);
        else
            ShowTween(tweenName, ingorePreState);
    } else {
        if (withoutTween)
            SetTweenHide(tweenName);
        else
            HideTween(tweenName, ingorePreState);
    }
}

void UITween::ToggleToState(const TweenList& items, bool showFlag, bool ingorePreState, bool withoutTween)
{
    if (showFlag) {
        if (withoutTween)
            SetTweenTarget(items);
        else
            ShowTween(items, ingorePreState);
    } else {
        if (withoutTween)
            SetTweenHide(items);
        else
            HideTween(items, ingorePreState);
    }
}

void UITween::ToggleToState(bool showFlag, bool ingorePreState, bool withoutTween, std::span<UITween* const> items)
{
    ToggleToState(Snapshot(items), showFlag, ingorePreState, withoutTween);
}

void UITween::UpdateShowStartValue(const TweenList& items)
{
    // Each component stores its own live value by its own tweenType, so one list may mix
    // positions, colours and alphas.
    ForEachGiven(items, [](UITween* item) { item->UpdateShowStartValue(); });
}

void UITween::UpdateTargetValue(const TweenList& items)
{
    ForEachGiven(items, [](UITween* item) { item->UpdateTargetValue(); });
}

void UITween::UpdateHideValue(const TweenList& items)
{
    ForEachGiven(items, [](UITween* item) { item->UpdateHideValue(); });
}

void UITween::UpdateCurrentGradientColorValue(const TweenList& items)
{
    ForEachGiven(items, [](UITween* item) { item->UpdateCurrentGradientColorValue(); });
}

void UITween::PaterConfigureFromPrefabTween(UITween* target, UITween* source)
{
    // Both are checked before anything is written, so a failed call leaves the target as it was.
    if (!target || !source) {
        engine::Log::Warning("PaterConfigureFromPrefabTween: target or source tween is null; nothing copied.");
        return;
    }
    if (target == source) return;

    // The shared settings (the states isTweening, isShow and isHide lie among them), isHideFromTarget
    // excepted, and the alpha presets and root switches of this class.
    target->tweenType = source->tweenType;
    // The assignment goes through the base type, so it copies the settings part alone and leaves
    // the rest of target to the lines that follow.
    static_cast<game::UITweenSettings&>(*target) = *source;
    target->startAlpha = source->startAlpha;
    target->showTargetAlpha = source->showTargetAlpha;
    target->hideAlpha = source->hideAlpha;
    target->hideActive = source->hideActive;
    target->showActive = source->showActive;

    // A source that switches its own object becomes a target that switches its own object; another
    // root is shared by both. Without the middle case the copy would switch the source's object on
    // and off.
    engine::GameObject* root = source->rootTarget.Get();
    if (!root)
        target->rootTarget = nullptr;
    else if (root == source->GetGameObject())
        target->rootTarget = target->GetGameObject();
    else
        target->rootTarget = root;

    target->TweenStartEvent = source->TweenStartEvent;
    target->TweenOverEvent = source->TweenOverEvent;
    // OverCallBack is deliberately not copied: it is a one-shot owned by whoever set it on the
    // source (a widget's deactivate or destroy action), and running it from the copy would act on
    // the source's widget.
}

}  // namespace Druvex::Widget
