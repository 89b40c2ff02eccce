/*
 * Exercises the scene components that ask for a banner and checks how they share the single
 * network banner. A slot shows it while enabled, may hand its place to the house banner by locking
 * the network one, and releases it when disabled; a toggler locks it for as long as its screen
 * needs. Results are read from the simulated client, the adapter's locks and the promotion system.
 * Components are configured while their object is inactive, since activation is what makes them
 * act.
 */
#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/promotion/PromotSystemManagers.h"
#include "game/services/ads/AdNetworkAdapter.h"
#include "game/services/ads/BannerToggler.h"
#include "game/services/ads/SDKBannerAdComponent.h"
#include "game/services/ads/SDKManager.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace {

using PromotSystem::PromotSystemManagers;

class SDKBannerAdComponentTest : public services_test::ServicesTest {
protected:
    // Creates the facade and gives the start-up fetches three seconds, so those loads do not blur
    // the counts the tests take later.
    void SetUp() override
    {
        ServicesTest::SetUp();
        facade = SDKManager::Instance();
        Run(3.0);
    }
    SDKBannerAdComponent* Slot(const char* name, BannerShowOptions options, bool force = false,
                               bool destroyToClose = false)
    {
        engine::GameObject* go = engine::GameObject::Create(name);
        // Inactive while the options are filled in: the slot acts when it is enabled, and would
        // otherwise do so with default values.
        go->SetActive(false);
        auto* slot = go->AddComponent<SDKBannerAdComponent>();
        slot->ShowOption = options;
        slot->destroyToClose = destroyToClose;
        if (force) slot->promotBannerOption = SDKBannerAdComponent::PromotBannerOption::ForcePromotBanner;
        go->SetActive(true);
        return slot;
    }
    // Counts every banner load since the start of the run, so tests compare it with an earlier
    // value and not with a fixed number.
    int Loads()
    {
        const auto& calls = Ads().Calls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                              [](const std::string& c) { return c.rfind("LoadBanner", 0) == 0; }));
    }
    SDKManager* facade = nullptr;
    const BannerShowOptions bottom{engine::AdBannerPosition::Bottom, PromotSystem::PromotBannerType::Banner};
};

TEST_F(SDKBannerAdComponentTest, AForcingSlotLetsTheReadyHouseBannerTakeThePlaceOfTheNetworkBanner)
{
    PromotSystemManagers* promotion = PromotSystemManagers::Existing();
    ASSERT_TRUE(promotion);
    // The house banner must be ready before the slot opens, because the slot gives way only to a
    // banner that can be shown.
    promotion->SetPromotBannerReady(true);
    SDKBannerAdComponent* slot = Slot("ForcingSlot", bottom, true);
    Run(2.0);
    EXPECT_EQ(facade->SpecialPromotBannerOptionBanenr(), slot->GetGameObject());
    EXPECT_TRUE(AdNetworkAdapter::IsWaitingBySpecialItem(slot->GetGameObject())) << "the slot holds the network banner";
    EXPECT_FALSE(Ads().IsBannerVisible());
    EXPECT_TRUE(PromotSystemManagers::IsInShowingBanner());
    // The promotion system has its own position type, so the slot's Bottom has to arrive there as
    // Botton.
    EXPECT_EQ(promotion->preBannerShowOptions.Position, PromotSystem::PromotBannerPosition::Botton);
    EXPECT_EQ(promotion->preBannerShowOptions.Size, PromotSystem::PromotBannerType::Banner);

    // Withdrawing the house banner makes the slot drop its lock, and the network banner it was
    // holding back appears without a new request.
    promotion->SetPromotBannerReady(false);
    Step(2);
    EXPECT_FALSE(AdNetworkAdapter::HasLockByItems());
    EXPECT_TRUE(Ads().IsBannerVisible()) << "the network banner comes back at once";
    EXPECT_FALSE(PromotSystemManagers::IsInShowingBanner());

    slot->GetGameObject()->SetActive(false);
    Step();
    // Disabling the slot must also clear its registration with the facade, or the facade would go
    // on pointing at a closed slot.
    EXPECT_EQ(facade->SpecialPromotBannerOptionBanenr(), nullptr);
    EXPECT_FALSE(Ads().IsBannerVisible());
}

TEST_F(SDKBannerAdComponentTest, ClosingADestroyToCloseSlotPreloadsAHiddenBannerForTheNextSlot)
{
    SDKBannerAdComponent* first = Slot("First", bottom, false, true);
    Run(2.0);
    EXPECT_TRUE(Ads().IsBannerVisible());
    EXPECT_TRUE(first->isBannerAdReadyFlag());
    // Closing this slot destroys its banner, and the two seconds that follow leave time for the
    // hidden replacement to load.
    first->GetGameObject()->SetActive(false);
    Run(2.0);
    EXPECT_TRUE(Ads().IsBannerLoaded());
    EXPECT_FALSE(Ads().IsBannerVisible());
    const int loads = Loads();
    // Uses the same options as the first slot. The preloaded banner can be reused only because
    // they match; other options would cause a reload.
    Slot("Second", bottom);
    Step();
    EXPECT_EQ(Loads(), loads) << "shown without another load";
    EXPECT_TRUE(Ads().IsBannerVisible());
}

TEST_F(SDKBannerAdComponentTest, NetworkBannersOffLoadsNothingAndATogglerHoldsTheBannerUntilUnlocked)
{
    facade->isAdmobBannerOpen = false;
    const int loads = Loads();
    // Activation and the explicit refresh each get a chance to load, and with network banners off
    // neither may do so.
    Slot("Off", bottom)->FreashData();
    Step();
    EXPECT_EQ(Loads(), loads);
    EXPECT_TRUE(log.Contains("LoadBannerAd : False --> Hide : False --> Time :"));
    facade->isAdmobBannerOpen = true;

    Slot("On", {});
    Run(2.0);
    ASSERT_TRUE(Ads().IsBannerVisible());
    engine::GameObject* screen = engine::GameObject::Create("Screen");
    screen->SetActive(false);
    // Set before activation, because the lock is taken when the toggler is enabled.
    screen->AddComponent<BannerToggler>()->autoLockBanner = true;
    screen->SetActive(true);
    Step();
    EXPECT_FALSE(Ads().IsBannerVisible());
    screen->SetActive(false);
    Step();
    EXPECT_FALSE(Ads().IsBannerVisible()) << "no auto-unlock: still held";
    // Called on a component whose object is inactive: the lock belongs to the holder, not to its
    // active state, and is released all the same.
    screen->GetComponent<BannerToggler>()->UnLockBanner();
    Step();
    EXPECT_TRUE(Ads().IsBannerVisible());
}

TEST_F(SDKBannerAdComponentTest, AReEnabledSlotStaysClosedUntilTheFacadeRefreshesIt)
{
    SDKBannerAdComponent* slot = Slot("Slot", {});
    Run(2.0);
    ASSERT_TRUE(Ads().IsBannerVisible());
    // Switched off and on within one frame. Being enabled again does not reopen the slot; it waits
    // for the facade's refresh below.
    slot->GetGameObject()->SetActive(false);
    slot->GetGameObject()->SetActive(true);
    Step();
    EXPECT_FALSE(Ads().IsBannerVisible());
    facade->FreashSDKComponents();
    Step();
    EXPECT_TRUE(Ads().IsBannerVisible());
}

}  // namespace
