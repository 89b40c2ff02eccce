#pragma once
#include <string>

/// The stored cooldown of a reward button: free for `watchTimes` rewards, then waiting `waitTime`
/// seconds. Kept under keyWord + "CanWatch", "LastReTime" and "CanWatchTimes".
class RewardCooldown {
public:
    RewardCooldown(std::string keyWord, int watchTimes, double waitTime);

    /// Reads the stored state: whether it waits, and until when.
    void Load();
    /// Records one reward: stores the end of a wait from now and counts the reward; the count
    /// reaching watchTimes starts the wait.
    void Record();
    /// Seconds left of the wait (0 when free); a wait that has run out ends and is stored as free.
    double Tick();

    bool Waiting() const { return wait; }
    double LastTime() const { return lastTime; }
    /// The remaining seconds as "mm:ss".
    static std::string Countdown(double seconds);

private:
    std::string key;
    int watchTimes;
    double waitTime;
    bool wait = false;
    double lastTime = 0.0;
};
