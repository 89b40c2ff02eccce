#pragma once
#include "game/promotion/PromotScrollList.h"

namespace PromotSystem {

/// A scroll list of all promoted games, asked of the manager once.
class PromotScrollList_PromotGames : public PromotScrollList {
public:
    void Init() override;
    static void Reflect(engine::TypeBuilder<PromotScrollList_PromotGames>&) {}
};

}  // namespace PromotSystem
