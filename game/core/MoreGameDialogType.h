#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

/// How the exit dialog's more-games button shows the maker's games.
enum class MoreGameDialogType : int32_t { TapSperatorMoreGame = 0, SplashMoreGameList = 1 };

/// Name and value of every MoreGameDialogType, for registration.
std::vector<std::pair<std::string, int64_t>> MoreGameDialogTypeValues();
