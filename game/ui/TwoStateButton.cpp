/*
 * Swaps a button's sprite by index and, with isHide false, switches its object's active state as
 * well. Icon changes go through ShowIcon, which drops an index outside the list and takes the
 * image from a lookup cached against the object's component version.
 */
#include "game/ui/TwoStateButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"

void TwoStateButton::Reflect(engine::TypeBuilder<TwoStateButton>& t)
{
    t.Field("buttonName", &TwoStateButton::buttonName)
        .Field("icons", &TwoStateButton::icons)
        .Field("isHide", &TwoStateButton::isHide)
        .Method("ChangeToNormal", &TwoStateButton::ChangeToNormal)
        .Method("ChangeToSelect", &TwoStateButton::ChangeToSelect)
        .Method("ChangeTo", &TwoStateButton::ChangeTo);
}

engine::Image* TwoStateButton::IconImage()
{
    const uint64_t version = GetGameObject()->ComponentsVersion();
    engine::Image* image = image_.Get();
    // A null image with a non-zero handle was found once and has since gone. Null with a zero
    // handle means none was found, and that answer is kept too until the version changes.
    if (!imageKnown_ || imageVersion_ != version || (!image && image_.GetHandle() != 0)) {
        image = GetComponent<engine::Image>();
        image_ = image;
        imageVersion_ = version;
        imageKnown_ = true;
    }
    return image;
}

void TwoStateButton::ShowIcon(int id)
{
    if (id < 0 || id >= static_cast<int>(icons.size())) return;
    if (engine::Image* image = IconImage()) image->SetSprite(icons[static_cast<size_t>(id)]);
}

void TwoStateButton::ChangeToNormal()
{
    if (!isHide) GetGameObject()->SetActive(false);
    ShowIcon(0);
}

void TwoStateButton::ChangeToSelect()
{
    if (!isHide) GetGameObject()->SetActive(true);
    ShowIcon(1);
}

void TwoStateButton::ChangeTo(int id)
{
    ShowIcon(id);
    if (!isHide) GetGameObject()->SetActive(id != 0);
}
