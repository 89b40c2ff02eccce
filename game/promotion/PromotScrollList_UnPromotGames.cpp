/*
 * Fills a scroll list with not-promoted games page by page: Init empties the list and asks from
 * index 0, and LoadNextPage asks from the number of games already held.
 */
#include "game/promotion/PromotScrollList_UnPromotGames.h"

#include "game/promotion/PromotDebug.h"

namespace PromotSystem {

void PromotScrollList_UnPromotGames::Init()
{
    PromotScrollList::Init();
    if (InRequesting()) {
        PromotDebug::Log("In Requesting");
        return;
    }
    // Cleared before asking, because the reply may arrive inside Ask and is added to what is
    // there.
    infos.clear();
    Ask(0);
}

void PromotScrollList_UnPromotGames::LoadNextPage()
{
    if (!hasLoadAllContent) {
        if (InRequesting())
            PromotDebug::Log("In Requesting");
        else
            Ask(int(infos.size()));
    }
    UpdateScrollSizeState();
}

void PromotScrollList_UnPromotGames::Ask(int startIndex)
{
    PromotSystemManagers* manager = PromotSystemManagers::Instance();
    if (!manager) return;
    engine::Ref<PromotScrollList_UnPromotGames> self(this);
    request = manager->GetUnPromotGameInfos(
        GetGameObject(),
        [self](const PromotGameList* games) {
            if (self) self->AddInfos(games);
        },
        startIndex);
}

}  // namespace PromotSystem
