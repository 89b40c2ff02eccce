/*
 * Declares a component whose drop-down groups edit the settings of one banner slot, with two
 * further methods that close and show the banner directly.
 */
#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/services/ads/SDKBannerAdComponent.h"
#include "game/ui/DropDownItem.h"

/// Developer tester of one banner slot: drop-downs for its size, position and house-banner option.
class SDKBannarTest : public engine::Behaviour {
public:
    // While this is empty, Start binds nothing and the handlers and buttons return without effect.
    engine::Ref<SDKBannerAdComponent> admobBannerLoader;
    // A group may hold several drop-downs for one setting; a change in one is copied to the
    // others.
    std::vector<engine::Ref<DropDownItem>> bannerSizeTypeItemList;
    std::vector<engine::Ref<DropDownItem>> positionTypeItemList;
    std::vector<engine::Ref<DropDownItem>> bannerPromotOptionTypeItemList;

    void OnSizeChanged(const std::string& value);
    void OnPositionChanged(const std::string& value);
    void OnOptionChanged(const std::string& value);
    void CloseBannerAd();
    void ShowBannerAd();

    void Start() override;

    static void Reflect(engine::TypeBuilder<SDKBannarTest>& t);

private:
    // Both helpers work on whichever group they are given, so the three settings share one
    // implementation.
    static void Fill(std::vector<engine::Ref<DropDownItem>>& group, const std::vector<std::string>& names,
                     const std::string& selected, std::function<void(const std::string&)> onChange);
    static void Select(std::vector<engine::Ref<DropDownItem>>& group, const std::string& value);
};
