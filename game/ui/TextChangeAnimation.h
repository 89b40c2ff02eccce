#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/ui/UiCallback.h"

namespace engine {
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

/// Counts a number text to a target, over a fixed time (time mode) or with a step that grows every
/// frame (speed mode), shows an optional prefix before the number, plays a sound group while counting
/// and runs its end callbacks once when the count ends. Requests during a count move the target and
/// restart the clock from the number the count began at.
class TextChangeAnimation : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<TextChangeAnimation>& t);

    /// Asks for a count to `num`; `eve` joins the end callbacks. A new count takes `time` as changeTime
    /// when it is above 0. `isspeed` is not used: isSpeedIncrease chooses the mode. A request for the
    /// number shown does nothing (its callback is neither added nor run).
    void ChangeNum(int num, UiCallback eve, bool isspeed, float time);
    /// Stores `prefix`, then ChangeNum(num, eve, false, time).
    void ChangeNum(std::string prefix, int num, UiCallback eve, bool isspeed, float time);
    /// The integer the text shows (the number after any prefix; 0 when there is none). Takes the text
    /// on the same object when `text` is unset.
    int GetNume();
    /// targetNum - startNum.
    float GetTargetNum() const;
    /// Ends the count: runs the end callbacks, then clears them and every count state (the prefix
    /// too) and stops the counting sound. A count asked for from an end callback is wiped with it.
    void ResetData();
    /// ChangeNum(1000, none, false, -1).
    void TestChange();

    /// Takes the text on the same object when none is set.
    void Awake() override;
    /// Advances a running count by one frame.
    void Update() override;

    // Fields, in declaration order.
    engine::Ref<engine::Text> text;
    float changeTime = 1.0f;
    float speed = 1.0f;
    bool ignoreTimeScale = true;
    bool isSpeedIncrease = false;
    std::string soundName;
    std::vector<UiCallback> EndEvent;
    bool isStartChange = false;
    int targetNum = 0;
    int currentNum = 0;
    int startNum = 0;
    bool upChange = false;
    bool downChange = false;
    float addNum = 0.0f;
    std::string prefix;
    bool isEnd = false;
    float nowTime = 0.0f;

private:
    float Clock() const;
    void Show(int number);
};
