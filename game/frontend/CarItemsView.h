#pragma once
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "game/core/GDEItemData.h"
#include "game/ui/LoopListCell.h"

class Garage;

/// A cell of the garage's paint (type 1) or wheel (type 0) list: tries its item on and buys it.
class CarItemsView : public LoopListCell {
public:
    std::shared_ptr<GDEItemData> _data;
    int type = 1;
    engine::Ref<engine::Image> view;
    engine::Ref<engine::GameObject> lockObj;
    engine::Ref<Garage> garage;
    int number = 0;
    int _number = 0;

    void SetData(std::shared_ptr<GDEItemData> data);
    void SetLock(bool isLock);
    void FreshView();
    void RefreshCellView() override { FreshView(); }
    /// Try-on: posts "ChangeColor" (type 1) or "ChangeWheel" (type 0) with this cell as sender.
    void ChangeData();
    /// Tries the item on; a locked one also opens the unlock box with its price, an owned one closes it.
    void OnClick();
    /// Moves the list so this cell sits in the centre slot (0.2 s), then tells the garage.
    void OnClick_Jump();
    void JumpOver();
    /// Buys the item with coins; too few coins opens the coin dialog.
    void BuyYes();
    /// The item's video reward.
    void WatchBuyOk();
    void GoShop();

    static void Reflect(engine::TypeBuilder<CarItemsView>& t);
};
