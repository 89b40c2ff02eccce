/*
 * Edits a string from typed input while the field has focus. Code changes and typing both go
 * through Set, which filters the value, compares it with the current text, refreshes the label and
 * then optionally notifies. Focus starts on a click or selection and ends on submit, deselection
 * or disabling, all through DeactivateInputField, which fires onEndEdit. Text is UTF-8, so erasing
 * and counting work on code points, not bytes.
 */
#include "engine/ui/InputField.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"

namespace engine {

void InputField::Reflect(TypeBuilder<InputField>& t)
{
    t.Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("text", &InputField::text)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("contentType", &InputField::contentType)
        .Field("lineType", &InputField::lineType)
        .Field("readOnly", &InputField::readOnly)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onEndEdit", &InputField::onEndEdit)
        .Method("SetText", &InputField::SetText)
        .Method("ActivateInputField", &InputField::ActivateInputField)
        .Method("DeactivateInputField", &InputField::DeactivateInputField);
}

namespace {
// Removes trailing continuation bytes (binary 10xxxxxx) up to and including the lead byte, so a
// three-byte character goes in one call. An empty string is left alone.
void PopCodePoint(std::string& s)
{
    while (!s.empty()) {
        unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}

size_t CodePoints(const std::string& s)
{
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

// Builds the result left to right, so each rule looks at what was already kept: a minus only fits
// at the start and a decimal takes one point. As a DecimalNumber, "1-2.3.4" becomes "12.34".
std::string InputField::Filter(const std::string& value) const
{
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(value[i]);
        if (c == '\n' && lineType == LineType::SingleLine) continue;
        bool keep = true;
        switch (contentType) {
            case ContentType::IntegerNumber:
                keep = std::isdigit(c) || (c == '-' && out.empty());
                break;
            case ContentType::DecimalNumber:
                keep = std::isdigit(c) || (c == '-' && out.empty()) || (c == '.' && out.find('.') == std::string::npos);
                break;
            case ContentType::Alphanumeric:
                keep = std::isalnum(c) != 0;
                break;
            default:
                break;
        }
        if (!keep) continue;
        // Tested only at the first byte of a code point, so the limit never cuts a character in
        // half. A limit of 0 or less means none.
        if (characterLimit > 0 && (c & 0xC0) != 0x80 && CodePoints(out) >= size_t(characterLimit)) break;
        out += char(c);
    }
    return out;
}

void InputField::Set(std::string value, bool sendCallback)
{
    std::string filtered = Filter(value);
    // Compared after filtering, so input that filters down to the current text fires nothing.
    if (filtered == text) return;
    text = std::move(filtered);
    UpdateLabel();
    if (sendCallback) onValueChanged.Invoke(text);
}

void InputField::SetText(std::string value)
{
    Set(std::move(value), true);
}

void InputField::SetTextWithoutNotify(std::string value)
{
    Set(std::move(value), false);
}

void InputField::UpdateLabel()
{
    if (Text* t = textComponent.Get())
        t->SetText(contentType == ContentType::Password ? std::string(CodePoints(text), '*') : text);
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text.empty());
}

void InputField::ActivateInputField()
{
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
    // Selecting leads back here through OnSelect; the check avoids selecting the object again when
    // it already is selected.
    if (EventSystem* es = EventSystem::Current(); es && es->GetCurrentSelectedGameObject() != GetGameObject())
        es->SetSelectedGameObject(GetGameObject());
}

void InputField::DeactivateInputField()
{
    if (!focused_) return;
    // Cleared before the event so that a handler which deselects or disables the field does not
    // fire onEndEdit a second time.
    focused_ = false;
    onEndEdit.Invoke(text);
}

void InputField::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button == PointerButton::Left) ActivateInputField();
}

void InputField::OnSelect(BaseEventData& eventData)
{
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData)
{
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

void InputField::OnUpdateSelected(BaseEventData&)
{
    if (!focused_ || readOnly) return;
    std::string value = text;
    bool submit = Input::GetKeyDown(KeyCode::Return) && lineType != LineType::MultiLineNewline;
    if (Input::GetKeyDown(KeyCode::Backspace)) PopCodePoint(value);
    const std::string typed = Input::InputString();
    for (size_t i = 0; i < typed.size() && !submit;) {
        // Takes a lead byte with its continuation bytes, so a character is accepted or dropped
        // whole.
        size_t n = 1;
        while (i + n < typed.size() && (static_cast<unsigned char>(typed[i + n]) & 0xC0) == 0x80) ++n;
        std::string piece = typed.substr(i, n);
        i += n;
        if (piece == "\b") {
            PopCodePoint(value);
        } else if (piece == "\n" || piece == "\r") {
            if (lineType == LineType::MultiLineNewline)
                value += '\n';
            else
                submit = true;
        } else {
            // A character the field would not keep (over the limit, not a digit, ...) is dropped.
            std::string candidate = value + piece;
            // Filter serves as the test: with a limit of 3, "abc" plus "d" filters back to "abc",
            // which differs from the candidate, so "d" is dropped.
            if (Filter(candidate) == candidate) value = std::move(candidate);
        }
    }
    // The text is stored before editing ends, so onValueChanged comes first and onEndEdit carries
    // the final text.
    SetText(value);
    if (submit) DeactivateInputField();
}

void InputField::OnEnable()
{
    Selectable::OnEnable();
    // Text assigned directly to the field has bypassed Set, so it is filtered here, without firing
    // onValueChanged.
    text = Filter(text);
    UpdateLabel();
}

void InputField::OnDisable()
{
    DeactivateInputField();
    Selectable::OnDisable();
}

}  // namespace engine
