/*
 * Opens a contact panel from a template, copies its text and closes it, each through a method
 * registered by name. Copying does nothing when contactText is empty, and closing destroys the
 * object that carries this component.
 */
#include "game/ui/FillInfo.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/platform/Clipboard.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Text.h"

void FillInfo::Reflect(engine::TypeBuilder<FillInfo>& t)
{
    t.Field("contactText", &FillInfo::contactText)
        .Method("OpenInfo", &FillInfo::OpenInfo)
        .Method("CopyToBoard", &FillInfo::CopyToBoard)
        .Method("ClosePanel", &FillInfo::ClosePanel);
}

void FillInfo::OpenInfo()
{
    engine::Resources::Instantiate("InfoContact");
}

void FillInfo::CopyToBoard()
{
    if (engine::Text* text = contactText.Get()) engine::Clipboard::SetText(text->GetText());
}

void FillInfo::ClosePanel()
{
    engine::Destroy(GetGameObject());
}
