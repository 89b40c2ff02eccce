/*
 * Connects groups of drop-downs to one banner slot so that its settings can be changed while the
 * game runs. Start fills each group with names and binds it to a handler; a choice then passes
 * through that handler into the slot, is copied to the rest of the group and ends in a new banner
 * request. The text in the drop-downs is the key throughout, so the lists, the slot's name
 * functions and the handlers' comparisons must agree on spelling.
 */
#include "game/services/ads/SDKBannarTest.h"

#include <exception>

#include "engine/core/Log.h"

namespace {
// These names double as the values the handlers compare against, so a new entry here also needs a
// branch in the matching handler.
const std::vector<std::string> kSizes = {"SmartBanner", "Banner"};
const std::vector<std::string> kPositions = {"TOP", "BOTTOM"};
const std::vector<std::string> kOptions = {"None", "ForcePromotBanner"};
}  // namespace

// Gives every drop-down in the group the same names and starting choice. Empty references are
// skipped, and each listener keeps its own copy of onChange, which therefore outlives this call.
void SDKBannarTest::Fill(std::vector<engine::Ref<DropDownItem>>& group, const std::vector<std::string>& names,
                         const std::string& selected, std::function<void(const std::string&)> onChange)
{
    for (auto& item : group) {
        DropDownItem* dropDown = item.Get();
        if (!dropDown) continue;
        dropDown->Init(names, selected);
        dropDown->ValueChangeEvent.AddListener([onChange](DropDownItem* changed) {
            if (changed) onChange(changed->Value());
        });
    }
}

void SDKBannarTest::Select(std::vector<engine::Ref<DropDownItem>>& group, const std::string& value)
{
    // Drop-downs that already show the value are left alone. If SetValue raises ValueChangeEvent,
    // the handler comes back here, and the exchange ends once the whole group agrees.
    for (auto& item : group)
        if (DropDownItem* dropDown = item.Get(); dropDown && dropDown->Value() != value) dropDown->SetValue(value);
}

void SDKBannarTest::Start()
{
    SDKBannerAdComponent* slot = admobBannerLoader.Get();
    if (!slot) return;
    // The listeners hold this reference and resolve it on each event, so a drop-down that outlives
    // the tester does not call into a destroyed object.
    engine::Ref<SDKBannarTest> self(this);
    auto bind = [self](void (SDKBannarTest::*handler)(const std::string&)) {
        return [self, handler](const std::string& value) {
            if (SDKBannarTest* test = self.Get()) (test->*handler)(value);
        };
    };
    Fill(bannerSizeTypeItemList, kSizes, BannerSizeName(slot->ShowOption.Size), bind(&SDKBannarTest::OnSizeChanged));
    Fill(positionTypeItemList, kPositions, BannerPositionName(slot->ShowOption.Position),
         bind(&SDKBannarTest::OnPositionChanged));
    Fill(bannerPromotOptionTypeItemList, kOptions, PromotBannerOptionName(slot->promotBannerOption),
         bind(&SDKBannarTest::OnOptionChanged));
}

void SDKBannarTest::OnSizeChanged(const std::string& value)
{
    SDKBannerAdComponent* slot = admobBannerLoader.Get();
    if (!slot) return;
    // An unknown name returns before anything is touched: no selection is copied and no banner is
    // requested.
    if (value == "SmartBanner")
        slot->ShowOption.Size = PromotSystem::PromotBannerType::SmartBanner;
    else if (value == "Banner")
        slot->ShowOption.Size = PromotSystem::PromotBannerType::Banner;
    else
        return;
    Select(bannerSizeTypeItemList, value);
    slot->LoadBannerAd();
}

void SDKBannarTest::OnPositionChanged(const std::string& value)
{
    SDKBannerAdComponent* slot = admobBannerLoader.Get();
    if (!slot) return;
    if (value == "TOP")
        slot->ShowOption.Position = engine::AdBannerPosition::Top;
    else if (value == "BOTTOM")
        slot->ShowOption.Position = engine::AdBannerPosition::Bottom;
    else
        return;
    Select(positionTypeItemList, value);
    slot->LoadBannerAd();
}

void SDKBannarTest::OnOptionChanged(const std::string& value)
{
    SDKBannerAdComponent* slot = admobBannerLoader.Get();
    if (!slot) return;
    try {
        // Closing comes before the option changes because it withdraws the slot's registration
        // with the facade. Loading with None does not clear an earlier ForcePromotBanner
        // registration, so without this step the house banner would stay forced.
        slot->CloseBanner();
        if (value == "ForcePromotBanner")
            slot->promotBannerOption = SDKBannerAdComponent::PromotBannerOption::ForcePromotBanner;
        else if (value == "None")
            slot->promotBannerOption = SDKBannerAdComponent::PromotBannerOption::None;
        Select(bannerPromotOptionTypeItemList, value);
        slot->LoadBannerAd();
    } catch (const std::exception& error) {
        engine::Log::Error(error.what(), this);
    }
}

void SDKBannarTest::CloseBannerAd()
{
    if (SDKBannerAdComponent* slot = admobBannerLoader.Get()) slot->CloseBanner();
}

void SDKBannarTest::ShowBannerAd()
{
    if (SDKBannerAdComponent* slot = admobBannerLoader.Get()) slot->LoadBannerAd();
}

void SDKBannarTest::Reflect(engine::TypeBuilder<SDKBannarTest>& t)
{
    // The three change handlers are not registered here, since Start binds them through member
    // pointers.
    t.Field("admobBannerLoader", &SDKBannarTest::admobBannerLoader)
        .Field("bannerSizeTypeItemList", &SDKBannarTest::bannerSizeTypeItemList)
        .Field("positionTypeItemList", &SDKBannarTest::positionTypeItemList)
        .Field("bannerPromotOptionTypeItemList", &SDKBannarTest::bannerPromotOptionTypeItemList)
        .Method("CloseBannerAd", &SDKBannarTest::CloseBannerAd)
        .Method("ShowBannerAd", &SDKBannarTest::ShowBannerAd);
}
