/*
 * Runs a table of calls as death tests, naming the current case in any failure.
 */
#include "tests/support/DeathCases.h"

#include <gtest/gtest.h>

namespace testing_support {

void ExpectDeaths(std::span<const DeathCase> cases)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const DeathCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DEATH(c.call(), c.expected);
    }
}

}  // namespace testing_support
