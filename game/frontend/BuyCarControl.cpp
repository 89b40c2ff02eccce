/*
 * Supplies a looping list view with the garage's cars. FillData lays the cars out several times in
 * a row in _data, and GetCellView turns an index into that repeated list back into a car. Start
 * must run before the other public calls have an effect: freshData and JumpTo return early until a
 * fill has found a garage.
 */
#include "game/frontend/BuyCarControl.h"

#include <algorithm>

#include "engine/core/TypeBuilder.h"
#include "game/frontend/BuyCarItemView.h"
#include "game/frontend/Garage.h"

void BuyCarControl::Reflect(engine::TypeBuilder<BuyCarControl>& t)
{
    t.Field("scroller", &BuyCarControl::scroller)
        .Field("cellViewPrefab", &BuyCarControl::cellViewPrefab)
        .Field("garage", &BuyCarControl::garage)
        .Field("CellViewSize", &BuyCarControl::CellViewSize)
        .Field("startNumber", &BuyCarControl::startNumber)
        .Method("freshData", &BuyCarControl::freshData)
        .Method("JumpTo", &BuyCarControl::JumpTo);
}

void BuyCarControl::Start()
{
    // The source is registered first so that the reload in Load already has it to draw from.
    if (LoopListView* view = scroller.Get()) view->SetDataSource(LoopListViewSource::Of(this));
    Load();
}

void BuyCarControl::FillData()
{
    _data.clear();
    Garage* owner = garage.Get();
    LoopListView* view = scroller.Get();
    // Without a garage the list stays empty and hasData keeps its earlier value.
    if (!owner) return;
    const int copies = view ? std::max(1, view->dataNumberMuti) : 1;
    // With 5 cars and 3 copies this gives 15 entries, where indexes 2, 7 and 12 are the same car.
    for (int c = 0; c < copies; ++c) _data.insert(_data.end(), owner->cars.begin(), owner->cars.end());
    hasData = true;
}

void BuyCarControl::Load()
{
    FillData();
    if (LoopListView* view = scroller.Get()) view->ReloadData(0.0f);
}

void BuyCarControl::freshData()
{
    if (!hasData) return;
    FillData();
    if (LoopListView* view = scroller.Get()) view->RefreshActiveCellViews();
}

void BuyCarControl::JumpTo(int item_i)
{
    if (!hasData) return;
    // Two slots before the centre, in the second copy when there is one.
    if (LoopListView* view = scroller.Get()) view->JumpToDataIndex(item_i + static_cast<int>(_data.size()) - 2);
}

LoopListCell* BuyCarControl::GetCellView(int dataIndex)
{
    LoopListView* view = scroller.Get();
    if (!view || dataIndex < 0 || dataIndex >= static_cast<int>(_data.size())) return nullptr;
    auto* cell = dynamic_cast<BuyCarItemView*>(view->GetCellView(cellViewPrefab.Get()));
    if (!cell) return nullptr;
    const int copies = std::max(1, view->dataNumberMuti);
    // Recovers the length of one copy, which holds while dataNumberMuti is the same as at the last
    // fill. For 15 entries in 3 copies it is 5, so index 7 becomes car 2. The lower bound of 1
    // keeps the modulo from dividing by zero.
    const int cars = std::max(1, static_cast<int>(_data.size()) / copies);
    cell->GetGameObject()->SetName("Cell_" + std::to_string(dataIndex) + "_" + std::to_string(dataIndex % cars));
    cell->number = dataIndex % cars;
    cell->listView = view;
    cell->garage = garage;
    cell->dataIndex = dataIndex;
    cell->SetData(_data[static_cast<size_t>(dataIndex)]);
    return cell;
}
