/*
 * Fills a scroll list with the promoted games through one manager request, skipped while another
 * is running.
 */
#include "game/promotion/PromotScrollList_PromotGames.h"

#include "game/promotion/PromotDebug.h"

namespace PromotSystem {

void PromotScrollList_PromotGames::Init()
{
    PromotScrollList::Init();
    if (InRequesting()) {
        PromotDebug::Log("In Requesting");
        return;
    }
    PromotSystemManagers* manager = PromotSystemManagers::Instance();
    if (!manager) return;
    // The callback may run inside the call below, before `request` is assigned, if the games are
    // already there.
    engine::Ref<PromotScrollList_PromotGames> self(this);
    request = manager->GetPromotGameInfos(GetGameObject(), [self](const PromotGameList* games) {
        if (self) self->SetInfos(games);
    });
}

}  // namespace PromotSystem
