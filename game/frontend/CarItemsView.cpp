/*
 * Draws one paint or wheel item and handles trying it on, unlocking it and centring it. SetData
 * stores the item and redraws; a click posts the try-on notification and, for a locked item, opens
 * a box that is given the names of BuyYes and WatchBuyOk. Both of those unlock the item, hide the
 * lock and post the try-on again.
 */
#include "game/frontend/CarItemsView.h"

#include "game/core/Main.h"
#include "game/core/NotificationCenter.h"
#include "game/frontend/Garage.h"
#include "game/frontend/RewardResponses.h"
#include "game/services/ads/WatchAdToUnlockItem.h"
#include "game/ui/InfoWindowsCtrl.h"
#include "game/ui/LoopListView.h"
#include "game/ui/SpriteResources.h"
#include "game/ui/widget/WidgetManager.h"
#include "game/ui/widget/WidgetName.h"
#include "game/ui/widget/wSingleton.h"

void CarItemsView::SetData(std::shared_ptr<GDEItemData> data)
{
    _data = std::move(data);
    FreshView();
}

void CarItemsView::SetLock(bool isLock)
{
    if (engine::GameObject* lock = lockObj.Get()) lock->SetActive(isLock);
}

// The lock is updated before the image is looked up, so it is right even on a cell without one.
// Type 1 only tints the image; otherwise the item's icon is loaded, and a missing sprite leaves
// the earlier picture in place.
void CarItemsView::FreshView()
{
    if (!_data) return;
    SetLock(!_data->isunlcok());
    engine::Image* image = view.Get();
    if (!image) return;
    if (type == 1) {
        image->SetColor(_data->paintcolor());
    } else if (auto sprite = SpriteResources::Load("Icon/" + _data->icon())) {
        image->SetSprite(sprite);
        image->SetNativeSize();
    }
}

void CarItemsView::ChangeData()
{
    if (NotificationCenter* center = NotificationCenter::DefaultCenter())
        center->PostNotification(this, type == 1 ? "ChangeColor" : "ChangeWheel");
}

void CarItemsView::OnClick()
{
    if (!_data) return;
    if (_data->isunlcok()) {
        WatchAdToUnlockItem::CloseInfo();
    } else {
        // The last two strings match method names registered in Reflect, so a rename has to change
        // both places.
        WatchAdToUnlockItem::AddInfo(GetGameObject(),
                                     type == 1 ? "Do you wanna unlock this paint?" : "Do you wanna unlock this tyre?",
                                     std::to_string(_data->money()), "BuyYes", "WatchBuyOk");
    }
    ChangeData();
}

void CarItemsView::OnClick_Jump()
{
    LoopListView* list = listView.Get();
    if (!list) return;
    int target = dataIndex - list->centerNumber;
    // With the centre at slot 2 and 24 cells, entry 1 gives 1 - 2 = -1, which wraps to 23.
    if (target < 0) target += list->NumberOfCells();
    // Kept apart from `number`, which GetCellView overwrites if the cell is given another entry
    // during the 0.2 s move.
    _number = number;
    engine::Ref<CarItemsView> self(this);
    list->JumpToDataIndex(target, 0.2f, [self] {
        // The cell may be gone when the move ends, so it is looked up again through the Ref.
        if (CarItemsView* cell = self.Get()) cell->JumpOver();
    });
}

void CarItemsView::JumpOver()
{
    Garage* owner = garage.Get();
    if (!owner) return;
    if (type == 1)
        owner->PaintDragEnd(_number);
    else
        owner->WheelDragEnd(_number);
}

void CarItemsView::BuyYes()
{
    // An item already unlocked is not charged again.
    if (!_data || _data->isunlcok()) return;
    // A balance equal to the price is enough: at a price of 500, 499 opens the dialog and 500
    // buys.
    if (RewardResponses::Balance() < _data->money()) {
        InfoWindowsCtrl::AddInfo(GetGameObject(), "Not enough cash!\nDo you want to buy some?", "GoShop", false,
                                 "OnClick", false, 0.0f, "");
        return;
    }
    RewardResponses::Credit(-_data->money());
    _data->Set_isunlcok(true);
    SetLock(false);
    ChangeData();
    Main::PlaySoundEffect("Buy");
}

void CarItemsView::WatchBuyOk()
{
    if (!_data) return;
    _data->Set_isunlcok(true);
    SetLock(false);
    ChangeData();
    Main::PlaySoundEffect("Buy");
}

void CarItemsView::GoShop()
{
    if (Druvex::Widget::WidgetManager* widgets = wSingleton<Druvex::Widget::WidgetManager>::Instance())
        widgets->Push(Druvex::Widget::WidgetName::ShopPanle, true, false, false, false, true);
}

void CarItemsView::Reflect(engine::TypeBuilder<CarItemsView>& t)
{
    t.Field("type", &CarItemsView::type)
        .Field("view", &CarItemsView::view)
        .Field("lockObj", &CarItemsView::lockObj)
        .Field("number", &CarItemsView::number)
        .Field("garage", &CarItemsView::garage)
        .Method("OnClick", &CarItemsView::OnClick)
        .Method("OnClick_Jump", &CarItemsView::OnClick_Jump)
        .Method("JumpOver", &CarItemsView::JumpOver)
        .Method("BuyYes", &CarItemsView::BuyYes)
        .Method("WatchBuyOk", &CarItemsView::WatchBuyOk)
        .Method("GoShop", &CarItemsView::GoShop);
}
