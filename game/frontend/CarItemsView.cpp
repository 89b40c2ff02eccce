#include "game/frontend/CarItemsView.h"

#include "engine/scene/Resources.h"
#include "game/core/Main.h"
#include "game/core/NotificationCenter.h"
#include "game/frontend/RewardResponses.h"
#include "game/ui/InfoWindowsCtrl.h"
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

void CarItemsView::FreshView()
{
    if (!_data) return;
    SetLock(!_data->isunlcok());
    engine::Image* image = view.Get();
    if (!image) return;
    if (type == 1)
        image->SetColor(_data->paintcolor());
    else if (auto sprite = engine::Resources::Load<engine::Sprite>("Icon/" + _data->icon()))
        image->SetSprite(sprite);
}

void CarItemsView::ChangeData()
{
    if (NotificationCenter* center = NotificationCenter::DefaultCenter())
        center->PostNotification(this, type == 1 ? "ChangeColor" : "ChangeWheel");
}

void CarItemsView::OnClick()
{
    ChangeData();
}

void CarItemsView::BuyYes()
{
    if (!_data || _data->isunlcok()) return;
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
        .Method("OnClick", &CarItemsView::OnClick)
        .Method("BuyYes", &CarItemsView::BuyYes)
        .Method("WatchBuyOk", &CarItemsView::WatchBuyOk)
        .Method("GoShop", &CarItemsView::GoShop);
}
