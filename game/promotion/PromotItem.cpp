/*
 * Keeps a set of cards filled with one promoted game. Update decides when to look again,
 * CheckInfoState asks the subclass for readiness and a game, and DisplayOn gives that same game to
 * the main card and the additional ones.
 */
#include "game/promotion/PromotItem.h"

#include "engine/core/Time.h"

namespace PromotSystem {

void PromotItem::CheckInfoState()
{
    const bool ready = IsPromotInfoReady();
    std::shared_ptr<PromotGame> game;
    if (ready) {
        // The game now on the main card is passed as the one to cull; without a main card nothing
        // is culled.
        PromotDetailFillItem* main = detailItem.Get();
        game = GetPromotInfo(main ? main->gameInfo.get() : nullptr);
    }
    waitToShow = !ready;
    updateBanenrTimeLeft = updateBanenrTimeInterval;
    PromotDetailFillItem::SetActive(itemRoot.Get(), ready);
    DisplayOn(detailItem.Get(), game);
    for (const auto& card : additionDetailItems) DisplayOn(card.Get(), game);
}

void PromotItem::DisplayOn(PromotDetailFillItem* card, const std::shared_ptr<PromotGame>& game)
{
    if (!card) return;
    if (!game) {
        card->ClearInfo();
        return;
    }
    card->FillInfo(game);
    card->SendDisplayedPromotEvent(true);
}

void PromotItem::Update()
{
    if (waitToShow && engine::Time::FrameCount() % 30 == 0) {
        CheckInfoState();
        return;
    }
    // The time left defaults to 0, so with an interval of 60 the first Update checks at once;
    // CheckInfoState then sets 60 and later frames count it down.
    if (updateBanenrTimeLeft <= 0 && updateBanenrTimeInterval > 0)
        CheckInfoState();
    else if (updateBanenrTimeInterval > 0)
        updateBanenrTimeLeft -= engine::Time::UnscaledDeltaTime();
}

void PromotItem::Reflect(engine::TypeBuilder<PromotItem>& t)
{
    t.Field("itemRoot", &PromotItem::itemRoot)
        .Field("updateBanenrTimeInterval", &PromotItem::updateBanenrTimeInterval)
        .Field("updateBanenrTimeLeft", &PromotItem::updateBanenrTimeLeft)
        .Field("detailItem", &PromotItem::detailItem)
        .Field("additionDetailItems", &PromotItem::additionDetailItems)
        .Method("CheckInfoState", &PromotItem::CheckInfoState)
        .Method("Close", &PromotItem::Close);
}

}  // namespace PromotSystem
