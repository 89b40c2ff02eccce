/*
 * Fills a driver card from one car record; each widget is optional, so an unbound one is skipped
 * and the others are still filled.
 */
#include "game/frontend/PlayerInfoWindows.h"

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Resources.h"
#include "game/core/GDECarData.h"

void PlayerInfoWindows::LoadData(const GDECarData& data)
{
    if (engine::Image* image = head.Get()) {
        const std::string path = "Icon/" + data.headimage();
        if (std::shared_ptr<engine::Sprite> sprite = engine::Resources::Load<engine::Sprite>(path)) {
            image->SetSprite(sprite);
            // Must follow SetSprite, because the native size is that of the picture now set.
            image->SetNativeSize();
        } else {
            // Only the picture is affected here; the text lines below are still updated, so the
            // card can show new text beside the previous head.
            engine::Log::Warning("PlayerInfoWindows: no picture \"" + path + "\"", this);
        }
    }
    if (engine::Text* text = playerName.Get()) text->SetText("Name:" + data.playerName());
    if (engine::Text* text = comeFrom.Get()) text->SetText("From:" + data.comefrom());
    if (engine::Text* text = age.Get()) text->SetText("Age:  " + std::to_string(data.age()));
}

void PlayerInfoWindows::Reflect(engine::TypeBuilder<PlayerInfoWindows>& t)
{
    t.Field("head", &PlayerInfoWindows::head)
        .Field("playerName", &PlayerInfoWindows::playerName)
        .Field("comeFrom", &PlayerInfoWindows::comeFrom)
        .Field("age", &PlayerInfoWindows::age);
}
