#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class Text;

/// An editable line of text. Selecting it (a press) focuses it; while focused it takes the typed
/// characters of the input room (backspace erases, return ends a single line) and the Backspace and
/// Return keys. onValueChanged fires with every change of the text, also when set from code
/// (SetTextWithoutNotify does not fire); onEndEdit fires when the focus ends. The text component
/// shows the text (stars for Password); the placeholder shows while the text is empty.
class InputField : public Selectable, public IPointerClickHandler, public IUpdateSelectedHandler {
public:
    enum class ContentType { Standard = 0, IntegerNumber = 1, DecimalNumber = 2, Alphanumeric = 3, Password = 4 };
    enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };
    /// Lists the fields and methods reachable by name.
    static void Reflect(TypeBuilder<InputField>& t);

    /// The text.
    const std::string& GetText() const { return text; }
    /// Replaces the text (filtered, cut to characterLimit); fires onValueChanged when it changes.
    void SetText(std::string value);
    /// Replaces the text without firing onValueChanged.
    void SetTextWithoutNotify(std::string value);
    /// True while the field takes typed text.
    bool IsFocused() const { return focused_; }
    /// Focuses the field (selecting it).
    void ActivateInputField();
    /// Ends editing: onEndEdit fires with the text.
    void DeactivateInputField();

    /// Hooks the engine and the event system call.
    void OnPointerClick(PointerEventData& eventData) override;
    void OnUpdateSelected(BaseEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    std::string text;
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    bool readOnly = false;
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

private:
    void Set(std::string value, bool sendCallback);
    std::string Filter(const std::string& value) const;
    void UpdateLabel();
    bool focused_ = false;
};

}  // namespace engine
