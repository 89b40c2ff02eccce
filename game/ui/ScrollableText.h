#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class Scrollbar;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

/// A log view: appends coloured lines, wrapped at the characters that fit the text's width, to a text
/// inside a scroll view, and keeps the text's height at least pageCount lines and else one line per
/// message. Every frame it measures how many characters and lines fit (widthCharLimit,
/// heightLineCountLimit); before the first measurement, or in a rectangle narrower than one character,
/// lines are not wrapped.
class ScrollableText : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<ScrollableText>& t);

    /// Appends `message` in white.
    void Append(std::string_view message);
    /// Appends `messageStr` in `targetColor`, starting on a new line (an empty message adds an empty
    /// line): each line of it has its trailing white space trimmed, is cut into pieces of widthCharLimit
    /// characters (the pieces after the first indented by four spaces) and coloured with colorFormat.
    void Append(std::string_view messageStr, engine::Color targetColor);
    /// Empties the log: the scrollbar to the top, no lines, an empty text pageCount lines high.
    void ClearMessage();
    /// The lines of `messageStr` as Append cuts them, before colouring.
    std::vector<std::string> SplitLines(std::string_view messageStr) const;
    /// "#RRGGBBAA" of `color` in upper-case hexadecimal, 8 bits a channel.
    static std::string ColorText(engine::Color color);

    /// ClearMessage.
    void Start() override;
    /// Measures rectSize, widthCharLimit and heightLineCountLimit.
    void Update() override;

    // Fields, in declaration order.
    std::vector<std::string> messages;
    std::vector<std::string> nowMessage;
    int pageCount = 10;
    engine::Ref<engine::Text> textCompoment;
    int heightLineCountLimit = 2;
    int widthCharLimit = 0;
    engine::Vector2 fontSizeScale{1.0f, 1.0f};
    engine::Vector2 rectSize;
    engine::Ref<engine::Scrollbar> scrollbar;
    std::string colorFormat = "<color={0}>{1}</color>";

private:
    float LineHeight() const;
    void SetTextHeight(int lines);
    std::string FormatLine(const std::string& colorText, const std::string& line) const;
};
