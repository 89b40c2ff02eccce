/*
 * Animates or jumps one value of an object between presets, and starts such plays by name across
 * the loaded scenes. The by-name functions collect components, filter them by tweenName and call
 * the same Show, Hide or jump methods that a single component offers. A play picks its channel
 * from tweenType, starts a tween there and ends in TweenOver, which can start the next name, so
 * plays chain from object to object. Started tweens and delayed calls are kept in owned_ so that
 * OnDestroy can kill them.
 */
#include "game/ui/UITween.h"

#include <algorithm>

#include "engine/core/ChangeStamp.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/TweenPlaySettings.h"
#include "game/ui/UITweenChannel.h"

using engine::Color;
using engine::Tween;
using engine::Tweens;
using engine::Vector2;
using engine::Vector3;

namespace {

// The given components as weak handles, so that a play which destroys one of them leaves the
// rest of the walk safe.
std::vector<engine::Ref<UITween>> Snapshot(std::span<UITween* const> list)
{
    std::vector<engine::Ref<UITween>> out;
    out.reserve(list.size());
    for (UITween* item : list) out.emplace_back(item);
    return out;
}

// Runs op on the listed components that are still alive when their turn comes and whose name is
// equal to tweenId; ignoreName drops the name test but not the alive test.
template <class Op>
void ForEachMatching(std::string_view tweenId, std::span<UITween* const> list, bool ignoreName, Op op)
{
    // The view may point into the tweenName of a component that op destroys, so the walk compares
    // against its own copy.
    const std::string name(tweenId);
    for (const auto& ref : Snapshot(list)) {
        UITween* item = ref.Get();
        if (!item) continue;
        if (ignoreName || item->tweenName == name) op(item);
    }
}

}  // namespace

void UITween::Reflect(engine::TypeBuilder<UITween>& t)
{
    t.Field("tweenType", &UITween::tweenType);
    game::UITweenSettings::ReflectFields<UITween>(t);
    t.Field("saveInPlay", &UITween::saveInPlay)
        .Field("rectTransform", &UITween::rectTransform)
        .Field("image", &UITween::image)
        .Method("Show", &UITween::Show)
        .Method("Hide", &UITween::Hide)
        .Method("SetShow", &UITween::SetShow)
        .Method("SetTarget", &UITween::SetTarget)
        .Method("SetHide", &UITween::SetHide)
        .Method("TweenOver", &UITween::TweenOver)
        .Method("ShowAllThisName", &UITween::ShowAllThisName)
        .Method("HideAllThisName", &UITween::HideAllThisName)
        .Method("ShowUIByName", &UITween::ShowUIByName)
        .Method("HideUIByName", &UITween::HideUIByName);
}

// ---------------------------------------------------------------------- lifecycle

void UITween::Awake()
{
    isTweening = false;
    GetRectTrandform();
}

void UITween::Start()
{
    if (autoPlay) Show();
    if (autoPlayThisID) ShowTween(tweenName);
}

void UITween::OnDestroy()
{
    // Animations drive objects that may outlive this component; none may end into it.
    for (auto& handle : owned_) handle.Kill(false);
    owned_.clear();
}

// ---------------------------------------------------------------------- plays

void UITween::Show()
{
    isShow = true;
    isHide = false;
    engine::Ref<UITween> self(this);
    // The message waits for the same delay as the animation but does not depend on it: it is
    // scheduled even when the component has no value to drive.
    Own(Tweens::DelayedCall(
            showDelayTime,
            [self] {
                if (UITween* c = self.Get())
                    c->SendMessage("ZORELUIShow", engine::SendMessageOptions::DontRequireReceiver);
            },
            ignoreTimeScale)
            .SetTarget(this));
    PlayAnimation(true);
}

void UITween::Hide()
{
    isShow = false;
    isHide = true;
    engine::Ref<UITween> self(this);
    Own(Tweens::DelayedCall(
            hideDelayTime,
            [self] {
                if (UITween* c = self.Get())
                    c->SendMessage("ZORELUIHide", engine::SendMessageOptions::DontRequireReceiver);
            },
            ignoreTimeScale)
            .SetTarget(this));
    PlayAnimation(false);
}

// Unless relative, the value is put at its start preset at once, not when the delay ends: with
// showDelayTime 0.5 the object already sits at the show-start values during that wait.
bool UITween::PlayAnimation(bool show)
{
    // This check also guarantees that Channel() is not null where the tween is created below.
    if (!HasDrivenValue()) return false;
    // The hide always starts from the show-target values.
    if (!isRelated) ApplyPreset(show ? Preset::ShowStart : Preset::ShowTarget);

    Tween tween = Channel()->play(*this, show ? Preset::ShowTarget : Preset::Hide, show ? showTime : hideTime);

    game::TweenPlaySettings settings;
    settings.delay = show ? showDelayTime : hideDelayTime;
    settings.loops = show ? showLoopTime : hideLoopTime;
    settings.loopType = show ? showLoopType : hideLoopType;
    settings.ignoreTimeScale = ignoreTimeScale;
    settings.relative = isRelated;
    // A null curve makes ApplyTo fall back to the ease chosen below.
    settings.curve =
        show ? (useShowAnmation ? &showAnimationCurve : nullptr) : (useHideAnmation ? &hideAnimationgCurve : nullptr);
    settings.ease = show ? showEase : hideEase;
    settings.ApplyTo(tween);

    engine::Ref<UITween> self(this);
    // The callback goes through a weak reference, so a completion that arrives after the component
    // is gone does nothing.
    tween.OnComplete([self] {
        if (UITween* c = self.Get()) c->TweenOver();
    });
    // Stays true until TweenOver or a jump clears it. A play with a loop count of -1 never
    // completes, so there only a jump, or the end of another play, resets it.
    isTweening = true;
    Own(tween);
    return true;
}

void UITween::TweenOver()
{
    isTweening = false;
    if (!useTweenOverCall) return;
    engine::Ref<UITween> self(this);
    if (isShow && !ShowOverNextIDToPlayer.empty()) Chain(ShowOverNextIDToPlayerDelay, true);
    // A chain without delay runs other plays inside this call, and one of them may destroy this
    // component; its members may only be read again after this check.
    if (!self) return;
    if (isHide && !HideOverNextIDToPlayer.empty()) Chain(HideOverNextIDToPlayerDelay, false);
}

void UITween::Chain(float delay, bool afterShow)
{
    // Exactly 0 starts the next name within the current call. Another value goes through a delayed
    // call, which is owned and so is cancelled if the component is destroyed first.
    if (delay == 0.0f) {
        if (afterShow)
            ShowOverPlayNextTween();
        else
            HideOverPlayNextTween();
        return;
    }
    engine::Ref<UITween> self(this);
    Own(Tweens::DelayedCall(
            delay,
            [self, afterShow] {
                UITween* c = self.Get();
                if (!c) return;
                if (afterShow)
                    c->ShowOverPlayNextTween();
                else
                    c->HideOverPlayNextTween();
            },
            ignoreTimeScale)
            .SetTarget(this));
}

void UITween::ShowOverPlayNextTween()
{
    // Copied because the plays started under this name may destroy this component, and its string
    // with it, while the name is still in use.
    const std::string next = ShowOverNextIDToPlayer;
    if (showOverIsUseShow)
        ShowTween(next);
    else
        HideTween(next);
}

void UITween::HideOverPlayNextTween()
{
    const std::string next = HideOverNextIDToPlayer;
    if (HideOverIsUseShow)
        ShowTween(next);
    else
        HideTween(next);
}

void UITween::Own(Tween handle)
{
    // Inactive handles are dropped at each addition, so the list does not grow with the number of
    // plays over the component's life.
    std::erase_if(owned_, [](const Tween& t) { return !t.IsActive(); });
    if (handle.IsActive()) owned_.push_back(handle);
}

// ---------------------------------------------------------------------- jumps

void UITween::SetShow()
{
    if (!HasDrivenValue()) return;
    // Stopping comes first; a tween left running would write over the preset at its next update.
    StopDriven();
    ApplyPreset(Preset::ShowStart);
    // The stopped tween does not complete, so TweenOver will not run for it and the flag has to be
    // cleared here.
    isTweening = false;
}

void UITween::SetTarget()
{
    isShow = true;
    isHide = false;
    // The flags above are already set at this point, so ShowAllThisName and HideAllThisName see
    // the new state even when there is no value to drive.
    if (!HasDrivenValue()) return;
    StopDriven();
    ApplyPreset(Preset::ShowTarget);
    isTweening = false;
}

void UITween::SetHide()
{
    isShow = false;
    isHide = true;
    if (!HasDrivenValue()) return;
    StopDriven();
    ApplyPreset(Preset::Hide);
    isTweening = false;
}

// ---------------------------------------------------------------------- the driven value

const std::vector<game::UITweenChannel<UITween>> UITween::channels_ = game::UITweenChannel<UITween>::Common();

const game::UITweenChannel<UITween>* UITween::Channel() const
{
    return game::UITweenChannel<UITween>::Find(channels_, static_cast<int>(tweenType));
}

bool UITween::HasDrivenValue()
{
    const auto* channel = Channel();
    // False for two reasons: the kind has no channel, or the channel finds nothing to drive on
    // this object.
    return channel && channel->drives(*this);
}

void UITween::StopDriven()
{
    if (const auto* channel = Channel()) channel->stop(*this);
}

void UITween::ApplyPreset(Preset preset)
{
    if (const auto* channel = Channel()) channel->apply(*this, preset);
}

// ---------------------------------------------------------------------- lookups

engine::RectTransform* UITween::GetRectTrandform()
{
    // On a plain transform the cast gives null and the reference stays empty, so the cast is tried
    // again at the next call.
    if (!rectTransform) rectTransform = dynamic_cast<engine::RectTransform*>(GetTransform());
    return rectTransform.Get();
}

engine::Graphic* UITween::GetImage()
{
    // While none is found the lookup repeats at each call, so a graphic added later is picked up.
    if (!image) image = GetComponent<engine::Graphic>();
    return image.Get();
}

engine::SpriteRenderer* UITween::GetSpriteRender()
{
    return GetComponent<engine::SpriteRenderer>();
}

// ---------------------------------------------------------------------- by own name

void UITween::ShowAllThisName()
{
    // The guard tests this component only. Once it passes, the play reaches the matching
    // components whatever their own state, including those already shown.
    if (!isShow) ShowTween(tweenName);
}

void UITween::HideAllThisName()
{
    if (!isHide) HideTween(tweenName);
}

void UITween::ShowUIByName()
{
    ShowTween(tweenName);
}
void UITween::HideUIByName()
{
    HideTween(tweenName);
}

// ---------------------------------------------------------------------- by name over the scene

std::vector<UITween*> UITween::FindAll()
{
    // A search's answer holds while no object, activity, component or parent changes (the change
    // stamp) and every scene keeps its roots in order (a root moved to the long-lived scene moves
    // no stamp). A win screen asks by name ten times in a row; the search walks every object.
    struct Kept {
        engine::Engine* engine = nullptr;
        uint64_t stamp = 0;
        std::vector<const void*> roots;
        std::vector<UITween*> found;
    };
    static Kept kept;
    engine::Engine* e = engine::Engine::Current();
    if (!e) return {};
    std::vector<const void*> roots;
    roots.reserve(kept.roots.size());
    // Each scene's pointer goes in ahead of its roots, so a root that changes scene is noticed
    // even when the overall root order stays the same: A, r1, r2, B, r3 becomes A, r1, B, r2, r3.
    for (engine::SceneRecord* scene : e->LoadedScenes()) {
        roots.push_back(scene);
        roots.insert(roots.end(), scene->roots.begin(), scene->roots.end());
    }
    // On the first call kept.engine is null while e is not, so a search always runs before the
    // kept answer is used.
    if (kept.engine != e || kept.stamp != engine::ChangeStamp::Now() || kept.roots != roots) {
        kept.found = engine::FindObjectsOfType<UITween>(false);
        kept.engine = e;
        kept.stamp = engine::ChangeStamp::Now();
        kept.roots = std::move(roots);
    }
    // Returned as a copy, so a nested by-name call that refills kept does not disturb a caller
    // still working on its own list.
    return kept.found;
}

void UITween::ShowTween(std::string_view tweenId)
{
    // The temporary vector lives until this call returns, which is long enough for the span made
    // from it.
    ShowTween(tweenId, FindAll(), false);
}
void UITween::HideTween(std::string_view tweenId)
{
    HideTween(tweenId, FindAll(), false);
}
void UITween::SetTweenShow(std::string_view tweenId)
{
    SetTweenShow(tweenId, FindAll(), false);
}
void UITween::SetTweenTarget(std::string_view tweenId)
{
    SetTweenTarget(tweenId, FindAll(), false);
}
void UITween::SetTweenHide(std::string_view tweenId)
{
    SetTweenHide(tweenId, FindAll(), false);
}
bool UITween::GetIsTweening(std::string_view tweenId)
{
    return GetIsTweening(tweenId, FindAll(), false);
}

void UITween::ShowTween(std::string_view tweenId, std::span<UITween* const> list, bool ignoreName)
{
    ForEachMatching(tweenId, list, ignoreName, [](UITween* item) { item->Show(); });
}

void UITween::HideTween(std::string_view tweenId, std::span<UITween* const> list, bool ignoreName)
{
    ForEachMatching(tweenId, list, ignoreName, [](UITween* item) { item->Hide(); });
}

void UITween::SetTweenShow(std::string_view tweenId, std::span<UITween* const> list, bool ignoreName)
{
    ForEachMatching(tweenId, list, ignoreName, [](UITween* item) { item->SetShow(); });
}

void UITween::SetTweenTarget(std::string_view tweenId, std::span<UITween* const> list, bool ignoreName)
{
    ForEachMatching(tweenId, list, ignoreName, [](UITween* item) { item->SetTarget(); });
}

void UITween::SetTweenHide(std::string_view tweenId, std::span<UITween* const> list, bool ignoreName)
{
    ForEachMatching(tweenId, list, ignoreName, [](UITween* item) { item->SetHide(); });
}

bool UITween::GetIsTweening(std::string_view tweenId, std::span<UITween* const> list, bool ignoreName)
{
    bool tweening = false;
    // The walk has no early exit; the or keeps a true found earlier when later matches are idle.
    // With no match the result is false.
    ForEachMatching(tweenId, list, ignoreName, [&tweening](UITween* item) { tweening = tweening || item->isTweening; });
    return tweening;
}
