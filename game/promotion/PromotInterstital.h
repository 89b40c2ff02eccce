#pragma once
#include "game/promotion/PromotItem.h"

namespace PromotSystem {

/// The house interstitial: shows the manager's ready games of that purpose.
class PromotInterstital : public PromotItem {
public:
    static constexpr const char* kTemplateName = "PromotInterstital";
    bool IsPromotInfoReady() override;
    std::shared_ptr<PromotGame> GetPromotInfo(const PromotGame* cullItem) override;
    static void Reflect(engine::TypeBuilder<PromotInterstital>&) {}
};

}  // namespace PromotSystem
