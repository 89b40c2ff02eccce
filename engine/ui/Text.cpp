/*
 * Splits marked-up text into styled runs, lays them out as lines of glyphs and derives preferred
 * sizes from those lines. ParseRichText produces the runs, LayoutGlyphs cuts them into UTF-8 code
 * points and wraps them, and GetLines and the preferred sizes all read that layout, so they agree
 * on where lines break. Widths are an estimate, half the font size per code point, not real font
 * metrics. Nothing is cached: each query parses and lays out the text again.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Text::Reflect(TypeBuilder<Text>& t)
{
    t.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("fontStyle", &Text::fontStyle)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("supportRichText", &Text::supportRichText)
        .Field("alignment", &Text::alignment)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("verticalOverflow", &Text::verticalOverflow);
}

namespace {

// Reads the byte count from the high bits of a UTF-8 lead byte: 0xE2 >> 4 is 0xE, so 3. A stray
// continuation byte or invalid lead counts as 1, which keeps the callers' loops moving forward.
size_t CodePointLength(unsigned char lead)
{
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    // The cast matters: std::tolower is undefined for negative values, which a plain char can hold
    // for non-ASCII bytes.
    c = char(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Accepts #RRGGBB, #RRGGBBAA or a listed lower-case name, optionally in double quotes. On failure
// it returns false and leaves out untouched, and the caller then shows the tag as text.
bool ParseColor(std::string_view v, Color& out)
{
    if (!v.empty() && v.front() == '"' && v.size() >= 2 && v.back() == '"') v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        std::string_view hex = v.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return false;
        // Alpha starts at 1 for the six-digit form. "#ff8000" gives 255/255, 128/255 and 0, so
        // about (1, 0.502, 0, 1).
        float ch[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < hex.size() / 2; ++i) {
            int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
            if (hi < 0 || lo < 0) return false;
            ch[i] = float(hi * 16 + lo) / 255.0f;
        }
        out = Color(ch[0], ch[1], ch[2], ch[3]);
        return true;
    }
    struct Named {
        const char* name;
        Color color;
    };
    static constexpr Named kNames[] = {
        {"black", Color(0, 0, 0, 1)},
        {"blue", Color(0, 0, 1, 1)},
        {"cyan", Color(0, 1, 1, 1)},
        {"aqua", Color(0, 1, 1, 1)},
        {"gray", Color(0.5f, 0.5f, 0.5f, 1)},
        {"grey", Color(0.5f, 0.5f, 0.5f, 1)},
        {"green", Color(0, 0.5f, 0, 1)},
        {"lime", Color(0, 1, 0, 1)},
        {"magenta", Color(1, 0, 1, 1)},
        {"red", Color(1, 0, 0, 1)},
        {"white", Color(1, 1, 1, 1)},
        {"yellow", Color(1, 1, 0, 1)},
        {"orange", Color(1, 0.647f, 0, 1)},
        {"purple", Color(0.5f, 0, 0.5f, 1)},
        {"brown", Color(0.647f, 0.165f, 0.165f, 1)},
    };
    for (const Named& n : kNames)
        if (v == n.name) {
            out = n.color;
            return true;
        }
    return false;
}

}  // namespace

std::vector<TextRun> Text::ParseRichText(std::string_view s, Color baseColor, int baseSize)
{
    std::vector<TextRun> runs;
    // Colours and sizes are stacks whose bottom entry is the base style; the closing tags below
    // never pop it, so back() is always valid. Bold and italic need only a depth count. Since each
    // style is tracked apart, tags may overlap without nesting properly.
    std::vector<Color> colors{baseColor};
    std::vector<int> sizes{baseSize};
    int bold = 0, italic = 0;
    std::string pending;
    // Must run before any style change, so that text gathered so far keeps the style it was read
    // under. Empty text makes no run, so adjacent tags leave no blank ones.
    auto flush = [&] {
        if (pending.empty()) return;
        runs.push_back({pending, colors.back(), bold > 0, italic > 0, sizes.back()});
        pending.clear();
    };
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '<') {
            size_t close = s.find('>', i + 1);
            if (close != std::string_view::npos) {
                std::string_view tag = s.substr(i + 1, close - i - 1);
                bool handled = true;
                Color c;
                int n = 0;
                if (tag == "b") {
                    flush();
                    ++bold;
                } else if (tag == "/b" && bold > 0) {
                    flush();
                    --bold;
                } else if (tag == "i") {
                    flush();
                    ++italic;
                } else if (tag == "/i" && italic > 0) {
                    flush();
                    --italic;
                } else if (tag.rfind("color=", 0) == 0 && ParseColor(tag.substr(6), c)) {
                    flush();
                    colors.push_back(c);
                } else if (tag == "/color" && colors.size() > 1) {
                    flush();
                    colors.pop_back();
                } else if (tag.rfind("size=", 0) == 0 &&
                           std::from_chars(tag.data() + 5, tag.data() + tag.size(), n).ptr == tag.data() + tag.size() &&
                           n > 0) {
                    flush();
                    sizes.push_back(n);
                } else if (tag == "/size" && sizes.size() > 1) {
                    flush();
                    sizes.pop_back();
                } else
                    handled = false;
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // An unknown, malformed or unmatched tag is kept as text. Only its '<' is taken here, so a
        // real tag starting inside it is still found: "<<b>" yields a literal '<' and then bold.
        pending += s[i++];
    }
    flush();
    return runs;
}

std::vector<TextRun> Text::GetRuns() const
{
    // Without rich text the whole string is one run, tags included, and even an empty string gives
    // a run. ParseRichText gives none for it.
    if (!supportRichText) return {TextRun{text, color, false, false, fontSize}};
    return ParseRichText(text, color, fontSize);
}

std::string Text::GetPlainText() const
{
    if (!supportRichText) return text;
    std::string out;
    for (auto& r : GetRuns()) out += r.text;
    return out;
}

// Counts code points, not bytes: "é" is two bytes but one step, so five letters at size 20 measure
// 50 either way. Tags and newlines are not treated specially.
float Text::MeasureWidth(std::string_view s, int size)
{
    float w = 0;
    for (size_t i = 0; i < s.size();) {
        i += CodePointLength(static_cast<unsigned char>(s[i]));
        w += 0.5f * float(size);
    }
    return w;
}

float Text::LineHeight() const
{
    // Uses the base font size, so a size tag widens glyphs without making their line taller.
    return float(fontSize) * lineSpacing;
}

std::vector<std::vector<Text::Glyph>> Text::LayoutGlyphs(float width) const
{
    // Starts with one line, so empty text still lays out as a single empty line.
    std::vector<std::vector<Glyph>> lines(1);
    for (const TextRun& run : GetRuns()) {
        for (size_t i = 0; i < run.text.size();) {
            // Capped at the bytes left, so a sequence cut off at the end of a run yields a shorter
            // glyph.
            size_t n = std::min(CodePointLength(static_cast<unsigned char>(run.text[i])), run.text.size() - i);
            std::string bytes = run.text.substr(i, n);
            i += n;
            if (bytes == "\n") {
                lines.emplace_back();
                continue;
            }
            lines.back().push_back({bytes, 0.5f * float(run.size)});
        }
    }
    if (width <= 0 || horizontalOverflow == HorizontalWrapMode::Overflow) return lines;
    // Greedy word wrap: break at the last space that fits, or inside a word longer than the line.
    std::vector<std::vector<Glyph>> wrapped;
    for (auto& line : lines) {
        std::vector<Glyph> cur;
        float curWidth = 0;
        size_t lastSpace = SIZE_MAX;
        for (const Glyph& g : line) {
            // The small slack keeps float rounding from breaking a line that fits exactly.
            // Requiring a non-empty cur lets a glyph wider than the whole line stand alone rather
            // than produce an empty line first.
            if (curWidth + g.advance > width + 1e-4f && !cur.empty()) {
                // A space that would overflow becomes the break itself and is dropped, so the next
                // line doesn't start with it.
                if (g.bytes == " ") {
                    wrapped.push_back(cur);
                    cur.clear();
                    curWidth = 0;
                    lastSpace = SIZE_MAX;
                    continue;
                }
                if (lastSpace != SIZE_MAX) {
                    // The space is dropped and the unfinished word moves down. With advances of 10
                    // and width 40, "aa bb" overflows at the second b: lastSpace is 2, "aa" is
                    // emitted, and the first b starts the next line, where the second joins it.
                    std::vector<Glyph> rest(cur.begin() + long(lastSpace) + 1, cur.end());
                    cur.resize(lastSpace);
                    wrapped.push_back(cur);
                    cur = rest;
                } else {
                    wrapped.push_back(cur);
                    cur.clear();
                }
                curWidth = 0;
                for (auto& r : cur) curWidth += r.advance;
                // What was carried over came after the last space, so it holds none, and the old
                // index no longer fits cur.
                lastSpace = SIZE_MAX;
            }
            // Taken before the push, so it is the index this space will have in cur.
            if (g.bytes == " ") lastSpace = cur.size();
            cur.push_back(g);
            curWidth += g.advance;
        }
        // Emits the remainder, and for an empty input line an empty one, so blank lines survive
        // wrapping.
        wrapped.push_back(cur);
    }
    return wrapped;
}

std::vector<std::string> Text::GetLines(float width) const
{
    std::vector<std::string> out;
    for (auto& line : LayoutGlyphs(width)) {
        std::string s;
        for (auto& g : line) s += g.bytes;
        out.push_back(std::move(s));
    }
    return out;
}

float Text::GetPreferredWidth() const
{
    float best = 0;
    // Width 0 turns wrapping off, so this is the widest line as split by newlines alone.
    for (auto& line : LayoutGlyphs(0)) {
        float w = 0;
        for (auto& g : line) w += g.advance;
        best = std::max(best, w);
    }
    return best;
}

float Text::GetPreferredHeight() const
{
    RectTransform* rt = GetRectTransform();
    float width = rt ? rt->GetRect().width : 0;
    // Needed because the layout of empty text still holds one line, which would otherwise add a
    // line's height.
    if (text.empty()) return 0;
    // Wraps at the rectangle's current width, so the width has to be settled before this is asked.
    // Three lines at size 20 and spacing 1 give 60.
    return float(LayoutGlyphs(width).size()) * LineHeight();
}

void Text::Awake()
{
    Graphic::Awake();
    // Registers a raw pointer to this object, which OnDestroy must take out again so that none is
    // left dangling.
    if (RectTransform* rt = GetRectTransform()) rt->UiParts().layoutElements.push_back(this);
}

void Text::OnDestroy()
{
    if (RectTransform* rt = GetRectTransform())
        std::erase(rt->UiParts().layoutElements, static_cast<ILayoutElement*>(this));
    Graphic::OnDestroy();
}

}  // namespace engine
