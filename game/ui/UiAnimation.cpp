/*
 * Steps through a list of sprites from Update, which gathers frame time in fDelta and hands the
 * next index to Play. Play alone decides what that index means: show a frame and run its
 * callbacks, begin another pass, or stop. _loop holds the repeats still left and is refilled from
 * loop when they run out. doPlay gates both Update and Play, so the starting methods set it before
 * they call Play.
 */
#include "game/ui/UiAnimation.h"

#include <algorithm>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UiFrameTime.h"

using engine::Image;

void UiAnimation::Reflect(engine::TypeBuilder<UiAnimation>& t)
{
    t.Field("movieName", &UiAnimation::movieName)
        .Field("lSprites", &UiAnimation::lSprites)
        .Field("fSep", &UiAnimation::fSep)
        .Field("aotoPlay", &UiAnimation::aotoPlay)
        .Field("loop", &UiAnimation::loop)
        .Field("_loop", &UiAnimation::_loop)
        .Field("doPlay", &UiAnimation::doPlay)
        .Field("oldTimeScale", &UiAnimation::oldTimeScale)
        .Field("_particleSystem", &UiAnimation::_particleSystem)
        .Field("hideWhenStop", &UiAnimation::hideWhenStop)
        .Field("shower", &UiAnimation::shower)
        .Field("curFrame", &UiAnimation::curFrame)
        .Field("fDelta", &UiAnimation::fDelta)
        .Method("StartPlay", &UiAnimation::StartPlay)
        .Method("Play", &UiAnimation::Play)
        .Method("StopPlay", &UiAnimation::StopPlay)
        .Method("Puase", &UiAnimation::Puase)
        .Method("SortSprite", &UiAnimation::SortSprite);
}

engine::Routine UiAnimation::CoroutineUtil::WaitForRealSeconds(float time)
{
    // A double keeps short waits accurate late in a long run: around 100000 seconds a float can
    // only step by about 0.008.
    const double start = engine::Time::RealtimeSinceStartupAsDouble();
    while (engine::Time::RealtimeSinceStartupAsDouble() < start + time) co_await engine::NextFrame{};
}

float UiAnimation::showerWidth() const
{
    Image* image = shower.Get();
    engine::RectTransform* rect = image ? image->GetRectTransform() : nullptr;
    return rect ? rect->GetRect().width : 0.0f;
}

float UiAnimation::showerHeight() const
{
    Image* image = shower.Get();
    engine::RectTransform* rect = image ? image->GetRectTransform() : nullptr;
    return rect ? rect->GetRect().height : 0.0f;
}

void UiAnimation::SetShowerOn(bool on)
{
    if (Image* image = shower.Get()) image->SetEnabled(on);
}

void UiAnimation::StartPlay()
{
    doPlay = true;
    SetShowerOn(true);
    Play(curFrame);
}

void UiAnimation::Play(int iFrame)
{
    // _loop counts repeats after the current pass. With 3 sprites and _loop at 1, index 3 lowers
    // it to 0 and restarts at frame 0; the next time index 3 comes up, _loop is refilled from loop
    // and playback stops.
    if (iFrame >= FrameCount()) {
        if (_loop >= 1) {
            --_loop;
            iFrame = 0;
        } else {
            _loop = loop;
            StopPlay();
        }
    }
    if (!doPlay) return;
    curFrame = iFrame;
    if (iFrame < 0 || iFrame >= FrameCount()) return;  // no sprites: nothing to show on this pass
    if (Image* image = shower.Get()) {
        image->SetSprite(lSprites[static_cast<size_t>(iFrame)]);
        image->SetNativeSize();
    }
    auto found = dMovieEvents.find(iFrame);
    if (found == dMovieEvents.end()) return;
    // A callback may register or unregister others: run the list as it stood.
    const std::vector<delegateMovieEvent> callbacks = found->second;
    for (const auto& callback : callbacks) callback();
}

void UiAnimation::PlayOnce(UiCallback backAction, bool finishShow)
{
    // Stored before Play(0), because with no sprites and no repeats left that call stops at once
    // and runs the callback.
    finishAction = std::move(backAction);
    hideWhenStop = !finishShow;
    doPlay = true;
    curFrame = 0;
    SetShowerOn(true);
    Play(0);
}

void UiAnimation::PlayOnce(bool autoDestory)
{
    loop = 1;
    doPlay = true;
    SetShowerOn(true);
    Play(0);
    if (!autoDestory) return;
    engine::Ref<engine::GameObject> owner(GetGameObject());
    // 20 sprites at the default fSep of 0.05 give a delay of 1 second. The count is read now, so
    // later changes to lSprites do not move it.
    engine::Tweens::DelayedCall(
        static_cast<float>(FrameCount()) * fSep,
        [owner] {
            if (engine::GameObject* go = owner.Get()) engine::Destroy(go);
        },
        true)
        .SetTarget(this);
}

void UiAnimation::PlayOnce()
{
    PlayOnce(true);
}

void UiAnimation::StopPlay()
{
    // Cleared before finishAction runs, so this method does not switch off playback that the
    // callback starts again.
    doPlay = false;
    if (hideWhenStop) SetShowerOn(false);
    // A copy: the callback may replace finishAction while it runs.
    UiCallback action = finishAction;
    action();
}

void UiAnimation::Puase()
{
    doPlay = false;
}

void UiAnimation::RegistMovieEvent(int frame, delegateMovieEvent delEvent)
{
    // A frame outside the sequence is accepted, but Play returns before it looks such a frame up.
    dMovieEvents[frame].push_back(std::move(delEvent));
}

void UiAnimation::UnregistMovieEvent(int frame, const delegateMovieEvent& delEvent)
{
    auto found = dMovieEvents.find(frame);
    if (found == dMovieEvents.end()) return;
    auto& list = found->second;
    // Matching is by identity: the caller must keep the callback it registered, as wrapping the
    // same function again gives one that is not found here.
    auto it = std::find(list.begin(), list.end(), delEvent);
    if (it != list.end()) list.erase(it);
}

void UiAnimation::SortSprite()
{
    // Null sprites compare as an empty name and so move to the front; the stable sort keeps
    // sprites of equal name in their present order.
    std::stable_sort(lSprites.begin(), lSprites.end(), [](const auto& a, const auto& b) {
        const std::string_view nameA = a ? std::string_view(a->name) : std::string_view();
        const std::string_view nameB = b ? std::string_view(b->name) : std::string_view();
        return nameA < nameB;
    });
}

engine::RoutineHandle UiAnimation::InvokeRealTime(std::string functionName, float delay)
{
    return StartCoroutine(InvokeRealTimeRoutine(std::move(functionName), delay));
}

// The name is taken by value so that the coroutine owns it across its waits; a reference could
// outlive the caller's string.
engine::Routine UiAnimation::InvokeRealTimeRoutine(std::string functionName, float delay)
{
    float elapsed = 0.0f;
    while (elapsed < delay) {
        // The current frame's time counts before the first wait: a delay of 0.05 with 0.02 second
        // frames waits three frames, reaching 0.06.
        elapsed += engine::Time::UnscaledDeltaTime();
        co_await engine::NextFrame{};
    }
    SendMessage(functionName, engine::SendMessageOptions::RequireReceiver);
}

void UiAnimation::Awake()
{
    if (!shower) shower = GetComponent<Image>();
    // Overwrites any value _loop was given before, although that field is reflected too.
    _loop = loop;
    if (movieName.empty()) movieName = "movieName";
}

void UiAnimation::Start()
{
    if (aotoPlay) StartPlay();
}

void UiAnimation::Update()
{
    if (!doPlay) return;
    fDelta += game::FreezeAwareDeltaTime();
    if (fDelta > fSep) {
        // The surplus is dropped rather than carried over. With fSep at 0.05 and 0.02 second
        // frames, the sum passes the limit at 0.06, so a sprite changes every third frame.
        fDelta = 0.0f;
        ++curFrame;
        Play(curFrame);
    }
}
