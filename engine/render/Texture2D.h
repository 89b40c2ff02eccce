#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

/// Pixel formats. Uncompressed ones keep what they can hold (RGB24 has no alpha: it reads 1; Alpha8
/// keeps only alpha: rgb read 1). The compressed ones are the state Compress leaves.
enum class TextureFormat {
    Alpha8 = 1,
    RGB24 = 3,
    RGBA32 = 4,
    ARGB32 = 5,
    DXT1 = 10,
    DXT5 = 12,
    ETC_RGB4 = 34,
    ETC2_RGBA8 = 47
};

/// A 2D picture kept in memory, readable and writable pixel by pixel.
///
/// Pixels are addressed with (0, 0) at the bottom-left; pixel arrays are row-major from the bottom row
/// up. PNG and JPEG encoding and decoding run in memory. Content describes a texture either by an image
/// file under the content's resources folder, {"asset": "Texture2D", "fields": {"image": "CarTex/a.png"}},
/// or by a size and fill colour, {"fields": {"width": 4, "height": 4, "fill": [1, 0, 0, 1]}}.
class Texture2D : public Texture {
public:
    static void Reflect(TypeBuilder<Texture2D>& t);
    /// Largest width or height that LoadImage decodes; bigger pictures are refused.
    static constexpr int kMaxDecodeDimension = 8192;
    /// Largest width or height a texture may have.
    static constexpr int kMaxDimension = 16384;

    /// An empty (0 x 0) RGBA32 texture.
    Texture2D() = default;
    /// A texture of `width` x `height` (clamped to 0..kMaxDimension), transparent black.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true);
    /// A new shared texture (see the constructor). Caller owns it.
    static std::shared_ptr<Texture2D> Create(int width, int height, TextureFormat format = TextureFormat::RGBA32,
                                             bool mipChain = true);
    /// A 4 x 4 opaque black texture, shared for the running engine.
    static std::shared_ptr<Texture2D> BlackTexture();
    /// A 4 x 4 opaque white texture, shared for the running engine.
    static std::shared_ptr<Texture2D> WhiteTexture();

    TextureFormat GetFormat() const { return format_; }
    /// True for the compressed formats.
    bool IsCompressed() const;
    /// True when the format keeps alpha.
    bool HasAlpha() const;
    /// Mip levels the texture has: 1 without a mip chain.
    int GetMipmapCount() const;
    /// How often Apply ran (tests read it to see an upload happened).
    int GetApplyCount() const { return applyCount_; }
    /// True when pixels changed since the last Apply.
    bool IsDirty() const { return dirty_; }
    /// False after Apply(..., true); the pixels then cannot be read or written.
    bool IsReadable() const { return readable_; }
    /// True while the picture of a content image file is known by its header only (size and format):
    /// its pixels are decoded the first time something reads or writes them.
    bool IsDecodePending() const { return !pendingImage_.empty(); }

    /// The pixel at (x, y); outside the texture the wrap mode decides (repeat or clamp).
    Color GetPixel(int x, int y) const;
    /// Sets the pixel at (x, y), stored as the format holds it; outside the texture nothing happens.
    void SetPixel(int x, int y, const Color& color);
    /// Bilinear sample at normalised coordinates (u, v), texel centres at (i + 0.5) / size.
    Color GetPixelBilinear(float u, float v) const;
    /// All pixels, bottom row first.
    std::vector<Color> GetPixels() const;
    /// The block at (x, y) of `w` x `h`, bottom row first; empty with an error log when out of range.
    std::vector<Color> GetPixels(int x, int y, int w, int h) const;
    /// Replaces all pixels; the array must hold width x height entries (else an error log, no change).
    void SetPixels(const std::vector<Color>& colors);
    /// Replaces a block; the array must hold w x h entries and the block lie inside.
    void SetPixels(int x, int y, int w, int h, const std::vector<Color>& colors);
    std::vector<Color32> GetPixels32() const;
    /// The stored pixels whether readable or not (for the renderer's upload).
    const std::vector<Color32>& RawPixels() const
    {
        DecodePending();
        return pixels_;
    }
    void SetPixels32(const std::vector<Color32>& colors);
    /// Commits pixel changes (headless: counts the upload and clears the dirty flag).
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    /// Resizes to `width` x `height`, clearing the pixels; false for sizes out of range.
    bool Reinitialize(int width, int height);
    bool Reinitialize(int width, int height, TextureFormat format, bool mipChain);
    /// Compresses in memory: RGB formats become DXT1, alpha formats DXT5. Pixels read back as before;
    /// writes are refused afterwards.
    void Compress(bool highQuality);
    /// Fills every pixel with `color`.
    void Fill(const Color& color);

    /// PNG bytes of the picture (RGBA when the format has alpha, else RGB); empty with an error log on
    /// failure.
    std::vector<uint8_t> EncodeToPNG() const;
    /// JPEG bytes at `quality` 1..100 (clamped); empty with an error log on failure.
    std::vector<uint8_t> EncodeToJPG(int quality = 75) const;
    /// Decodes PNG or JPEG bytes into this texture, which takes the picture's size (RGBA32 for a PNG with
    /// alpha, RGB24 otherwise). Anything else, a damaged picture, or a side above kMaxDecodeDimension
    /// returns false with an error log and leaves the texture as it was.
    bool LoadImage(const std::vector<uint8_t>& data, bool markNonReadable = false);
    /// Loads an image file (PNG or JPEG) at `filePath`; false with an error log when unreadable.
    bool LoadImageFile(const std::string& filePath);

    /// Copies the block `source` of the active render target (the screen when none is active) into this
    /// texture at (destX, destY); the parts outside either are skipped.
    void ReadPixels(const Rect& source, int destX, int destY, bool recalculateMipMaps = true);

private:
    // Keeps a well-formed PNG undecoded, taking its size and format from its header; false when the
    // picture is anything else, which LoadImage then decodes (or refuses) at once.
    bool DeferImage(std::vector<uint8_t>& data);
    // Decodes the picture DeferImage kept; a picture damaged past its header leaves transparent pixels.
    void DecodePending() const
    {
        if (!pendingImage_.empty()) DecodeNow();
    }
    void DecodeNow() const;
    bool CheckReadable(const char* op) const;
    bool CheckWritable(const char* op) const;
    size_t Index(int x, int y) const { return size_t(y) * size_t(width_) + size_t(x); }
    Color32 Store(const Color& c) const;
    Color Load(Color32 c) const;
    // Properties for content documents.
    std::string GetImage() const { return imagePath_; }
    void SetImage(std::string path);
    int GetWidthField() const { return width_; }
    void SetWidthField(int w) { Reinitialize(w, height_); }
    int GetHeightField() const { return height_; }
    void SetHeightField(int h) { Reinitialize(width_, h); }
    TextureFormat GetFormatField() const { return format_; }
    void SetFormatField(TextureFormat f) { Reinitialize(width_, height_, f, mipChain_); }
    Color GetFillField() const { return fill_; }
    void SetFillField(Color c)
    {
        fill_ = c;
        Fill(c);
    }

    TextureFormat format_ = TextureFormat::RGBA32;
    bool mipChain_ = true;
    bool readable_ = true;
    bool dirty_ = false;
    int applyCount_ = 0;
    // Filled on first use while a picture waits in pendingImage_ (see DecodePending).
    mutable std::vector<Color32> pixels_;
    mutable std::vector<uint8_t> pendingImage_;
    std::string imagePath_;
    Color fill_;
};

/// A PNG of `width` x `height` pixels of `comp` (3 or 4) bytes, as EncodeToPNG writes it, from rows
/// made one at a time, in order, on the calling thread: `row(y, bytes)` writes file row y (the top one is 0).
/// Large pictures are deflated in horizontal strips on several threads at once; `strips` sets their number
/// (0: as many as the picture's size calls for; 1: one stream). Empty when it fails.
std::vector<uint8_t> EncodePngRows(int width, int height, int comp, const std::function<void(size_t, uint8_t*)>& row,
                                   int strips = 0);

}  // namespace engine
