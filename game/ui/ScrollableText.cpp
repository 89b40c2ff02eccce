/*
 * Append cuts a message with SplitLines, puts each piece into the colour markup with FormatLine,
 * stores the results in messages and adds them to the end of the text component's string. Update
 * measures the rectangle and leaves widthCharLimit for later Append calls, so lines already added
 * keep the width they were cut at. SetTextHeight resizes that same rectangle, and both it and
 * Update take the height of a line from LineHeight.
 */
#include "game/ui/ScrollableText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/ui/UiText.h"

void ScrollableText::Reflect(engine::TypeBuilder<ScrollableText>& t)
{
    t.Field("messages", &ScrollableText::messages)
        .Field("nowMessage", &ScrollableText::nowMessage)
        .Field("pageCount", &ScrollableText::pageCount)
        .Field("textCompoment", &ScrollableText::textCompoment)
        .Field("heightLineCountLimit", &ScrollableText::heightLineCountLimit)
        .Field("widthCharLimit", &ScrollableText::widthCharLimit)
        .Field("fontSizeScale", &ScrollableText::fontSizeScale)
        .Field("rectSize", &ScrollableText::rectSize)
        .Field("scrollbar", &ScrollableText::scrollbar)
        .Field("colorFormat", &ScrollableText::colorFormat)
        .Method("ClearMessage", &ScrollableText::ClearMessage);
}

float ScrollableText::LineHeight() const
{
    const engine::Text* text = textCompoment.Get();
    return text ? fontSizeScale.y * static_cast<float>(text->GetFontSize()) : 0.0f;
}

// With fontSizeScale.y at 1 and a font size of 20, 10 lines give a height of 200. Without a text
// or its rectangle nothing is resized.
void ScrollableText::SetTextHeight(int lines)
{
    engine::Text* text = textCompoment.Get();
    engine::RectTransform* rect = text ? text->GetRectTransform() : nullptr;
    if (rect) rect->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, LineHeight() * static_cast<float>(lines));
}

std::string ScrollableText::ColorText(engine::Color color)
{
    auto channel = [](float v) {
        // NaN is replaced first because clamp would let it through to the integer conversion. The
        // clamp also holds a channel to two hex digits: 0.5 gives 127.5, which rounds to 128 and
        // prints as 80.
        const float c = std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, 1.0f);
        return static_cast<unsigned>(std::lround(c * 255.0f));
    };
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", channel(color.r), channel(color.g), channel(color.b),
                  channel(color.a));
    return buffer;
}

// The format is scanned once and inserted text is not scanned again, so a message that itself
// contains {0} or {1} shows it literally.
std::string ScrollableText::FormatLine(const std::string& colorText, const std::string& line) const
{
    std::string out;
    out.reserve(colorFormat.size() + colorText.size() + line.size());
    for (size_t i = 0; i < colorFormat.size(); ++i) {
        if (colorFormat.compare(i, 3, "{0}") == 0) {
            out += colorText;
            i += 2;
        } else if (colorFormat.compare(i, 3, "{1}") == 0) {
            out += line;
            i += 2;
        } else {
            out += colorFormat[i];
        }
    }
    return out;
}

std::vector<std::string> ScrollableText::SplitLines(std::string_view messageStr) const
{
    std::vector<std::string> lines;
    if (messageStr.empty()) return lines;
    size_t start = 0;
    // A piece that is empty or all white space yields no line, so two words with a blank line
    // between them give two lines, not three.
    while (start <= messageStr.size()) {
        size_t end = messageStr.find('\n', start);
        if (end == std::string_view::npos) end = messageStr.size();
        std::string_view piece = messageStr.substr(start, end - start);
        while (!piece.empty() && std::isspace(static_cast<unsigned char>(piece.back()))) piece.remove_suffix(1);
        // The offsets are byte positions of the characters plus the end position, hence the minus
        // one below. Cutting at them keeps a multi-byte character whole.
        const std::vector<size_t> offsets = game::Utf8Offsets(piece);
        const size_t length = offsets.size() - 1;
        // A limit of 0 or less cannot cut anything: the piece stays one line.
        const size_t limit = widthCharLimit > 0 ? static_cast<size_t>(widthCharLimit) : length;
        size_t from = 0;
        bool first = true;
        while (from < length) {
            const size_t to = std::min(from + std::max(limit, size_t(1)), length);
            std::string line(piece.substr(offsets[from], offsets[to] - offsets[from]));
            // With a limit of 4, "abcdefghij" becomes "abcd", then "efgh" and "ij" with the indent
            // in front. The indent is added after cutting and does not count towards the limit.
            lines.push_back(first ? std::move(line) : "    " + line);
            first = false;
            from = to;
        }
        start = end + 1;
    }
    return lines;
}

void ScrollableText::Append(std::string_view message)
{
    Append(message, engine::Color::White());
}

void ScrollableText::Append(std::string_view messageStr, engine::Color targetColor)
{
    const std::string colorText = ColorText(targetColor);
    // nowMessage holds just the lines of the latest call, while messages gathers them until
    // ClearMessage.
    nowMessage.clear();
    for (const std::string& line : SplitLines(messageStr)) nowMessage.push_back(FormatLine(colorText, line));
    messages.insert(messages.end(), nowMessage.begin(), nowMessage.end());
    SetTextHeight(std::max(pageCount, static_cast<int>(messages.size())));
    engine::Text* text = textCompoment.Get();
    if (!text) return;
    std::string added = "\n";
    for (size_t i = 0; i < nowMessage.size(); ++i) {
        if (i > 0) added += '\n';
        added += nowMessage[i];
    }
    text->SetText(text->GetText() + added);
}

void ScrollableText::ClearMessage()
{
    if (engine::Scrollbar* bar = scrollbar.Get()) bar->SetValue(1.0f);
    messages.clear();
    nowMessage.clear();
    if (engine::Text* text = textCompoment.Get()) text->SetText("");
    SetTextHeight(pageCount);
}

void ScrollableText::Start()
{
    ClearMessage();
}

void ScrollableText::Update()
{
    engine::Text* text = textCompoment.Get();
    engine::RectTransform* rect = text ? text->GetRectTransform() : nullptr;
    if (!rect) return;
    rectSize = rect->GetRect().Size();
    const float charWidth = fontSizeScale.x * static_cast<float>(text->GetFontSize());
    const float lineHeight = LineHeight();
    // The cast drops a character that fits only in part: a width of 310 at 20 per character gives
    // 15. A zero font size or scale gives 0, which SplitLines takes as no wrapping.
    widthCharLimit = charWidth > 0.0f ? static_cast<int>(rectSize.x / charWidth) : 0;
    heightLineCountLimit = lineHeight > 0.0f ? static_cast<int>(rectSize.y / lineHeight) : 0;
}
