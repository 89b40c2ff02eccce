#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ui/UiCallback.h"

namespace engine {
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

/// Shows a number and counts to each new one over one second with the reward sound. The base of the
/// coin displays, which override the enable and disable hooks (calling these versions) and DoUpdate,
/// and feed FreashCoins the balance as often as they like: calls made while a count runs are ignored.
/// The count runs on the scaled frame time, and on the unscaled one while the game is frozen.
class NumberShowWithAnim : public engine::Behaviour {
public:
    /// Routines that wait on real time.
    struct CoroutineUtil {
        /// Waits until `time` seconds of real time have passed since its first step.
        static engine::Routine WaitForRealSeconds(float time);
    };

    static void Reflect(engine::TypeBuilder<NumberShowWithAnim>& t);

    /// Shows `targetNumber`: the first call writes it at once (no count, no sound); later calls count
    /// from the number shown to a new value over one second and play "GetReward"; an equal number and
    /// calls during a count do nothing. On an inactive object the number is written at once.
    void FreashCoins(int targetNumber);
    /// Starts the update routine DoUpdate (the most derived one), stopping one started before.
    void StartUpdate();
    /// Stops the update routine that StartUpdate started.
    void StopUpdate();
    /// The update routine: this version waits one frame and ends; displays loop in theirs.
    virtual engine::Routine DoUpdate();
    /// The count: each frame shows from + (to - from) x elapsed / time (truncated) until elapsed passes
    /// `time`, then shows `to` exactly and runs `callback`. A time of 0 or less shows `to` at once.
    /// The one count-up of the game's number displays (the reward pay-outs count with it too).
    static engine::Routine DoAnim(engine::Ref<engine::Text> numberText, int from, int to, float time,
                                  UiCallback callback);

    /// StartUpdate.
    void OnEnable() override;
    /// StopUpdate. A count cut short by the disable shows its target and the display takes refreshes
    /// again (otherwise it would never count again).
    void OnDisable() override;

    // Fields, in declaration order.
    engine::Ref<engine::Text> text;
    int money = 0;
    bool firstEnter = true;
    bool FreshFlag = true;

private:
    engine::RoutineHandle updateRoutine_;
    engine::RoutineHandle countRoutine_;
};
