#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "game/core/GDEItemData.h"

/// A cell of the garage's paint (type 1) or wheel (type 0) list: tries its item on and buys it.
class CarItemsView : public engine::Behaviour {
public:
    std::shared_ptr<GDEItemData> _data;
    int type = 1;
    engine::Ref<engine::Image> view;
    engine::Ref<engine::GameObject> lockObj;
    int number = 0;

    void SetData(std::shared_ptr<GDEItemData> data);
    void SetLock(bool isLock);
    void FreshView();
    /// Try-on: posts "ChangeColor" (type 1) or "ChangeWheel" (type 0) with this cell as sender.
    void ChangeData();
    void OnClick();
    /// Buys the item with coins; too few coins opens the coin dialog.
    void BuyYes();
    /// The item's video reward.
    void WatchBuyOk();
    void GoShop();

    static void Reflect(engine::TypeBuilder<CarItemsView>& t);
};
