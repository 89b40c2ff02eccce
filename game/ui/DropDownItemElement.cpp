/*
 * Keeps an element's on/off state and mirrors it in the check image. SetIsOn and Toggle store
 * _isOn first, then fire toggleEvent, and refresh the image last, so listeners already read the
 * new state while the image still shows the old one. SetToggleWithoutEvent skips the listeners,
 * which lets a caller set the state without setting off their reactions.
 */
#include "game/ui/DropDownItemElement.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void DropDownItemElement::Reflect(engine::TypeBuilder<DropDownItemElement>& t)
{
    t.Field("checkImage", &DropDownItemElement::checkImage)
        .Field("elementText", &DropDownItemElement::elementText)
        .Field("_elementRect", &DropDownItemElement::_elementRect)
        .Field("toggleEvent", &DropDownItemElement::toggleEvent)
        .Field("_isOn", &DropDownItemElement::_isOn)
        .Method("Toggle", static_cast<void (DropDownItemElement::*)()>(&DropDownItemElement::Toggle))
        .Method("ToggleEvent", &DropDownItemElement::ToggleEvent)
        .Method("UpdateState", &DropDownItemElement::UpdateState);
}

std::string DropDownItemElement::GetText() const
{
    const engine::Text* text = elementText.Get();
    return text ? text->GetText() : std::string();
}

void DropDownItemElement::SetText(const std::string& value)
{
    if (engine::Text* text = elementText.Get()) text->SetText(value);
    // The rename happens even without a text component, while GetText then still returns "".
    GetGameObject()->SetName(value);
}

void DropDownItemElement::SetIsOn(bool value)
{
    // With the default _isOn of true, SetIsOn(true) stops here and no listener runs.
    if (value == _isOn) return;
    _isOn = value;
    ToggleEvent();
}

engine::RectTransform* DropDownItemElement::elementRect()
{
    if (!_elementRect)
        if (auto* rect = engine::RectTransform::Of(this)) _elementRect = rect;
    return _elementRect.Get();
}

engine::Vector2 DropDownItemElement::size()
{
    engine::RectTransform* rect = elementRect();
    if (!rect) return engine::Vector2::Zero();
    engine::Rect r = rect->GetRect();
    return engine::Vector2(r.width, r.height);
}

void DropDownItemElement::SetToggleWithoutEvent(bool flag)
{
    _isOn = flag;
    UpdateState();
}

void DropDownItemElement::Toggle()
{
    _isOn = !_isOn;
    ToggleEvent();
}

void DropDownItemElement::ToggleEvent()
{
    // A listener may destroy this element, so the reference is tested before members are used
    // again.
    engine::Ref<DropDownItemElement> self(this);
    toggleEvent.Invoke();
    if (self) UpdateState();
}

void DropDownItemElement::UpdateState()
{
    if (engine::Image* image = checkImage.Get()) image->SetEnabled(_isOn);
}
