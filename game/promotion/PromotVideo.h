#pragma once
#include "game/promotion/PromotItem.h"

namespace PromotSystem {

/// The video item: shows the manager's ready games of that purpose.
class PromotVideo : public PromotItem {
public:
    static constexpr const char* kTemplateName = "PromotVideo";
    bool IsPromotInfoReady() override;
    std::shared_ptr<PromotGame> GetPromotInfo(const PromotGame* cullItem) override;
    static void Reflect(engine::TypeBuilder<PromotVideo>&) {}
};

}  // namespace PromotSystem
