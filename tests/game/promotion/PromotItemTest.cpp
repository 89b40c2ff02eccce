/*
 * Tests the banner that shows promoted games in turn: waiting until one is ready, rotating on real
 * time, obeying the promotion flag, and laying itself out from a preset. Games are put straight
 * into the manager's list, the banner picks one during its frames, and the card holds the game on
 * show. Frames are stepped by one second where intervals matter, so the number of steps reads as
 * seconds.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/CanvasScaler.h"
#include "game/core/TimeManager.h"
#include "game/promotion/PromotBanner.h"
#include "game/promotion/PromotSystemManagers.h"
#include "tests/support/EngineFixture.h"

using namespace PromotSystem;

namespace {

class PromotItemTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        manager = PromotSystemManagers::Instance();
        ASSERT_NE(manager, nullptr);
        Step();                                      // start-up done; without a service its requests fail
        manager->promotBannerResourceTypes.clear();  // every game counts as ready
        canvas = engine::GameObject::CreateWithTransform("Canvas", "RectTransform");
        scaler = canvas->AddComponent<engine::CanvasScaler>();
        engine::GameObject* go = Make("Banner", canvas);
        root = Make("Root", go);
        engine::GameObject* cardObject = Make("Card", root);
        card = cardObject->AddComponent<PromotDetailFillItem>();
        // The object is already active, so the root and the card are handed over before the next
        // Step runs the banner.
        banner = go->AddComponent<PromotBanner>();
        banner->itemRoot = root;
        banner->detailItem = card;
    }
    static engine::GameObject* Make(const std::string& name, engine::GameObject* parent)
    {
        engine::GameObject* go = engine::GameObject::CreateWithTransform(name, "RectTransform");
        go->GetTransform()->SetParent(parent->GetTransform(), false);
        return go;
    }
    // Replaces the whole list and empties the ready games, so none from an earlier call can still
    // be chosen. It also switches promotion on, which a test that wants it off must undo
    // afterwards. Each icon's resource id derives from the game's id, "a" giving "icon_a".
    void Promote(std::initializer_list<const char*> ids)
    {
        manager->promotFlag.enable_promote_other = true;
        manager->promotGames.clear();
        manager->promotBannerResourceReadyGames.clear();
        for (const char* id : ids) {
            auto game = std::make_shared<PromotGame>();
            game->game_id = id;
            game->name = std::string("Game ") + id;
            PromotResponseBodyResourceInfo icon;
            icon.resource_id = std::string("icon_") + id;
            icon.name = "icon.png";
            icon.url = "https://127.0.0.1:1/icon.png";
            game->resources.push_back(icon);
            manager->promotGames.push_back(game);
        }
    }
    // An empty string means the card holds no game.
    std::string Shown() const { return card->gameInfo ? card->gameInfo->game_id : std::string(); }

    PromotSystemManagers* manager = nullptr;
    engine::GameObject* canvas = nullptr;
    engine::CanvasScaler* scaler = nullptr;
    engine::GameObject* root = nullptr;
    PromotDetailFillItem* card = nullptr;
    PromotBanner* banner = nullptr;
};

TEST_F(PromotItemTest, IdleItemShowsAGameWithinThirtyFramesOfOneBecomingReady)
{
    Step(2);
    EXPECT_TRUE(banner->waitingToShow());
    EXPECT_FALSE(root->ActiveSelf());
    Promote({"a"});
    // The idle banner need not look for games in every frame, so the loop allows up to 30 frames
    // and stops at the first success.
    for (int i = 0; i < 30 && banner->waitingToShow(); ++i) Step();
    EXPECT_FALSE(banner->waitingToShow());
    EXPECT_TRUE(root->ActiveSelf());
    EXPECT_EQ(Shown(), "a");
}

TEST_F(PromotItemTest, RotatesOnRealTimeAlsoWhenTheGameIsFrozen)
{
    card->imageInfos.emplace_back();  // an icon slot, so every fill names a shown resource
    // With a value this large the display records stay in the manager's list through all rotations
    // and can be counted.
    manager->minSendEventOffsetTime = 1e9f;
    Promote({"a", "b"});
    Step();
    const size_t records = manager->currentDisplayedEventIds.size();
    EXPECT_EQ(records, 1u);
    const std::string first = Shown();
    ASSERT_FALSE(first.empty());
    // Game time stands still from here on, so the changes below can only come from real time.
    TimeManager::Set_scale(0.0f);
    std::vector<std::string> seen{first};
    for (int rotation = 0; rotation < 3; ++rotation) {
        // After 59 s the same game must still be shown, and 2 s later the other one. Each round
        // starts where the last one ended, so the timer has to restart with every change.
        Step(59, 1.0);
        EXPECT_EQ(Shown(), seen.back()) << "no change before the interval";
        Step(2, 1.0);
        EXPECT_NE(Shown(), seen.back()) << "two ready games alternate";
        seen.push_back(Shown());
        // The first display made one record, so after the first rotation there are 1 + 0 + 1 = 2.
        EXPECT_EQ(manager->currentDisplayedEventIds.size(), records + size_t(rotation) + 1) << "one record per change";
    }
    // The newest record names the icon of the game now on show, such as "icon_b" for "b".
    EXPECT_EQ(manager->currentDisplayedEventIds.back().resource_ids, std::vector<std::string>{"icon_" + Shown()});
    TimeManager::Set_scale(1.0f);
}

TEST_F(PromotItemTest, RotationCasesByIntervalAndPromotionFlag)
{
    struct Case {
        float interval;
        bool switchOff;
        bool shownAfter;
    };
    // With an interval of 60 the banner moves on to "b"; with 0 it never rotates and keeps "a";
    // with promotion off the rotation finds nothing to show and hides the root.
    const Case cases[] = {{60, false, true}, {0, false, true}, {60, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.interval) + (c.switchOff ? " off" : " on"));
        banner->updateBanenrTimeInterval = c.interval;
        Promote({"a"});
        // Shows "a" at once instead of waiting for the idle check in a later frame.
        banner->CheckInfoState();
        ASSERT_EQ(Shown(), "a");
        if (c.switchOff) manager->promotFlag.enable_promote_other = false;
        Promote({"b"});
        // Promote has just switched the flag on, so it is set again after that call; otherwise the
        // switched-off case would rotate to "b".
        manager->promotFlag.enable_promote_other = !c.switchOff;
        // 61 s is just long enough for one interval of 60.
        Step(61, 1.0);
        EXPECT_EQ(root->ActiveSelf(), c.shownAfter);
        // Without rotation the first game stays; a rotation shows the only ready one, or nothing.
        const std::string expected = c.switchOff ? "" : (c.interval > 0 ? "b" : "a");
        EXPECT_EQ(Shown(), expected);
    }
}

TEST_F(PromotItemTest, BannerLayoutFromThePresetOfTheOrientation)
{
    // The switch belongs to the class and not to the fixture, so the test turns it off again at
    // the end.
    PromotDebug::SetDebug(true);
    // The fraction is deliberate for the width check: 99.9 is cut to 99 first, and 0.6 * 99 =
    // 59.4, where the uncut width would give 59.94.
    scaler->referenceResolution = engine::Vector2(99.9f, 600);
    banner->bannerSizeLandscapePreset = {{PromotBannerType::Banner, 0.6f, 100}};
    // Both orientations share one preset, so the expected numbers hold whichever of them applies.
    banner->bannerSizePortraitPreset = banner->bannerSizeLandscapePreset;
    engine::RectTransform* rect = card->rectTransform();
    struct Case {
        PromotBannerType type;
        PromotBannerPosition position;
        bool laidOut;
        float anchorY, posY;
    };
    // The offset is half the height of 100, pointing inwards: -50 from the top anchor at 1, +50
    // from the bottom anchor at 0. The order of the rows matters, because SmartBanner has no
    // preset and must leave the bottom layout of the row before it untouched, although Top is
    // asked for.
    const Case cases[] = {
        {PromotBannerType::Banner, PromotBannerPosition::Top, true, 1, -50},
        {PromotBannerType::Banner, PromotBannerPosition::Botton, true, 0, 50},
        {PromotBannerType::SmartBanner, PromotBannerPosition::Top, false, 0, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type) * 10 + int(c.position));
        banner->SetToTargetLayout(c.type, c.position);
        EXPECT_NEAR(rect->GetRect().width, 59.4f, 1e-4) << "0.6 of the whole reference width";
        EXPECT_NEAR(rect->GetRect().height, 100, 1e-4);
        EXPECT_EQ(rect->GetAnchorMin().y, c.anchorY);
        EXPECT_EQ(rect->GetAnchorMax().y, c.anchorY);
        EXPECT_NEAR(rect->GetAnchoredPosition().y, c.posY, 1e-4);
    }
    EXPECT_TRUE(log.Contains("Not Such Type Banner:SmartBanner"));
    PromotDebug::SetDebug(false);
}

}  // namespace
