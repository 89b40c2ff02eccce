/*
 * ChangeNum sets a target and marks the count as running, and Update moves currentNum towards it
 * and shows each step, until ResetData runs the callbacks and clears the state. The count is
 * either timed, spread over changeTime, or accelerating, driven by speed, as isSpeedIncrease
 * decides.
 */
#include "game/ui/TextChangeAnimation.h"

#include <cmath>

#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/ui/UiText.h"

void TextChangeAnimation::Reflect(engine::TypeBuilder<TextChangeAnimation>& t)
{
    t.Field("text", &TextChangeAnimation::text)
        .Field("changeTime", &TextChangeAnimation::changeTime)
        .Field("speed", &TextChangeAnimation::speed)
        .Field("ignoreTimeScale", &TextChangeAnimation::ignoreTimeScale)
        .Field("isSpeedIncrease", &TextChangeAnimation::isSpeedIncrease)
        .Field("soundName", &TextChangeAnimation::soundName)
        .Field("isStartChange", &TextChangeAnimation::isStartChange)
        .Field("targetNum", &TextChangeAnimation::targetNum)
        .Field("currentNum", &TextChangeAnimation::currentNum)
        .Field("startNum", &TextChangeAnimation::startNum)
        .Field("upChange", &TextChangeAnimation::upChange)
        .Field("downChange", &TextChangeAnimation::downChange)
        .Field("addNum", &TextChangeAnimation::addNum)
        .Field("prefix", &TextChangeAnimation::prefix)
        .Field("isEnd", &TextChangeAnimation::isEnd)
        .Field("nowTime", &TextChangeAnimation::nowTime)
        .Method("ResetData", &TextChangeAnimation::ResetData)
        .Method("TestChange", &TextChangeAnimation::TestChange);
}

// ChangeNum stores its start time from this clock and Update compares against it, so
// ignoreTimeScale should not change during a count.
float TextChangeAnimation::Clock() const
{
    return ignoreTimeScale ? engine::Time::UnscaledTime() : engine::Time::GetTime();
}

void TextChangeAnimation::Show(int number)
{
    if (engine::Text* label = text.Get()) label->SetText(prefix + game::IntText(number));
}

void TextChangeAnimation::ChangeNum(int num, UiCallback eve, bool isspeed, float time)
{
    (void)isspeed;
    // ResetData leaves currentNum at 0, so a new count takes its start from the number at the end
    // of the label.
    if (currentNum == 0) currentNum = GetNume();
    // Nothing to count: the callback is neither stored nor run.
    if (num == currentNum) return;
    // A callback that is already the only one stored is not added again, so repeating the same
    // request runs it once.
    if (eve && !(EndEvent.size() == 1 && EndEvent.front() == eve)) EndEvent.push_back(std::move(eve));
    if (currentNum < num)
        upChange = true;
    else
        downChange = true;
    nowTime = Clock();
    if (isStartChange) {
        targetNum = num;
        return;
    }
    // A time of 0 or less, such as the -1 from TestChange, keeps the current changeTime.
    if (time > 0.0f) changeTime = time;
    if (!soundName.empty()) engine::AudioManager::PlaySound(soundName, 1.0f);
    targetNum = num;
    startNum = currentNum;
    isStartChange = true;
}

void TextChangeAnimation::ChangeNum(std::string newPrefix, int num, UiCallback eve, bool isspeed, float time)
{
    (void)isspeed;
    prefix = std::move(newPrefix);
    ChangeNum(num, std::move(eve), false, time);
}

int TextChangeAnimation::GetNume()
{
    if (!text) text = GetComponent<engine::Text>();
    int value = 0;
    if (engine::Text* label = text.Get()) {
        if (!game::TrailingInt(label->GetText(), value)) value = 0;
    }
    return value;
}

// The distance is signed: counting from 100 down to 40 gives -60.
float TextChangeAnimation::GetTargetNum() const
{
    return static_cast<float>(targetNum - startNum);
}

void TextChangeAnimation::ResetData()
{
    // Run a copy: a callback may add callbacks, which the clearing below then drops.
    const std::vector<UiCallback> callbacks = EndEvent;
    // The callbacks run before the fields below are cleared, so they still see the count as
    // running.
    for (const auto& callback : callbacks) callback();
    EndEvent.clear();
    addNum = 0.0f;
    currentNum = 0;
    isEnd = false;
    upChange = false;
    downChange = false;
    isStartChange = false;
    prefix.clear();
    if (!soundName.empty()) engine::AudioManager::StopAllOfSound(soundName);
}

void TextChangeAnimation::TestChange()
{
    ChangeNum(1000, nullptr, false, -1.0f);
}

void TextChangeAnimation::Awake()
{
    if (!text) text = GetComponent<engine::Text>();
}

void TextChangeAnimation::Update()
{
    if (!isStartChange) return;
    if (!isSpeedIncrease) {
        // A count time of 0 or less ends the count at once rather than dividing by it.
        const double p = changeTime > 0.0f ? (static_cast<double>(Clock()) - nowTime) / changeTime : 1.0;
        // From 100 to 40 at half time this is 100 + trunc(-30) = 70. The difference is taken in
        // double because it may not fit an int.
        currentNum = startNum + static_cast<int>(std::trunc(p * (static_cast<double>(targetNum) - startNum)));
        if (p >= 1.0) {
            currentNum = targetNum;
            isEnd = true;
        }
        // The number has to be shown before ResetData, which clears the prefix.
        Show(currentNum);
        if (isEnd) ResetData();
        return;
    }
    const float dt = ignoreTimeScale ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
    // addNum is not reset between frames, so the steps grow: a speed of 8 and frames of 0.25 s
    // give steps of 2, 4 and 6, or 12 in total after three frames.
    addNum += speed * dt;
    const int step = static_cast<int>(addNum);
    if (upChange) {
        currentNum += step;
        // A step may overshoot, so the target itself is shown and the count ends there.
        if (currentNum >= targetNum) {
            Show(targetNum);
            ResetData();
        } else {
            Show(currentNum);
        }
    } else {
        currentNum -= step;
        if (currentNum <= targetNum) {
            Show(targetNum);
            ResetData();
        } else {
            Show(currentNum);
        }
    }
}
