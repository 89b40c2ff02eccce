/*
 * Fills a driver card's portrait and texts from one car record; a null record leaves the card as
 * it was, and an unset widget is skipped without stopping the others.
 */
#include "game/vehicles/InGamePlayerIdu.h"

#include "engine/render/Sprite.h"
#include "engine/scene/Resources.h"
#include "game/core/GDECarData.h"

using namespace engine;

void InGamePlayerIdu::LoadData(const std::shared_ptr<GDECarData>& data)
{
    if (!data) return;
    if (Image* head = headImage.Get()) {
        head->SetSprite(Resources::Load<Sprite>("Icon/" + data->headimage()));
        // Comes after SetSprite because the native size is that of the sprite now assigned.
        head->SetNativeSize();
    }
    if (name1) name1->SetText(data->playerName());
    if (name2) name2->SetText(data->playerName());
    if (otherInfo) otherInfo->SetText("Age:" + std::to_string(data->age()) + "\nFrom:" + data->comefrom());
}

void InGamePlayerIdu::Reflect(TypeBuilder<InGamePlayerIdu>& t)
{
    t.Field("headImage", &InGamePlayerIdu::headImage)
        .Field("name1", &InGamePlayerIdu::name1)
        .Field("name2", &InGamePlayerIdu::name2)
        .Field("otherInfo", &InGamePlayerIdu::otherInfo);
}
