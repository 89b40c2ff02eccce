#pragma once
#include <functional>
#include <span>

namespace testing_support {

/// A call that must abort, and what it must say on standard error (a regular expression).
struct DeathCase {
    const char* name;
    std::function<void()> call;
    const char* expected;
};

/// Runs each case as a death test (thread-safe style, since the engine may have threads running).
void ExpectDeaths(std::span<const DeathCase> cases);

}  // namespace testing_support
