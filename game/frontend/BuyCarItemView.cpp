/*
 * Shows one car and turns a click into a list jump that ends with a call to the garage.
 * BuyCarControl fills in the list, garage and indexes when it hands out the cell, and OnClick
 * depends on them. The garage hears of the click only when the jump calls back into JumpOver.
 */
#include "game/frontend/BuyCarItemView.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "game/frontend/Garage.h"
#include "game/ui/LoopListView.h"
#include "game/ui/SpriteResources.h"

void BuyCarItemView::Reflect(engine::TypeBuilder<BuyCarItemView>& t)
{
    t.Field("view", &BuyCarItemView::view)
        .Field("lockObj", &BuyCarItemView::lockObj)
        .Field("garage", &BuyCarItemView::garage)
        .Field("number", &BuyCarItemView::number)
        .Method("OnClick", &BuyCarItemView::OnClick)
        .Method("JumpOver", &BuyCarItemView::JumpOver);
}

void BuyCarItemView::SetData(std::shared_ptr<GDECarData> data)
{
    _data = std::move(data);
    RefreshCellView();
}

void BuyCarItemView::SetLock(bool isLock)
{
    if (engine::GameObject* lock = lockObj.Get()) lock->SetActive(isLock);
}

void BuyCarItemView::RefreshCellView()
{
    if (!_data) return;
    SetLock(!_data->isunlcok());
    engine::Image* image = view.Get();
    if (!image) return;
    // Icon names count from 1, so the car with index 0 uses "Icon/CarIcons/1".
    const std::string path = "Icon/CarIcons/" + std::to_string(_data->Index() + 1);
    if (auto sprite = SpriteResources::Load(path)) {
        image->SetSprite(sprite);
        image->SetNativeSize();
    } else {
        engine::Log::Warning("BuyCarItemView: no icon \"" + path + "\"", this);
    }
}

void BuyCarItemView::OnClick()
{
    LoopListView* list = listView.Get();
    if (!list) return;
    // The jump is given the entry centerNumber places before this one. With centerNumber 2 and 15
    // cells, index 1 gives -1, which wraps to 14.
    int target = dataIndex - list->centerNumber;
    if (target < 0) target += list->NumberOfCells();
    // GetCellView overwrites number when it fills a cell, so the clicked car is kept apart for the
    // callback.
    _number = number;
    // The callback holds a Ref instead of a raw pointer, because the cell may be gone before the
    // jump ends.
    engine::Ref<BuyCarItemView> self(this);
    list->JumpToDataIndex(target, 0.2f, [self] {
        if (BuyCarItemView* cell = self.Get()) cell->JumpOver();
    });
}

void BuyCarItemView::JumpOver()
{
    if (Garage* owner = garage.Get()) owner->BuyCarDragEnd(_number);
}
