/*
 * Runs a callable that returns, throws a standard exception or throws something else through the
 * guard, and checks the result and the log. One table drives it: each row picks what is thrown and
 * the tail used for unknown exceptions, and names the single error line expected, if there is one.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

enum class Throws { Nothing, StdException, Other };

class GuardTest : public testing_support::EngineTest {};

TEST_F(GuardTest, ReportsWhatWasThrownAndWhetherTheCallFinished)
{
    struct Case {
        Throws throws;
        // The tail only matters when the thrown value has no text of its own; a standard exception
        // adds its what() instead. The default tail is a full stop.
        const char* unknownTail;  // null: the default
        bool finished;
        const char* line;  // null: nothing is logged
    };
    const Case cases[] = {
        {Throws::Nothing, nullptr, true, nullptr},
        {Throws::StdException, nullptr, false, "The hook failed: boom"},
        {Throws::StdException, ": unknown", false, "The hook failed: boom"},
        {Throws::Other, nullptr, false, "The hook failed."},
        {Throws::Other, ": unknown exception", false, "The hook failed: unknown exception"},
    };
    GameObject* owner = GameObject::Create("owner");
    for (const Case& c : cases) {
        log.Clear();
        // Counts how often the guard asks for the description, which costs a string each time.
        int describes = 0;
        auto describe = [&] {
            ++describes;
            return std::string("The hook failed");
        };
        auto fn = [&] {
            if (c.throws == Throws::StdException) throw std::runtime_error("boom");
            // An int is no std::exception, so there is no message to read from it.
            if (c.throws == Throws::Other) throw 7;
        };
        bool finished =
            c.unknownTail ? CallGuarded(describe, fn, owner, c.unknownTail) : CallGuarded(describe, fn, owner);
        EXPECT_EQ(finished, c.finished);
        // The description is only built for a failure.
        EXPECT_EQ(describes, c.finished ? 0 : 1);
        if (!c.line) {
            EXPECT_TRUE(log.Entries().empty());
            continue;
        }
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
        EXPECT_EQ(log.Entries()[0].message, c.line);
        // The log entry carries the name of the object passed as owner.
        EXPECT_EQ(log.Entries()[0].context, "owner");
    }
}

}  // namespace
