/*
 * Counts a label up or down to a new number in a coroutine. FreshFlag is the gate: FreashCoins
 * closes it when a count starts, and the end of the count or OnDisable opens it again. `money`
 * holds the target, not the number currently displayed. A separate update routine starts and stops
 * with the component.
 */
#include "game/ui/NumberShowWithAnim.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/ui/UiFrameTime.h"
#include "game/ui/UiText.h"

void NumberShowWithAnim::Reflect(engine::TypeBuilder<NumberShowWithAnim>& t)
{
    t.Field("text", &NumberShowWithAnim::text)
        .Field("money", &NumberShowWithAnim::money)
        .Field("firstEnter", &NumberShowWithAnim::firstEnter)
        .Field("FreshFlag", &NumberShowWithAnim::FreshFlag)
        .Method("FreashCoins", &NumberShowWithAnim::FreashCoins)
        .Method("StartUpdate", &NumberShowWithAnim::StartUpdate)
        .Method("StopUpdate", &NumberShowWithAnim::StopUpdate);
}

engine::Routine NumberShowWithAnim::CoroutineUtil::WaitForRealSeconds(float time)
{
    const double start = engine::Time::RealtimeSinceStartupAsDouble();
    while (engine::Time::RealtimeSinceStartupAsDouble() < start + time) co_await engine::NextFrame{};
}

void NumberShowWithAnim::FreashCoins(int targetNumber)
{
    // The number of a rejected call is not stored, so the caller has to pass it again after the
    // count.
    if (!FreshFlag) return;
    engine::Text* label = text.Get();
    if (firstEnter) {
        if (label) label->SetText(game::IntText(targetNumber));
        firstEnter = false;
        money = targetNumber;
        return;
    }
    if (targetNumber == money) return;
    const int previous = money;
    // Stored before the count begins, so OnDisable can write the final number if the count is cut
    // short.
    money = targetNumber;
    if (!IsActiveAndEnabled()) {
        // A routine cannot run here; counting later would show a stale number meanwhile.
        if (label) label->SetText(game::IntText(targetNumber));
        return;
    }
    int shown = previous;
    // The count starts from the number read off the label; if none can be read, it starts from the
    // previous target.
    if (label && !game::TrailingInt(label->GetText(), shown)) shown = previous;
    FreshFlag = false;
    engine::Ref<NumberShowWithAnim> self(this);
    countRoutine_ = StartCoroutine(DoAnim(text, shown, targetNumber, 1.0f, [self] {
        if (NumberShowWithAnim* me = self.Get()) me->FreshFlag = true;
    }));
    engine::AudioManager::PlaySound("GetReward", 1.0f);
}

void NumberShowWithAnim::StartUpdate()
{
    // Stopping first keeps repeated calls from running two update routines side by side.
    StopUpdate();
    if (!GetGameObject()->ActiveInHierarchy()) return;
    updateRoutine_ = StartCoroutine(DoUpdate());
}

void NumberShowWithAnim::StopUpdate()
{
    if (updateRoutine_) StopCoroutine(updateRoutine_);
    updateRoutine_ = engine::RoutineHandle();
}

engine::Routine NumberShowWithAnim::DoUpdate()
{
    co_await engine::NextFrame{};
}

engine::Routine NumberShowWithAnim::DoAnim(engine::Ref<engine::Text> numberText, int from, int to, float time,
                                           UiCallback callback)
{
    if (time > 0.0f) {
        float elapsed = 0.0f;
        while (elapsed <= time) {
            elapsed += game::FreezeAwareDeltaTime();
            // From 100 to 200 over 1 second, an elapsed 0.25 gives 125. The subtraction is done in
            // double, so widely separated int values do not overflow.
            const double value = from + (static_cast<double>(to) - from) * elapsed / time;
            if (engine::Text* label = numberText.Get()) label->SetText(game::IntText(static_cast<long long>(value)));
            co_await engine::NextFrame{};
        }
    }
    // The last pass of the loop can end beyond `time`, so the exact target is written here.
    if (engine::Text* label = numberText.Get()) label->SetText(game::IntText(to));
    callback();
}

void NumberShowWithAnim::OnEnable()
{
    StartUpdate();
}

void NumberShowWithAnim::OnDisable()
{
    StopUpdate();
    // A closed gate means a count is unfinished. Its stopped routine never reaches the callback,
    // so the flag has to be restored here.
    if (!FreshFlag) {
        if (countRoutine_) StopCoroutine(countRoutine_);
        countRoutine_ = engine::RoutineHandle();
        if (engine::Text* label = text.Get()) label->SetText(game::IntText(money));
        FreshFlag = true;
    }
}
