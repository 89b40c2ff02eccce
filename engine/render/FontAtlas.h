#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Glyphs of one font file rasterised on demand into a single-channel atlas (coverage 0..255, row 0 at
/// the top), with a block of full coverage in its last rows that plain quads can sample, so they are
/// drawn with text in one draw. A missing or damaged font file leaves the atlas empty: text then draws
/// nothing.
class FontAtlas {
public:
    /// One rasterised glyph: its place in the atlas and its metrics in pixels.
    struct Glyph {
        int x = 0, y = 0, width = 0, height = 0;  ///< atlas rectangle
        int bearingX = 0, bearingY = 0;           ///< pen to the bitmap's left edge and top edge
        float advance = 0;
    };
    static constexpr int kSize = 1024;
    /// The side of the full-coverage block in the bottom-right corner; glyphs stay above its rows.
    static constexpr int kWhiteSide = 4;
    /// The middle of that block in texture coordinates: linear sampling there reads full coverage.
    static constexpr float kWhiteUv = float(kSize - kWhiteSide / 2) / float(kSize);

    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    /// Opens the font file; false with an error log when it cannot be read.
    bool Load(const std::string& path);
    bool IsLoaded() const;
    /// The glyph of `codepoint` at `pixelSize` (clamped to 4..256), rasterised on first use. When the
    /// atlas is full it is cleared and refilled (callers re-query glyphs each frame).
    const Glyph& Get(uint32_t codepoint, int pixelSize);
    /// The distance between baselines at `pixelSize`, and the ascender.
    float Ascender(int pixelSize);
    /// Pixels of the atlas, kSize x kSize.
    const uint8_t* Pixels() const { return pixels_.get(); }
    /// The rows from the top that hold glyphs, and the clear row below them: all a quad of a glyph can
    /// sample above the full-coverage block's rows. The rest was never written and stays zero.
    int RowsInUse() const { return usedRows_ + 1; }
    /// Bumped whenever pixels change (the renderer re-uploads then).
    int Version() const { return version_; }

    /// Splits UTF-8 into code points (invalid bytes become U+FFFD).
    static std::vector<uint32_t> DecodeUtf8(std::string_view text);
    /// The first DejaVu Sans (bold with `bold`) found in the usual system font folders, or empty.
    static std::string DefaultFontPath(bool bold = false);

private:
    /// Empties the atlas but for the full-coverage block.
    void Clear();
    struct Face;
    std::unique_ptr<Face> face_;
    std::map<uint64_t, Glyph> glyphs_;
    struct Free {
        void operator()(uint8_t* p) const;
    };
    // Zeroed by the allocator: rows no glyph reaches are never touched, so never made resident.
    std::unique_ptr<uint8_t[], Free> pixels_;
    int penX_ = 0, penY_ = 0, rowHeight_ = 0;
    int usedRows_ = 0;
    int version_ = 0;
};

}  // namespace engine
