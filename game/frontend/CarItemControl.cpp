/*
 * Supplies a looping list view with the items of the garage's current car. Start registers this
 * object as the data source, fills `_data` and reloads the view; the view then asks GetCellView
 * for one cell per entry. Until a fill has found a car, `hasData` stays false and FreshView and
 * JumpTo do nothing.
 */
#include "game/frontend/CarItemControl.h"

#include <algorithm>

#include "engine/core/TypeBuilder.h"
#include "game/frontend/CarItemsView.h"
#include "game/frontend/Garage.h"

void CarItemControl::Reflect(engine::TypeBuilder<CarItemControl>& t)
{
    t.Field("scroller", &CarItemControl::scroller)
        .Field("cellViewPrefab", &CarItemControl::cellViewPrefab)
        .Field("garage", &CarItemControl::garage)
        .Field("CellViewSize", &CarItemControl::CellViewSize)
        .Method("FreshView", &CarItemControl::FreshView)
        .Method("JumpTo", &CarItemControl::JumpTo);
}

void CarItemControl::Start()
{
    if (LoopListView* view = scroller.Get()) view->SetDataSource(LoopListViewSource::Of(this));
    FillData();
    if (LoopListView* view = scroller.Get()) view->ReloadData(0.0f);
}

const std::vector<std::shared_ptr<GDEItemData>>& CarItemControl::Items(const GDECarData&) const
{
    // A reference is returned, so the empty list must outlive the call.
    static const std::vector<std::shared_ptr<GDEItemData>> none;
    return none;
}

// At least 1, because JumpTo and GetCellView divide by it.
int CarItemControl::Copies() const
{
    LoopListView* view = scroller.Get();
    return view ? std::max(1, view->dataNumberMuti) : 1;
}

void CarItemControl::FillData()
{
    _data.clear();
    Garage* owner = garage.Get();
    std::shared_ptr<GDECarData> car = owner ? owner->GetNowCar() : nullptr;
    if (!car) return;
    const std::vector<std::shared_ptr<GDEItemData>>& items = Items(*car);
    for (int c = 0; c < Copies(); ++c) _data.insert(_data.end(), items.begin(), items.end());
    hasData = true;
}

void CarItemControl::FreshView(bool reloadData)
{
    if (!hasData) return;
    FillData();
    LoopListView* view = scroller.Get();
    if (!view) return;
    if (reloadData) view->ReloadData(0.0f);
    view->RefreshActiveCellViews();
}

// With 8 items in 3 copies, item 1 gives 1 + 24 / 3 - 2 = 7, two entries before entry 9, which is
// item 1 of the second copy.
void CarItemControl::JumpTo(int item_i)
{
    if (!hasData) return;
    // Two slots before the centre, counted in items of the car (not the whole data).
    if (LoopListView* view = scroller.Get())
        view->JumpToDataIndex(item_i + static_cast<int>(_data.size()) / Copies() - 2);
}

LoopListCell* CarItemControl::GetCellView(int dataIndex)
{
    LoopListView* view = scroller.Get();
    if (!view || dataIndex < 0 || dataIndex >= static_cast<int>(_data.size())) return nullptr;
    auto* cell = dynamic_cast<CarItemsView*>(view->GetCellView(cellViewPrefab.Get()));
    if (!cell) return nullptr;
    // Entry 19 of 24 in 3 copies is item 19 % 8 = 3. The lower bound of 1 keeps the modulo from
    // dividing by zero.
    const int items = std::max(1, static_cast<int>(_data.size()) / Copies());
    cell->GetGameObject()->SetName("Cell_" + std::to_string(dataIndex) + "_" + std::to_string(dataIndex % items));
    cell->number = dataIndex % items;
    cell->listView = view;
    cell->garage = garage;
    cell->dataIndex = dataIndex;
    cell->SetData(_data[static_cast<size_t>(dataIndex)]);
    return cell;
}
