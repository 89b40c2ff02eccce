/*
 * Connects a screen of controls to the promotion manager, a banner slot and the more-games list.
 * Start fetches the manager and, one second later, InitItems fills the controls from the current
 * settings and subscribes to their changes. From then on a new platform or bundle is written to
 * the manager and followed by a reinitialisation, while a new banner size or position is written
 * to the slot and followed by a reload. The other methods trigger single actions such as
 * interstitials, the list or the mail link. Controls left unassigned are skipped.
 */
#include "game/services/ads/PromotSystemDemo.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/ExternalApps.h"
#include "engine/platform/PlatformServices.h"
#include "engine/tween/Tweens.h"
#include "game/promotion/PromotBanner.h"
#include "game/promotion/PromotDebug.h"
#include "game/promotion/PromotMoreGamesList.h"
#include "game/services/ads/SDKManager.h"
#include "game/ui/MessageBox.h"

namespace PromotSystem {

namespace {

const char* TrueFalse(bool b)
{
    return b ? "True" : "False";
}

}  // namespace

void PromotSystemDemo::Start()
{
    manager = PromotSystemManagers::Instance();
    engine::Ref<PromotSystemDemo> self(this);
    // The delayed call holds a Ref instead of a bare pointer, so it does nothing if the component
    // is gone when the second has passed.
    engine::Tweens::DelayedCall(1.0f, [self] {
        if (self) self->InitItems();
    }).SetTarget(this);
}

void PromotSystemDemo::InitItems()
{
    PromotSystemManagers* m = manager.Get();
    // Without a manager no control is filled or subscribed, not even the banner ones, which read
    // only the slot.
    if (!m) return;
    // The listeners outlive this method, so each one captures this Ref and tests it before use.
    engine::Ref<PromotSystemDemo> self(this);
    if (platform) {
        // The value is filled in before the listener is added, so this first fill cannot reach
        // ChangePlatform and reinitialise the manager. The other dropdowns follow the same order.
        platform->Init(m->platform());
        platform->ValueChangeEvent.AddListener([self](DropDownItem* d) {
            if (self) self->ChangePlatform(d);
        });
    }
    if (bundleDrowDown) {
        // The id the manager reports is always one of the choices.
        std::vector<std::string> bundles = bundleDrowDown->itemList;
        // With choices a and b and the manager reporting c, the list becomes a, b, c with c
        // selected; an id already listed is not added twice.
        if (std::find(bundles.begin(), bundles.end(), m->bundle()) == bundles.end()) bundles.push_back(m->bundle());
        bundleDrowDown->Init(bundles, m->bundle());
        bundleDrowDown->ValueChangeEvent.AddListener([self](DropDownItem* d) {
            if (self) self->ChangeBundle(d);
        });
    }
    SDKBannerAdComponent* slot = bannerAdItem.Get();
    // Both banner dropdowns edit the slot's ShowOption, so without a slot they stay unfilled and
    // unsubscribed.
    if (bannerType && slot) {
        bannerType->Init(slot->ShowOption.Size);
        bannerType->ValueChangeEvent.AddListener([self](DropDownItem* d) {
            if (self) self->ChangeBannerType(d);
        });
    }
    if (bannerPosition && slot) {
        bannerPosition->Init(slot->ShowOption.Position);
        bannerPosition->ValueChangeEvent.AddListener([self](DropDownItem* d) {
            if (self) self->ChangeBannerPosition(d);
        });
    }
    if (CullInstallFlagToggle) {
        // Mirrors the manager's setting without raising the change event, so showing it is not
        // mistaken for the user flipping the toggle.
        CullInstallFlagToggle->SetIsOnWithoutNotify(m->cullInstalledGames());
        CullInstallFlagToggle->onValueChanged.AddListener([self](bool on) {
            if (self && self->manager) self->manager->SetCullInstallFlag(on);
        });
    }
}

void PromotSystemDemo::ChangePlatform(DropDownItem* dropDown)
{
    PromotPlatformType chosen;
    // chosen has no initial value, so it may be read only after TryGetEnumValue has succeeded.
    if (!manager || !dropDown || !dropDown->TryGetEnumValue(chosen)) return;
    // The platform is set first so that the reinitialisation below already works with it.
    manager->SetPlatform(chosen);
    Init();
}

void PromotSystemDemo::Init()
{
    if (manager) manager->Init(true);
}

void PromotSystemDemo::AddBundle()
{
    // An empty input adds nothing.
    if (!bundleInput || !bundleDrowDown || bundleInput->GetText().empty()) return;
    std::vector<std::string> list = bundleDrowDown->itemList;
    if (std::find(list.begin(), list.end(), bundleInput->GetText()) == list.end())
        list.push_back(bundleInput->GetText());
    // Passes the dropdown's present value back in, so the new id is offered but not selected; the
    // manager's bundle changes only through ChangeBundle.
    bundleDrowDown->Init(list, bundleDrowDown->Value());
}

void PromotSystemDemo::ChangeBundle(DropDownItem* dropDown)
{
    if (dropDown) ChangeBundle(dropDown->Value());
}

void PromotSystemDemo::ChangeBundle(const std::string& bundle)
{
    if (!manager) return;
    // Same order as for the platform: store the id, then reinitialise with it.
    manager->SetBundle(bundle);
    manager->Init(true);
}

void PromotSystemDemo::ChangeBannerType(DropDownItem* dropDown)
{
    PromotBannerType chosen;
    SDKBannerAdComponent* slot = bannerAdItem.Get();
    if (!slot || !dropDown || !dropDown->TryGetEnumValue(chosen)) return;
    // LoadBannerAd takes no arguments, so the choice has to be in ShowOption before the reload.
    slot->ShowOption.Size = chosen;
    CheckReload();
}

void PromotSystemDemo::ChangeBannerPosition(DropDownItem* dropDown)
{
    engine::AdBannerPosition chosen;
    SDKBannerAdComponent* slot = bannerAdItem.Get();
    if (!slot || !dropDown || !dropDown->TryGetEnumValue(chosen)) return;
    slot->ShowOption.Position = chosen;
    CheckReload();
}

void PromotSystemDemo::CheckReload()
{
    // The current banner is closed first, so the changed options go into a fresh load.
    HideBannerAd();
    ShowBannerAd();
}

void PromotSystemDemo::HideBannerAd()
{
    if (SDKBannerAdComponent* slot = bannerAdItem.Get()) slot->CloseBanner();
}

void PromotSystemDemo::ShowBannerAd()
{
    SDKBannerAdComponent* slot = bannerAdItem.Get();
    if (!slot) return;
    PromotDebug::Log(std::string("Demo banner ") + BannerSizeName(slot->ShowOption.Size) + " " +
                     BannerPositionName(slot->ShowOption.Position));
    slot->LoadBannerAd();
}

void PromotSystemDemo::ShowInterstitialAds()
{
    // The facade is preferred, and the manager is asked directly only when there is no facade. The
    // false takes the place where InterstitialAdStateButton passes its auto-detect flag; the house
    // type is named explicitly.
    if (SDKManager* facade = SDKManager::Instance())
        facade->ShowInterstitialAds(SDKManager::InterstitialAdsType::InterstitialHouseAd, false);
    else if (manager)
        manager->ShowInterstitialAds();
}

void PromotSystemDemo::MoreGamesList_InitWithCheckTimeout()
{
    PromotMoreGamesList* list = PromotMoreGamesList::Instance();
    if (!list) PromotDebug::LogError("Null Promot MoreGames List");
    PromotDebug::LogError("MoreGamesList_InitWithCheckTimeout");
    // Uses the list's own default time-out; without a list only the log entries are written.
    if (list) list->InitWithCheckTimeout(list->defaultMaxTimeout);
}

void PromotSystemDemo::MoreGameList_ShowAndCheck(bool forceTimeOut)
{
    PromotMoreGamesList* list = PromotMoreGamesList::Instance();
    if (!list) PromotDebug::LogError("Null Promot MoreGames List");
    PromotDebug::LogError(std::string("MoreGameList_ShowAndCheck,  forceTimeOut") + TrueFalse(forceTimeOut));
    if (!list) return;
    // Both callbacks copy this text, so they can still use it after the method has returned. With
    // forceTimeOut false, success shows "Show MoreGameList With forceTimeOut:False Success".
    const std::string flag = TrueFalse(forceTimeOut);
    list->ShowAndCheck([flag] { ShowTip("Show MoreGameList With forceTimeOut:" + flag + " Success"); },
                       [flag] { ShowTip("Show MoreGameList With forceTimeOut:" + flag + " Fail"); }, forceTimeOut);
}

void PromotSystemDemo::MoreGameList_ShowWithDelay()
{
    // Initialisation has to be requested before the show; the second call follows at once, without
    // a wait in between.
    MoreGamesList_InitWithCheckTimeout();
    MoreGameList_ShowAndCheck(false);
}

void PromotSystemDemo::OpenMoreGames()
{
    // Goes to the manager directly, not through the SDKManager facade.
    if (manager) manager->OpenPromotMoreGames(false);
}

void PromotSystemDemo::ShowTip(const std::string& info)
{
    MessageBox::ShowTip(info, "OK", [] {
        // The box is looked up when the callback runs instead of being captured, so one that is
        // gone by then is simply skipped.
        if (MessageBox* box = MessageBox::Instance()) box->CloseMessageBox();
    });
}

void PromotSystemDemo::SendEmail()
{
    // An unassigned field counts as empty text. The parts are joined as they are, so the head must
    // bring the whole prefix: "mailto:" and a target T give "mailto:T".
    const std::string link =
        (startHead ? startHead->GetText() : std::string()) + (targetEmail ? targetEmail->GetText() : std::string());
    engine::Log::Info("SendEmail:" + link + " --> Time " + std::to_string(engine::Time::GetTime()));
    // With both fields empty nothing is opened, though the log entry above is still written.
    if (link.empty()) return;
    if (engine::PlatformServices* services = engine::PlatformServices::Current()) services->GetApps().OpenUrl(link);
}

void PromotSystemDemo::Reflect(engine::TypeBuilder<PromotSystemDemo>& t)
{
    t.Field("startHead", &PromotSystemDemo::startHead)
        .Field("targetEmail", &PromotSystemDemo::targetEmail)
        .Field("bundleDrowDown", &PromotSystemDemo::bundleDrowDown)
        .Field("bundleInput", &PromotSystemDemo::bundleInput)
        .Field("platform", &PromotSystemDemo::platform)
        .Field("bannerType", &PromotSystemDemo::bannerType)
        .Field("bannerPosition", &PromotSystemDemo::bannerPosition)
        .Field("bannerAdItem", &PromotSystemDemo::bannerAdItem)
        .Field("CullInstallFlagToggle", &PromotSystemDemo::CullInstallFlagToggle)
        .Method("Init", &PromotSystemDemo::Init)
        .Method("AddBundle", &PromotSystemDemo::AddBundle)
        .Method("CheckReload", &PromotSystemDemo::CheckReload)
        .Method("HideBannerAd", &PromotSystemDemo::HideBannerAd)
        .Method("ShowBannerAd", &PromotSystemDemo::ShowBannerAd)
        .Method("ShowInterstitialAds", &PromotSystemDemo::ShowInterstitialAds)
        .Method("MoreGamesList_InitWithCheckTimeout", &PromotSystemDemo::MoreGamesList_InitWithCheckTimeout)
        .Method("MoreGameList_ShowAndCheck", &PromotSystemDemo::MoreGameList_ShowAndCheck)
        .Method("MoreGameList_ShowWithDelay", &PromotSystemDemo::MoreGameList_ShowWithDelay)
        .Method("OpenMoreGames", &PromotSystemDemo::OpenMoreGames)
        .Method("SendEmail", &PromotSystemDemo::SendEmail);
}

}  // namespace PromotSystem
