/*
 * Drives a button's selected overlay and its dot through separate switches: selection toggles the
 * dot image's enabled flag, lighting toggles the dot object's active state. Awake fills the
 * references the setters work on, and a setter passes over a part that was not found.
 */
#include "game/ui/ThreeStateButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void ThreeStateButton::Reflect(engine::TypeBuilder<ThreeStateButton>& t)
{
    t.Field("_button", &ThreeStateButton::_button)
        .Field("redPoint", &ThreeStateButton::redPoint)
        .Field("selectedObj", &ThreeStateButton::selectedObj)
        .Field("choosed", &ThreeStateButton::choosed)
        .Method("SetChoosed", &ThreeStateButton::SetChoosed)
        .Method("SetResPoint", &ThreeStateButton::SetResPoint)
        .Method("SetLight", &ThreeStateButton::SetLight);
}

void ThreeStateButton::FindParts()
{
    // A reference that is already stored is kept; only empty ones are looked up.
    if (!_button) _button = GetComponent<engine::Button>();
    engine::Transform* own = GetTransform();
    if (!redPoint)
        if (engine::Transform* dot = own->Find("RedPoint"))
            redPoint = dot->GetGameObject()->GetComponent<engine::Image>();
    if (!selectedObj)
        if (engine::Transform* overlay = own->Find("SelectedImage")) selectedObj = overlay->GetGameObject();
}

void ThreeStateButton::Awake()
{
    FindParts();
}

void ThreeStateButton::SetChoosed(bool setChoosed)
{
    if (engine::GameObject* overlay = selectedObj.Get()) overlay->SetActive(setChoosed);
    // Deselecting only enables the image again, so a dot put out in the meantime stays out.
    if (engine::Image* dot = redPoint.Get()) dot->SetEnabled(!setChoosed);
    choosed = setChoosed;
}

void ThreeStateButton::SetResPoint(bool setEnable)
{
    if (engine::Image* dot = redPoint.Get()) dot->GetGameObject()->SetActive(setEnable);
}

void ThreeStateButton::SetLight(bool isLight)
{
    engine::Image* dot = redPoint.Get();
    if (dot && dot->GetGameObject()->ActiveSelf() != isLight) dot->GetGameObject()->SetActive(isLight);
}
