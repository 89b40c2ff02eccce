/*
 * Checks the top bar's buttons and its red point for the daily bonus, then the shop's
 * level-dependent parts and the first-level offer. The helpers build a bar and a daily panel on
 * inactive objects and activate them once their fields are filled. The two meet through the static
 * DailyBonusControl::OnGetReward list: a bar adds a listener there, and a claim on the panel
 * reaches the bar that way. Because that list outlives any single bar, destroying a bar has to
 * take its listener out again.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/frontend/CoinItem.h"
#include "game/frontend/DailyBonusControl.h"
#include "game/frontend/TopBarW.h"
#include "tests/game/frontend/FrontendTestSupport.h"

namespace {

class TopBarWTest : public frontend_test::FrontendTest {
protected:
    TopBarW* MakeBar()
    {
        engine::GameObject* go = engine::GameObject::Create("TopBar");
        // Inactive until both buttons and their red points exist, so the bar doesn't start up with
        // empty slots.
        go->SetActive(false);
        auto* bar = go->AddComponent<TopBarW>();
        // Walks over the addresses of the bar's pointer members, so assigning through slot fills
        // in the bar itself.
        for (auto* slot : {&bar->dailyButton, &bar->settingButton}) {
            engine::GameObject* b = engine::GameObject::Create("Button");
            *slot = b->AddComponent<ThreeStateButton>();
            (*slot)->redPoint = engine::GameObject::Create("RedPoint")->AddComponent<engine::Image>();
        }
        go->SetActive(true);
        Step(1);
        return bar;
    }
    DailyBonusControl* MakeDaily()
    {
        engine::GameObject* root = engine::GameObject::Create("DailyPanel");
        root->SetActive(false);
        // The day object with its CoinItem has to be in place before SearchDays runs, since that
        // call looks for the days under the panel.
        engine::GameObject::Create("Day1")->GetTransform()->SetParent(root->GetTransform());
        root->GetTransform()->Children()[0]->GetGameObject()->AddComponent<CoinItem>();
        auto* daily = root->AddComponent<DailyBonusControl>();
        daily->SearchDays();
        root->SetActive(true);
        Step(1);
        return daily;
    }
};

TEST_F(TopBarWTest, RedPointGoesOutThreeSecondsAfterTheVideoClaimOnly)
{
    struct Case {
        bool video;
        bool litAfter;
    } cases[] = {{false, true}, {true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.video);
        // A claim stored by the first row would otherwise still count in the second.
        Store().DeleteAll();
        RelaunchWithClock();
        TopBarW* bar = MakeBar();
        DailyBonusControl* daily = MakeDaily();
        // 200 frames are about 3.3 s, longer than the 3 s delay, which shows that the point
        // doesn't go out without a claim.
        Step(200, 1.0 / 60.0);
        EXPECT_TRUE(bar->dailyButton->redPoint->GetGameObject()->ActiveSelf());
        daily->OnClickGetRewards();
        if (c.video) daily->FinishWatchAd();
        // 170 frames are about 2.83 s and the next 20 bring it to 3.17 s, so the two checks sit on
        // either side of the 3 s mark. Without the video the point stays lit.
        Step(170, 1.0 / 60.0);  // under 3 s
        EXPECT_TRUE(bar->dailyButton->redPoint->GetGameObject()->ActiveSelf());
        Step(20, 1.0 / 60.0);
        EXPECT_EQ(bar->dailyButton->redPoint->GetGameObject()->ActiveSelf(), c.litAfter);
    }
}

TEST_F(TopBarWTest, ABarLeavesNoDailyListenerBehind)
{
    const size_t before = DailyBonusControl::OnGetReward.size();
    for (int i = 0; i < 3; ++i) {
        TopBarW* bar = MakeBar();
        EXPECT_EQ(DailyBonusControl::OnGetReward.size(), before + 1);
        engine::Destroy(bar->GetGameObject());
        // Destroy doesn't take full effect at once; the frame lets the bar go and unregister
        // before the size is read.
        Step(1);
        EXPECT_EQ(DailyBonusControl::OnGetReward.size(), before);
    }
}

TEST_F(TopBarWTest, ASecondDailyClickLeavesNoButtonChosen)
{
    TopBarW* bar = MakeBar();
    bar->OnDailyClick();
    EXPECT_TRUE(bar->dailyButton->choosed);
    bar->OnDailyClick();
    EXPECT_FALSE(bar->dailyButton->choosed);
    EXPECT_FALSE(bar->settingButton->choosed);
}

}  // namespace

#include "engine/scene/SceneManager.h"
#include "game/frontend/ShopW.h"
#include "game/frontend/TopToSell.h"

namespace {

// Reuses the fixture above, which is visible here because both unnamed namespaces belong to the
// same source file.
TEST_F(TopBarWTest, ShopShowsItsCloseButtonAndCoinsOnlyInsideALevel)
{
    for (bool inLevel : {false, true}) {
        SCOPED_TRACE(inLevel);
        RelaunchWithClock();
        if (inLevel) {
            engine::SceneManager::Get()->LoadScene("ingame");
            Step(1);
        }
        auto* shop = engine::GameObject::Create("Shop")->AddComponent<ShopW>();
        shop->closeBtn = engine::GameObject::Create("Close");
        shop->Coins = engine::GameObject::Create("ShopCoins");
        // The first frame comes after closeBtn and Coins are set, and by its end both must match
        // whether a level is loaded.
        Step(1);
        EXPECT_EQ(shop->closeBtn->ActiveSelf(), inLevel);
        EXPECT_EQ(shop->Coins->ActiveSelf(), inLevel);
    }
}

TEST_F(TopBarWTest, FirstLevelOfferShowsOnlyAtLevelOne)
{
    for (int level : {1, 2}) {
        User().Set_nowlevel(level);
        engine::GameObject* offer = engine::GameObject::Create("Offer");
        // Starts hidden, so level 1 proves that the offer is shown and level 2 that it is left
        // alone.
        offer->SetActive(false);
        engine::GameObject::Create("Seller")->AddComponent<TopToSell>()->obj = offer;
        Step(1);
        EXPECT_EQ(offer->ActiveSelf(), level == 1) << level;
    }
}

}  // namespace
