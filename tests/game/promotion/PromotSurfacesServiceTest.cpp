/*
 * Runs the splash list and the more-games window from the game's own templates against a local
 * promotion service, up to the point where cards show downloaded pictures. Both surfaces depend on
 * the same manager: it fetches the game list, hands games to the scroll lists and collects a
 * record for filled cards. Downloads finish over several frames, so each stage is polled with
 * StepUntil before the next one starts.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/promotion/PromotCache.h"
#include "game/promotion/PromotMoreGamesList.h"
#include "game/promotion/PromotMoregames.h"
#include "game/promotion/PromotSystemManagers.h"
#include "tests/game/promotion/PromotionServiceFixture.h"

using namespace PromotSystem;

namespace {

/// The game's own templates against the local service.
class PromotSurfacesServiceTest : public testing_support::PromotionServiceTest {
protected:
    std::string ContentDir() const override { return std::string(GAME_SOURCE_DIR) + "/content"; }
    void SetUp() override
    {
        // The base fixture is set up before the cache is reset, and TearDown goes the other way
        // round, so both resets happen while the base fixture is still up.
        PromotionServiceTest::SetUp();
        PromotCache::ResetForTesting();
    }
    void TearDown() override
    {
        PromotCache::ResetForTesting();
        PromotionServiceTest::TearDown();
    }
    // True once the first `count` cards each hold a game and a loaded sprite. It checks the pool's
    // size first, so it can be polled while the list is still filling.
    static bool HasPictures(const PromotScrollList* list, size_t count)
    {
        if (list->items.size() < count) return false;
        for (size_t i = 0; i < count; ++i) {
            const PromotDetailFillItem* card = list->items[i].Get();
            if (!card || !card->gameInfo || card->imageInfos.empty() || !card->imageInfos[0].image ||
                !card->imageInfos[0].image->GetSprite())
                return false;
        }
        return true;
    }
};

TEST_F(PromotSurfacesServiceTest, SplashListAndMoreGamesWindowFillFromTheService)
{
    PromotSystemManagers* manager = PromotSystemManagers::Instance();
    ASSERT_NE(manager, nullptr);
    PromotMoreGamesList* splash = PromotMoreGamesList::Instance();
    ASSERT_NE(splash, nullptr);
    splash->InitWithCheckTimeout();
    ASSERT_TRUE(StepUntil([&] { return splash->readyToShow(); }));

    int shown = 0;
    splash->ShowAndCheckAfterTimeout([&] { ++shown; }, nullptr);
    Step(2);
    EXPECT_TRUE(splash->InShowingPromotMoregameList());
    auto* splashGames = splash->GetGameObject()->GetComponentInChildren<PromotScrollList>();
    ASSERT_NE(splashGames, nullptr);
    ASSERT_TRUE(StepUntil([&] { return HasPictures(splashGames, 3); })) << "three promoted games with their icons";
    splash->OnClickClose();
    // Read after the close, so a second call made by closing would be counted too.
    EXPECT_EQ(shown, 1);

    ASSERT_TRUE(manager->OpenPromotMoreGames(false));
    PromotMoregames* window = manager->currentPromotMoregames.Get();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->taps.size(), 2u);
    PromotScrollList* hot = window->taps[0].scrollList.Get();
    PromotScrollList* more = window->taps[1].scrollList.Get();
    ASSERT_TRUE(StepUntil([&] { return HasPictures(hot, 3); }));

    window->OnTapClick(window->taps[1].tapButton.Get());
    ASSERT_TRUE(StepUntil([&] { return !more->infos.empty(); })) << "the first page of the other games";
    // The size is kept before asking for more, since the next page is added to the same list.
    const size_t firstPage = more->infos.size();
    more->LoadNextPage();
    ASSERT_TRUE(StepUntil([&] { return more->hasLoadAllContent; }));
    EXPECT_GT(more->infos.size(), firstPage);
    std::vector<std::string> ids;
    for (const auto& game : more->infos) ids.push_back(game->game_id);
    // Sorting puts equal ids side by side, which is what adjacent_find needs to detect a game that
    // came in both pages.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "no game shown twice";
    EXPECT_TRUE(StepUntil([&] { return HasPictures(more, more->infos.size()); }));
    EXPECT_FALSE(manager->currentDisplayedEventIds.empty()) << "filled cards were counted";
}

}  // namespace
