/*
 * Builds the pop-up's text, such as Jump+50, when its text object still exists.
 */
#include "game/levels/stunts/StuntTextData.h"

#include "engine/ui/Text.h"

void StuntTextData::SetText()
{
    if (engine::Text* text = info.Get()) text->SetText(stuntName + "+" + std::to_string(score));
}
