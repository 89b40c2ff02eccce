#pragma once
#include "game/promotion/PromotScrollList.h"

namespace PromotSystem {

/// A scroll list of the maker's not-promoted games, fetched page by page.
class PromotScrollList_UnPromotGames : public PromotScrollList {
public:
    void Init() override;
    void LoadNextPage() override;
    static void Reflect(engine::TypeBuilder<PromotScrollList_UnPromotGames>&) {}

private:
    void Ask(int startIndex);
};

}  // namespace PromotSystem
