#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

/// Where text sits in its rectangle.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
/// Whether lines wrap at the rectangle's width or run past it.
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
/// Whether lines below the rectangle are cut off or run past it.
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

/// A stretch of text with one look, as rich text tags divide it.
struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    bool italic = false;
    int size = 0;
};

/// A text label. With rich text on, the tags <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name>, <b>,
/// <i> and <size=N> (each with its closing tag) style parts of the text; anything else is shown as
/// written. Sizes come from a simple metric (there are no font files on this platform): every
/// character advances half its font size, a line is font size × line spacing high. The preferred
/// width is the widest line without wrapping; the preferred height counts the lines after wrapping
/// at the rectangle's width (when horizontalOverflow is Wrap).
class Text : public Graphic, public ILayoutElement {
public:
    /// Lists the fields and methods reachable by name.
    static void Reflect(TypeBuilder<Text>& t);

    /// The text as written (tags included).
    const std::string& GetText() const { return text; }
    /// Replaces the text.
    void SetText(std::string value) { text = std::move(value); }
    /// The font size in UI units.
    int GetFontSize() const { return fontSize; }
    /// Sets the font size.
    void SetFontSize(int size) { fontSize = size; }

    /// The text without rich text tags (the text itself when rich text is off).
    std::string GetPlainText() const;
    /// The text cut into runs of one look; runs take the graphic's colour unless a tag sets one.
    std::vector<TextRun> GetRuns() const;
    /// The lines as laid out in a rectangle `width` wide (no wrapping for width <= 0 or Overflow).
    std::vector<std::string> GetLines(float width) const;
    /// The preferred width and height by the metric above.
    float GetPreferredWidth() const;
    float GetPreferredHeight() const;
    /// Font size × line spacing.
    float LineHeight() const;

    /// Parses rich text tags of `text` into runs starting from `baseColor` and `baseSize`.
    static std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, int baseSize);
    /// The width of `text` at `fontSize` by the metric above.
    static float MeasureWidth(std::string_view text, int fontSize);

    /// Layout sizes: none at least, the preferred ones above.
    float MinWidth() const override { return 0.0f; }
    float PreferredWidth() const override { return GetPreferredWidth(); }
    float MinHeight() const override { return 0.0f; }
    float PreferredHeight() const override { return GetPreferredHeight(); }
    bool LayoutActive() const override { return IsActiveAndEnabled(); }

    /// Hooks the engine and the event system call.
    void Awake() override;
    void OnDestroy() override;

    std::string text;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1.0f;
    bool supportRichText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

private:
    struct Glyph {
        std::string bytes;
        float advance;
    };
    std::vector<std::vector<Glyph>> LayoutGlyphs(float width) const;
};

}  // namespace engine
