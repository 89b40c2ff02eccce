/*
 * Pages through the garage's cars and shows the chosen one on a card. Open selects the page of the
 * current car; after that Update polls the shared page state, and Fresh reloads the card only when
 * the page differs from `shown_`.
 */
#include "game/frontend/DriverGallery.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/core/GDECarData.h"

void DriverGallery::Open()
{
    Garage* owner = garage.Get();
    PageSelect* state = pages.Get();
    if (owner && state) {
        const std::shared_ptr<GDECarData> now = owner->GetNowCar();
        const auto it = std::find(owner->cars.begin(), owner->cars.end(), now);
        // A car not found in the list opens the first page.
        state->nowPage = it == owner->cars.end() ? 0 : static_cast<int>(it - owner->cars.begin());
    }
    // No page is -1, so the card is loaded again even if the page is the one shown last time.
    shown_ = -1;
    if (!GetGameObject()->ActiveSelf()) GetGameObject()->SetActive(true);
    Fresh();
}

void DriverGallery::Close()
{
    if (GetGameObject()->ActiveSelf()) GetGameObject()->SetActive(false);
}

void DriverGallery::Update()
{
    Fresh();
}

void DriverGallery::Fresh()
{
    Garage* owner = garage.Get();
    PageSelect* state = pages.Get();
    if (!owner || !state) return;
    const int count = static_cast<int>(owner->cars.size());
    // The page count follows the garage's cars; a page left over from a longer list is pulled back.
    state->maxPage = std::max(count, 1);
    // With 5 cars, page 6 becomes 4. A maxPage of at least 1 keeps the upper bound from falling
    // below 0, which std::clamp does not allow.
    state->nowPage = std::clamp(state->nowPage, 0, state->maxPage - 1);
    if (count == 0 || state->nowPage == shown_) return;
    const std::shared_ptr<GDECarData>& car = owner->cars[static_cast<size_t>(state->nowPage)];
    if (!car) return;
    if (PlayerInfoWindows* info = card.Get()) info->LoadData(*car);
    shown_ = state->nowPage;
}

void DriverGallery::Reflect(engine::TypeBuilder<DriverGallery>& t)
{
    t.Field("garage", &DriverGallery::garage)
        .Field("card", &DriverGallery::card)
        .Field("pages", &DriverGallery::pages)
        .Method("Open", &DriverGallery::Open)
        .Method("Close", &DriverGallery::Close);
}
