#pragma once
#include <optional>
#include <string>

/// The wall clock the reward cooldowns count on: seconds since the epoch, from the device's clock
/// (which tests set), so a wait survives relaunches and day and year changes alike.
class RewardClock {
public:
    /// Now, in seconds since the epoch, fractions included.
    static double Now();
    /// The stored decimal text as seconds, or nothing when it is not a finite number.
    static std::optional<double> Parse(const std::string& text);
    /// Seconds as decimal text, as they are stored.
    static std::string Format(double seconds);
    /// Seconds left of a wait ending at `endsAt`; 0 once over, and 0 when more than `waitTime`
    /// is left (the clock was set back or the stored end is damaged).
    static double Remaining(double endsAt, double waitTime);
};
