/*
 * Pairs names with numbers by hand; keep them matching the enum.
 */
#include "game/core/MoreGameDialogType.h"

std::vector<std::pair<std::string, int64_t>> MoreGameDialogTypeValues()
{
    return {{"TapSperatorMoreGame", 0}, {"SplashMoreGameList", 1}};
}
