/*
 * Flashes the screen black and runs queued callbacks halfway through. Start publishes its tween in
 * the static blackanim, PlayBlack finds the live screen through that reference, and PlayBlackStart
 * schedules the two later steps by name.
 */
#include "game/core/BlackScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "game/ui/UITween.h"

engine::Ref<UITween> BlackScreen::blackanim;

void BlackScreen::Reflect(engine::TypeBuilder<BlackScreen>& t)
{
    t.Field("blackimage", &BlackScreen::blackimage)
        .Method("RunBlackEvent", &BlackScreen::RunBlackEvent)
        .Method("CloseblackAnim", &BlackScreen::CloseblackAnim);
}

void BlackScreen::Start()
{
    // The screen that started last becomes the target of PlayBlack.
    blackanim = GetGameObject()->GetComponent<UITween>();
    if (!blackimage.Get()) blackimage = GetGameObject()->GetComponent<engine::Image>();
}

void BlackScreen::PlayBlack(std::function<void()> blackevent, float time)
{
    UITween* tween = blackanim.Get();
    BlackScreen* screen = tween ? tween->GetGameObject()->GetComponent<BlackScreen>() : nullptr;
    if (!screen) {
        engine::Log::Warning("BlackScreen: no live black screen; running the callback at once");
        if (blackevent) blackevent();
        return;
    }
    screen->PlayBlackStart(std::move(blackevent), time);
}

void BlackScreen::PlayBlackStart(std::function<void()> blackevent, float time)
{
    // The queue belongs to the component, so a flash begun before an earlier one reaches mid-time
    // adds to the same queue, and one RunBlackEvent runs both callbacks.
    if (blackevent) playblackevent.push_back(std::move(blackevent));
    if (engine::Image* img = blackimage.Get()) img->SetEnabled(true);
    if (UITween* tween = GetGameObject()->GetComponent<UITween>()) {
        tween->showTime = time;
        tween->Show();
    }
    Invoke("CloseblackAnim", time);
    // With a time of 2, the callbacks are due at 1 s, under the black image, and the image goes
    // off at 2 s.
    Invoke("RunBlackEvent", time * 0.5f);
}

void BlackScreen::RunBlackEvent()
{
    std::vector<std::function<void()>> pending;
    // The swap empties the queue before any callback runs, so a callback that starts another flash
    // adds to the fresh queue instead of changing the vector being walked.
    pending.swap(playblackevent);
    for (auto& fn : pending) fn();
}

void BlackScreen::CloseblackAnim()
{
    if (engine::Image* img = blackimage.Get()) img->SetEnabled(false);
}
