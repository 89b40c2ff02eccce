#pragma once
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Event.h"

namespace engine {
class Image;
class RectTransform;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

/// One element of a drop-down list: a text with a check image that shows whether it is the
/// selected one.
class DropDownItemElement : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<DropDownItemElement>& t);

    /// The entry's text ("" without a text).
    std::string GetText() const;
    /// Sets the text and renames the element's object to it.
    void SetText(const std::string& value);
    bool IsOn() const { return _isOn; }
    /// A changed value is stored and ToggleEvent runs; the same value does nothing.
    void SetIsOn(bool value);
    /// The element's own rectangle (looked up and kept while unset).
    engine::RectTransform* elementRect();
    /// The rectangle's size (zero without one).
    engine::Vector2 size();
    /// Stores the state and updates the check image, without the event.
    void SetToggleWithoutEvent(bool flag);
    /// Flips the state and runs ToggleEvent.
    void Toggle();
    /// SetIsOn(flag).
    void Toggle(bool flag) { SetIsOn(flag); }
    /// Fires toggleEvent, then UpdateState.
    void ToggleEvent();
    /// The check image is enabled exactly while the element is on.
    void UpdateState();
    /// True when the text equals `value` (ordinal).
    bool Equals(std::string_view value) const { return GetText() == value; }
    /// True when the texts are equal; false for null.
    bool Equals(const DropDownItemElement* other) const { return other && GetText() == other->GetText(); }

    engine::Ref<engine::Image> checkImage;
    engine::Ref<engine::Text> elementText;
    engine::Ref<engine::RectTransform> _elementRect;
    engine::Event<> toggleEvent;
    bool _isOn = true;
};
