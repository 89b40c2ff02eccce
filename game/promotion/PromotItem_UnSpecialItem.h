#pragma once
#include <memory>
#include <vector>

#include "game/promotion/PromotItem.h"
#include "game/promotion/PromotSystemManagers.h"

namespace PromotSystem {

/// A display item for any set of resource types; without types it is never ready.
class PromotItem_UnSpecialItem : public PromotItem {
public:
    std::vector<PromotResourceType> resourceTypes;
    bool IsPromotInfoReady() override;
    std::shared_ptr<PromotGame> GetPromotInfo(const PromotGame* cullItem) override;
    static void Reflect(engine::TypeBuilder<PromotItem_UnSpecialItem>& t);

private:
    std::shared_ptr<PromotResourceReadyInfo> targetGroup;
};

}  // namespace PromotSystem
