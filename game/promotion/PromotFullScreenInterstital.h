#pragma once
#include "game/promotion/PromotItem.h"

namespace PromotSystem {

/// The full-screen house interstitial: shows the manager's ready games of that purpose.
class PromotFullScreenInterstital : public PromotItem {
public:
    static constexpr const char* kTemplateName = "PromotFullScreenInterstital";
    bool IsPromotInfoReady() override;
    std::shared_ptr<PromotGame> GetPromotInfo(const PromotGame* cullItem) override;
    static void Reflect(engine::TypeBuilder<PromotFullScreenInterstital>&) {}
};

}  // namespace PromotSystem
