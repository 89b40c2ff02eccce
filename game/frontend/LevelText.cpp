/*
 * Writes the current level number, after a set prefix, into the text component on the same object,
 * once at start.
 */
#include "game/frontend/LevelText.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/GDEUserDataData.h"
#include "game/core/Main.h"

void LevelText::Start()
{
    Main* main = Main::Sington();
    std::shared_ptr<GDEUserDataData> user = main ? main->GetUserData() : nullptr;
    char number[16];
    // Level 7 gives "07" and 123 stays "123"; no user record gives "00". Sixteen chars hold any
    // 32-bit int.
    std::snprintf(number, sizeof number, "%02d", user ? user->nowlevel() : 0);
    if (engine::Text* text = GetGameObject()->GetComponent<engine::Text>()) text->SetText(ftx + number);
}

void LevelText::Reflect(engine::TypeBuilder<LevelText>& t)
{
    t.Field("ftx", &LevelText::ftx);
}
