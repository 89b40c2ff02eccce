#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Asset;

/// What is drawn over the world after every screen camera: canvases and the immediate-mode GUI, in
/// paint order (first at the bottom). Positions are screen pixels with (0, 0) at the bottom-left.
struct OverlayDrawList {
    struct Vertex {
        Vector2 position;
        Vector2 uv;
        Color color;
    };
    /// One run of text in one colour.
    struct TextRun {
        std::string text;
        Color color;
    };
    /// One laid-out line; `width` is the layout's width of it (the toolkit's metric).
    struct TextLine {
        std::vector<TextRun> runs;
        float width = 0;
    };
    struct Item {
        enum class Kind { Triangles, Text };
        Kind kind = Kind::Triangles;
        /// The texture sampled (a Texture2D or RenderTexture); null samples white.
        std::shared_ptr<Asset> texture;
        /// Triangles: three vertices each.
        std::vector<Vertex> vertices;
        /// Text: lines placed in `rect` (local space) by `alignment` (0 upper-left .. 8 lower-right, row
        /// by row), `fontSize` and `lineHeight` in local units, then mapped to the screen by `m`:
        /// x' = m0 x + m2 y + m4, y' = m1 x + m3 y + m5.
        std::vector<TextLine> lines;
        Rect rect;
        float m[6] = {1, 0, 0, 1, 0, 0};
        int alignment = 0;
        float fontSize = 14;
        float lineHeight = 14;
        bool bold = false;
        /// Screen-space clip rectangle (masks), when `clipped`.
        bool clipped = false;
        Rect clip;
    };
    std::vector<Item> items;
};

}  // namespace engine
