/*
 * Shows one item as owned or locked and carries it through its purchase. OnClick posts a change
 * notice for an owned item, or opens a dialog that is handed the names of the follow-up methods.
 * BuyYes takes the price from the balance, SuccedWatchADs takes nothing, and both end in Unlocked,
 * which marks the item, redraws the button and posts the same notice as a click on an owned item.
 */
#include "game/frontend/ItemBuyButton.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "game/core/Main.h"
#include "game/core/NotificationCenter.h"
#include "game/frontend/RewardResponses.h"
#include "game/frontend/SceneSwitch.h"
#include "game/ui/InfoWindowsCtrl.h"
#include "game/ui/SpriteResources.h"

namespace {
// Halves the colour channels but sets alpha to 1 whatever came in: (1, 0.8, 0.6, 0.2) gives (0.5,
// 0.4, 0.3, 1).
engine::Color Dimmed(engine::Color c)
{
    return engine::Color(c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, 1.0f);
}

void PutSprite(engine::Image* image, const std::string& path)
{
    if (!image) return;
    if (auto sprite = SpriteResources::Load(path))
        image->SetSprite(sprite);
    else
        engine::Log::Warning("ItemBuyButton: no icon \"" + path + "\"");
    // Runs for a missing icon too; the image then keeps its former sprite.
    image->SetNativeSize();
}
}  // namespace

// BuyYes, SuccedWatchADs and GoShop are also passed to the dialog as strings, so a rename must
// change both places.
void ItemBuyButton::Reflect(engine::TypeBuilder<ItemBuyButton>& t)
{
    t.Field("paintColor", &ItemBuyButton::paintColor)
        .Field("NowpaintColor", &ItemBuyButton::NowpaintColor)
        .Field("button", &ItemBuyButton::button)
        .Field("carlock", &ItemBuyButton::carlock)
        .Field("needmoney", &ItemBuyButton::needmoney)
        .Field("type", &ItemBuyButton::type)
        .Method("SetUnLock", &ItemBuyButton::SetUnLock)
        .Method("SetLock", &ItemBuyButton::SetLock)
        .Method("OnClick", &ItemBuyButton::OnClick)
        .Method("ChangeData", &ItemBuyButton::ChangeData)
        .Method("BuyYes", &ItemBuyButton::BuyYes)
        .Method("SuccedWatchADs", &ItemBuyButton::SuccedWatchADs)
        .Method("GoShop", &ItemBuyButton::GoShop);
}

void ItemBuyButton::LoadData(std::shared_ptr<GDEItemData> ndata)
{
    data = std::move(ndata);
    // Null data leaves the look as it was; a click then plays its sound and does nothing more.
    if (!data) return;
    if (data->isunlcok())
        SetUnLock();
    else
        SetLock();
}

void ItemBuyButton::SetUnLock()
{
    if (!data) return;
    engine::Image* image = paintColor.Get();
    // This tint lasts only for paint. Tyres and boards show a picture instead, so their branches
    // set the colour back to white.
    if (image) image->SetColor(data->paintcolor());
    if (type == 0) {
        PutSprite(image, "Icon/" + data->icon());
        if (image) image->SetColor(engine::Color(1, 1, 1, 1));
    } else if (type == 2) {
        PutSprite(image, "Icon/Installed");
        if (image) image->SetColor(engine::Color(1, 1, 1, 1));
    }
    if (engine::Image* b = button.Get()) b->SetColor(engine::Color(1, 1, 1, 1));
    if (engine::GameObject* lock = carlock.Get()) lock->SetActive(false);
}

void ItemBuyButton::SetLock()
{
    if (!data) return;
    engine::Image* image = paintColor.Get();
    const engine::Color half = Dimmed(engine::Color(1, 1, 1, 1));
    if (type == 1) {
        if (image) image->SetColor(Dimmed(data->paintcolor()));
        if (engine::Image* now = NowpaintColor.Get()) now->SetColor(Dimmed(data->paintcolor()));
    } else if (type == 0) {
        PutSprite(image, "Icon/" + data->icon());
        if (image) image->SetColor(half);
    } else if (type == 2 && image) {
        // A locked board loads no picture; the sprite already on the image is only dimmed.
        image->SetNativeSize();
        image->SetColor(half);
    }
    if (engine::Image* b = button.Get()) b->SetColor(half);
    if (engine::GameObject* lock = carlock.Get()) lock->SetActive(true);
    if (engine::Text* price = needmoney.Get()) price->SetText(std::to_string(data->money()));
}

void ItemBuyButton::OnClick()
{
    Main::PlaySoundEffect("Menu_Click01");
    if (!data) return;
    if (data->isunlcok()) {
        ChangeData();
        return;
    }
    if (type != 1 && type != 0) return;  // a locked board is not offered
    // The two follow-ups differ in cost: BuyYes charges the price, SuccedWatchADs unlocks without
    // touching the balance.
    InfoWindowsCtrl::AddInfo(GetGameObject(),
                             type == 1 ? "Do you wanna unlock this PAINT?" : "Do you wanna unlock this TYRE?", "BuyYes",
                             false, "", true, static_cast<float>(data->money()), "SuccedWatchADs");
}

void ItemBuyButton::ChangeData()
{
    // Types other than 1 and 0 all post "ChangeBoard".
    const char* name = type == 1 ? "ChangeColor" : type == 0 ? "ChangeWheel" : "ChangeBoard";
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->PostNotification(this, name);
}

void ItemBuyButton::BuyYes()
{
    // An item already owned is turned away, so a repeated call cannot charge for it twice.
    if (!data || data->isunlcok()) return;
    // An exact balance is enough: 500 coins buy a 500 item, 499 lead to the shop question.
    if (RewardResponses::Balance() < data->money()) {
        InfoWindowsCtrl::AddInfo(GetGameObject(), "Not enough cash!\nDo you want to buy some?", "GoShop", false, "",
                                 false, 0.0f, "");
        return;
    }
    // A payment is a negative credit: a price of 500 credits -500.
    RewardResponses::Credit(-data->money());
    Unlocked();
}

void ItemBuyButton::SuccedWatchADs()
{
    if (!data) return;
    Unlocked();
}

// Reads data without a null test, so callers must check it first, as both do. The flag is set
// before ChangeData, so receivers of the notice find the item already owned.
void ItemBuyButton::Unlocked()
{
    data->Set_isunlcok(true);
    SetUnLock();
    ChangeData();
    Main::PlaySoundEffect("Buy");
}

void ItemBuyButton::GoShop()
{
    // There is no "Shop" scene in the build: the switch logs that and changes nothing.
    SceneSwitch::StartChange("Shop", 2.0f);
}
