/*
 * Rasterises glyphs through FreeType and packs them left to right, row under row, into one
 * coverage image. Load opens a font; Get then looks a glyph up by size and code point, and on a
 * miss renders it, copies it in at the pen and raises the version so that the pixels are uploaded
 * again. Clear resets pen and pixels together, on construction, for a new font and when the image
 * is full.
 */
#include "engine/render/FontAtlas.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "engine/core/Log.h"
#include "engine/render/detail/GraphicsLibraries.h"

namespace engine {

using detail::ft;

// Owns the FreeType handles. The face is closed before the library, since closing the library also
// destroys its faces.
struct FontAtlas::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    int pixelSize = 0;
    ~Face()
    {
        if (face) ft.FT_Done_Face(face);
        if (library) ft.FT_Done_FreeType(library);
    }
    void SetSize(int px)
    {
        if (px != pixelSize) {
            ft.FT_Set_Pixel_Sizes(face, 0, FT_UInt(px));
            pixelSize = px;
        }
    }
};

void FontAtlas::Free::operator()(uint8_t* p) const
{
    std::free(p);
}

FontAtlas::FontAtlas() : pixels_(static_cast<uint8_t*>(std::calloc(size_t(kSize) * size_t(kSize), 1)))
{
    if (!pixels_) throw std::bad_alloc();
    Clear();
}
FontAtlas::~FontAtlas() = default;

// Wipes only the rows that glyphs have reached, so usedRows_ must be reset after the fill. The
// corner block covers rows and columns 1020 to 1023.
void FontAtlas::Clear()
{
    std::fill_n(pixels_.get(), size_t(usedRows_) * kSize, uint8_t(0));
    for (int row = kSize - kWhiteSide; row < kSize; ++row)
        std::fill_n(pixels_.get() + size_t(row) * kSize + size_t(kSize - kWhiteSide), kWhiteSide, uint8_t(255));
    penX_ = penY_ = rowHeight_ = usedRows_ = 0;
}

bool FontAtlas::IsLoaded() const
{
    return face_ && face_->face;
}

bool FontAtlas::Load(const std::string& path)
{
    std::string why;
    if (!detail::LoadFreeType(why)) {
        Log::Error("FontAtlas: no FreeType (" + why + "); text will not be drawn.");
        return false;
    }
    // Built apart and moved in only on success, so a failed load leaves the earlier font and its
    // glyphs in use.
    auto f = std::make_unique<Face>();
    if (ft.FT_Init_FreeType(&f->library) != 0 || path.empty() ||
        ft.FT_New_Face(f->library, path.c_str(), 0, &f->face) != 0) {
        Log::Error("FontAtlas: cannot open the font '" + path + "'; text will not be drawn.");
        f->face = nullptr;
        return false;
    }
    face_ = std::move(f);
    glyphs_.clear();
    Clear();
    ++version_;
    return true;
}

float FontAtlas::Ascender(int pixelSize)
{
    pixelSize = std::clamp(pixelSize, 4, 256);
    if (!IsLoaded()) return float(pixelSize) * 0.8f;
    face_->SetSize(pixelSize);
    // FreeType gives this metric in 64ths of a pixel: 1216 means 19 pixels.
    return float(face_->face->size->metrics.ascender) / 64.0f;
}

const FontAtlas::Glyph& FontAtlas::Get(uint32_t codepoint, int pixelSize)
{
    static constexpr Glyph kEmpty{};
    pixelSize = std::clamp(pixelSize, 4, 256);
    // The size fills the high half of the key: 'A' at 16 pixels gives 0x1000000041.
    uint64_t key = (uint64_t(pixelSize) << 32) | codepoint;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    if (!IsLoaded()) return kEmpty;
    face_->SetSize(pixelSize);
    FT_Face face = face_->face;
    // When the character fails to load, U+FFFD is drawn instead and stored under the requested
    // key.
    if (ft.FT_Load_Char(face, codepoint, FT_LOAD_RENDER) != 0 && ft.FT_Load_Char(face, 0xFFFD, FT_LOAD_RENDER) != 0)
        return kEmpty;
    FT_Bitmap& bm = face->glyph->bitmap;
    int w = int(bm.width), h = int(bm.rows);
    if (w > kSize || h > kSize) return kEmpty;
    if (penX_ + w + 1 > kSize) {
        penX_ = 0;
        penY_ += rowHeight_ + 1;
        rowHeight_ = 0;
    }
    if (penY_ + h + 1 > kSize - kWhiteSide) {
        // Full: start over; glyphs handed out earlier this frame may now point at new pixels, which
        // costs one odd frame at worst.
        glyphs_.clear();
        Clear();
    }
    Glyph g;
    g.x = penX_;
    g.y = penY_;
    g.width = w;
    g.height = h;
    g.bearingX = face->glyph->bitmap_left;
    g.bearingY = face->glyph->bitmap_top;
    g.advance = float(face->glyph->advance.x) / 64.0f;
    for (int row = 0; row < h; ++row) {
        // A FreeType row can take more bytes than the glyph is wide, so rows step by pitch and not
        // by w.
        const uint8_t* src = bm.buffer + ptrdiff_t(row) * bm.pitch;
        std::copy(src, src + w, pixels_.get() + size_t(penY_ + row) * kSize + size_t(penX_));
    }
    usedRows_ = std::max(usedRows_, penY_ + h);
    penX_ += w + 1;
    rowHeight_ = std::max(rowHeight_, h);
    ++version_;
    return glyphs_.emplace(key, g).first->second;
}

std::vector<uint32_t> FontAtlas::DecodeUtf8(std::string_view s)
{
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        auto c = uint8_t(s[i]);
        // The top bits of the first byte give the length; 0 marks a byte that cannot start a
        // character.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + size_t(len) > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            auto cc = uint8_t(s[i + size_t(k)]);
            if ((cc >> 6) != 2) ok = false;
            // Six bits join per byte: E2 82 AC goes from 2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // After a bad sequence only its first byte is skipped: C3 41 gives U+FFFD and then 'A'.
        i += ok ? size_t(len) : 1;
    }
    return out;
}

std::string FontAtlas::DefaultFontPath(bool bold)
{
    const std::string file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    for (const char* dir : {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/TTF/", "/usr/local/share/fonts/"}) {
        std::error_code ec;
        if (std::filesystem::exists(dir + file, ec)) return dir + file;
    }
    return {};
}

}  // namespace engine
