/*
 * Feeds deliberately wrong arguments to the game's static entry points for time, notifications and
 * run-once marks, and expects each call to end the process. Every table row joins a label, a call
 * without captures or set-up, and the text its abort message must contain. The whole table goes to
 * ExpectDeaths in one call, so a new precondition needs only a new row.
 */
#include <gtest/gtest.h>

#include "engine/core/Assert.h"
#include "game/core/NotificationCenter.h"
#include "game/core/RunOnceFlags.h"
#include "game/core/TimeManager.h"
#include "tests/support/DeathCases.h"
#include "tests/support/EngineFixture.h"

namespace {

class PreconditionsTest : public testing_support::EngineTest {};

class Probe : public engine::Behaviour {};

// Wrong calls at the game's public doors abort with where and why, as the engine's do.
TEST_F(PreconditionsTest, WrongCallsAtTheGamesDoorsAbortWithWhereAndWhy)
{
    // Nothing would abort in a build without checked assertions, so the expected deaths could not
    // happen there.
    if (!ENGINE_ASSERTS_CHECKED) GTEST_SKIP() << "assertions are compiled out in this build";
    const testing_support::DeathCase cases[] = {
        {"freeze without a holder", [] { TimeManager::FreezeTime(nullptr); }, "a freeze lock needs a holder"},
        {"unfreeze without a holder", [] { TimeManager::UnFreezeTime(nullptr); }, "UnFreezeTime needs the holder"},
        {"observer missing", [] { NotificationCenter::DefaultCenter()->AddObserver(nullptr, "MissionComplete"); },
         "AddObserver needs an observer"},
        {"removing no observer",
         [] { NotificationCenter::DefaultCenter()->RemoveObserver(nullptr, "MissionComplete"); },
         "RemoveObserver needs an observer"},
        {"run-once mark without a name", [] { RunOnceFlags::TryClaim(""); }, "a run-once mark needs a name"},
        {"run-once singleton without a name",
         [] {
             // Probe adds nothing to Behaviour and only gives the Ref a type.
             engine::Ref<Probe> instance;
             RunOnceFlags::FindOrCreateOnce(instance, "");
         },
         "a once-per-run singleton needs its object name"},
    };
    testing_support::ExpectDeaths(cases);
}

}  // namespace
