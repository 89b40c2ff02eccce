#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GDEItemData.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

/// An item as a button: paint (type 1), tyre (type 0) or board (type 2), owned or locked with its
/// price; a click tries it on or offers it through the shared dialog.
class ItemBuyButton : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<ItemBuyButton>& t);

    /// Takes the item and shows the owned or the locked look.
    void LoadData(std::shared_ptr<GDEItemData> ndata);
    void SetUnLock();
    void SetLock();
    void OnClick();
    /// Posts "ChangeColor", "ChangeWheel" or "ChangeBoard" with this button as sender.
    void ChangeData();
    void BuyYes();
    void SuccedWatchADs();
    void GoShop();

    engine::Ref<engine::Image> paintColor;
    engine::Ref<engine::Image> NowpaintColor;
    engine::Ref<engine::Image> button;
    engine::Ref<engine::GameObject> carlock;
    engine::Ref<engine::Text> needmoney;
    std::shared_ptr<GDEItemData> data;
    int type = 1;

private:
    void Unlocked();
};
