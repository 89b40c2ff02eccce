/*
 * Covers two house-ad pieces: the interstitial panel with the button that opens it, and the
 * retired banner component. The panel test follows one panel through a button press, a direct
 * Show, repeated closes and finally its destruction, so its steps build on each other. The banner
 * test checks that the object switches itself off, then tries the request address and the reply
 * parser on their own.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/LocalExternalApps.h"
#include "engine/scene/Resources.h"
#include "engine/ui/PointerEventData.h"
#include "game/services/ads/InterstitalHouseAdPanel.h"
#include "game/services/ads/InterstitalHouseAdPanelButton.h"
#include "game/services/ads/SDKManager.h"
#include "game/services/ads/houseadnew.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace {

class HouseAdPanelsTest : public services_test::ServicesTest {
protected:
    std::string ContentDir() const override { return std::string(GAME_SOURCE_DIR) + "/content"; }
    // Creates the panel from its shipped template and steps once so that it can start and hide
    // itself. Returns null when the template cannot be instantiated or lacks the component, so
    // callers assert on it.
    InterstitalHouseAdPanel* Panel()
    {
        engine::GameObject* go = engine::Resources::Instantiate("InterstitalHouseAdPanel");
        Step();
        return go ? go->GetComponent<InterstitalHouseAdPanel>() : nullptr;
    }
    std::vector<std::string> Opened()
    {
        // The cast is to a reference, so a different platform implementation would throw here and
        // not give an empty list.
        return dynamic_cast<engine::LocalExternalApps&>(engine::PlatformServices::Current()->GetApps()).OpenedUrls();
    }
    bool RootShown(InterstitalHouseAdPanel* panel) { return panel->itemRoot->ActiveSelf(); }
};

TEST_F(HouseAdPanelsTest, WithNoGameToAdvertiseThePanelHandsOverOrShowsItsNoReadyContent)
{
    InterstitalHouseAdPanel* panel = Panel();
    ASSERT_TRUE(panel);
    EXPECT_FALSE(RootShown(panel)) << "hidden when it starts";
    // Set before the press, because the button falls back to this page when there is no promotion
    // game to offer.
    SDKManager::Instance()->Publisher().publisherMarkDetailUrl = "https://publisher.example/page";

    engine::GameObject* buttonObject = engine::GameObject::Create("HouseAdButton");
    auto* button = buttonObject->AddComponent<InterstitalHouseAdPanelButton>();
    button->analyticsKeyWord = "menu";
    engine::PointerEventData up;
    // The handler is called directly, so no canvas, hit test or input script takes part.
    button->OnPointerUp(up);
    EXPECT_FALSE(RootShown(panel)) << "the default button hands over to the more-games offer";
    EXPECT_EQ(Opened(), std::vector<std::string>{"https://publisher.example/page"})
        << "no promotion game list: the publisher page";
    EXPECT_EQ(Store().GetInt("menu tap times {0}"), 1);

    int closes = 0;
    InterstitalHouseAdPanel::Show(
        "", [&] { ++closes; }, false, false);
    EXPECT_EQ(panel->analyticsKeyWord, "menu") << "an empty keyword keeps the panel's own";
    EXPECT_TRUE(RootShown(panel));
    // With no game to advertise, the panel swaps its play content for the "NoGame" branch.
    EXPECT_FALSE(panel->GetGameObject()->GetTransform()->Find("Root/Play")->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(panel->GetGameObject()->GetTransform()->Find("Root/NoGame")->GetGameObject()->ActiveSelf());
    // Events are not sent at once, so time has to pass before the list of sent events is read.
    Run(12.0);
    const std::vector<std::string> sent = Sent();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "HouseAdNewsPanel_menuready:FalseGameLink:_Clicked"), 2)
        << "both openings send the show event";
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "menu_tap_times_1"), 1);
    panel->OnClickNewGame();
    EXPECT_TRUE(log.Contains("New Game Panel Game Link : is empty"));
    // Closed twice with the same callback: each close runs it, so a callback given to Show must
    // cope with being called more than once.
    panel->CloseNewGamesPanel();
    panel->CloseNewGamesPanel();
    EXPECT_EQ(closes, 2) << "the callback stays for a later close";
    EXPECT_FALSE(RootShown(panel));

    engine::Destroy(panel->GetGameObject());
    // The step lets the destruction finish. After that, Show finds no panel and only logs, and a
    // null callback is accepted as well.
    Step();
    InterstitalHouseAdPanel::Show("x", nullptr, false, false);
    EXPECT_TRUE(log.Contains("Null InterstitalHouseAdPanel"));
}

TEST_F(HouseAdPanelsTest, TheRetiredBannerSwitchesItselfOffAndOnlyTrustsAFullHttpsReply)
{
    engine::GameObject* banner = engine::Resources::Instantiate("houseadnew");
    ASSERT_TRUE(banner);
    // Checked without a Step, so the banner must already be off when Instantiate returns.
    EXPECT_FALSE(banner->ActiveSelf());
    int lines = 0;
    // Counts only messages that begin with this text; exactly one notice is expected per instance.
    for (const auto& e : log.Entries()) lines += e.message.find("houseadnew should be delete :") == 0;
    EXPECT_EQ(lines, 1);
    auto* component = banner->GetComponent<houseadnew>();
    EXPECT_EQ(component->RequestUrl(), "") << "no host configured: no request";
    component->houseAdHost = "ads.example";
    // Compares only up to "rt=", because the value that follows is not fixed by the test.
    EXPECT_EQ(
        component->RequestUrl().rfind("https://ads.example/md.request.php?s=QX-51807394-06&o=5e0b47c91fa3d826&rt=", 0),
        0u);

    struct Case {
        const char* reply;
        bool usable;
    };
    // A reply is cut at "-vg-" into a leading part, a click address and a picture address. The
    // first row gives "x" and two https addresses and is accepted. The second has no picture, and
    // the last two have a click address that does not start with https, so the parser returns no
    // value.
    const Case cases[] = {
        {"x-vg-https://ads.example/click?id=1-vg-https://ads.example/pic.png", true},
        {"x-vg-https://ads.example/click?id=1", false},
        {"", false},
        {"x-vg-http://ads.example/click-vg-https://ads.example/pic.png", false},
        {"x-vg-javascript:alert(1)-vg-https://ads.example/pic.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        const auto reply = houseadnew::ParseReply(c.reply);
        EXPECT_EQ(reply.has_value(), c.usable);
        // A rejected reply holds no value, so its fields may be read only inside this check.
        if (reply) {
            EXPECT_EQ(reply->clickUrl, "https://ads.example/click?id=1");
            EXPECT_EQ(reply->pictureUrl, "https://ads.example/pic.png");
        }
    }
}

}  // namespace
