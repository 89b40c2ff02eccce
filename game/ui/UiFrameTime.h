#pragma once

namespace game {

/// The frame time of the animations that keep running while the game is frozen: the scaled frame
/// time while TimeManager::scale() is not 0, the unscaled one while it is 0. Creates the time manager
/// when missing (as reading its scale does).
float FreezeAwareDeltaTime();

}  // namespace game
