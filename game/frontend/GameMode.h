#pragma once

/// The play modes: the career levels, and the free ride with its fuel gauge.
enum class GameMode { Normal = 0, Treasure_hunt = 1 };
