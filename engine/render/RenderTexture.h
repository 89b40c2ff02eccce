#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace engine {

/// Formats of render targets (kept as state; pixels are always 8 bits per channel).
enum class RenderTextureFormat { ARGB32 = 0, Depth = 1, ARGBHalf = 2, RGB565 = 4, Default = 7 };

/// An off-screen render target: what cameras render into when they have one. With a renderer attached
/// the cameras draw into it and reads return their picture; without one, rendering a camera clears
/// its viewport to the camera's background (see Camera::Render).
class RenderTexture : public Texture {
public:
    static void Reflect(TypeBuilder<RenderTexture>& t);

    RenderTexture() = default;
    /// A target of `width` x `height` with a depth buffer of `depth` bits (0, 16, 24 or 32).
    RenderTexture(int width, int height, int depth, RenderTextureFormat format = RenderTextureFormat::ARGB32);
    /// A new shared render texture. Caller owns it.
    static std::shared_ptr<RenderTexture> Create(int width, int height, int depth,
                                                 RenderTextureFormat format = RenderTextureFormat::ARGB32);
    /// A target for short use; release it with ReleaseTemporary (headless: a fresh one each time).
    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depth = 0,
                                                       RenderTextureFormat format = RenderTextureFormat::ARGB32);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);

    /// The render target that reads and blits use now; null means the screen.
    static RenderTexture* GetActive();
    /// Makes `texture` the active target (null: the screen). The caller keeps it alive while active.
    static void SetActive(RenderTexture* texture);

    /// Depth buffer bits.
    int GetDepth() const { return depth_; }
    void SetDepth(int bits);
    RenderTextureFormat GetFormat() const { return format_; }
    /// Allocates the pixels; true when created (done on first use anyway).
    bool Create();
    /// Frees the pixels; a later use creates them again.
    void Release();
    bool IsCreated() const { return created_; }
    /// Changes the size (releases first).
    void SetSize(int width, int height);
    void SetWidth(int width) { SetSize(width, height_); }
    void SetHeight(int height) { SetSize(width_, height); }

    /// Fills the rectangle [x, x+w) x [y, y+h) (clipped) with `color`.
    void Clear(int x, int y, int w, int h, const Color& color);
    /// The pixels, bottom row first (created on demand).
    std::vector<Color32> GetPixels32();
    /// The pixels (created on demand), without a copy.
    const std::vector<Color32>& RawPixels();
    /// Replaces the pixels with a drawn picture of width x height (wrong sizes are ignored).
    void StorePixels(std::vector<Color32> pixels);
    /// Bumped whenever the pixels change (the renderer re-uploads then).
    int GetVersion() const { return version_; }
    /// The frame a renderer last stored a picture in it, or -1.
    int64_t GetDrawnFrame() const { return drawnFrame_; }
    /// The pixel at (x, y), transparent black outside.
    Color GetPixel(int x, int y);

private:
    int depth_ = 24;
    RenderTextureFormat format_ = RenderTextureFormat::ARGB32;
    bool created_ = false;
    int version_ = 0;
    int64_t drawnFrame_ = -1;
    std::vector<Color32> pixels_;
};

}  // namespace engine
