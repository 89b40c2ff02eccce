#pragma once
#include <string>

// Starting the game straight into a level (game_app --level N | free) and reporting how it went.
namespace level_launch {

/// What `--level` asked for: a career level number, or free ride.
struct Choice {
    bool free = false;
    int level = 0;
};

/// Reads the `--level` value ("free" or a level number of the game data). On a refusal returns false
/// and fills `error` with a readable message. Needs the game data loaded.
bool Prepare(const std::string& value, Choice& out, std::string& error);

/// Sets the game mode and the user record's current level for the choice; then "ingame" may load.
void Apply(const Choice& choice);

/// One line: scene, level, state, won, stars, coins (coins earned since Apply); for free ride also
/// whether the car left through the exit zone.
std::string Outcome(const Choice& choice);

/// One line for a run without `--level` (the career): scene, the current level, the coin balance and
/// the stars earned over all levels and the paints owned over all cars, all as stored, so a second run
/// over the same data shows them kept.
std::string ProgressOutcome();

}  // namespace level_launch
