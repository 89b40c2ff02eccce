/*
 * Holds a render target's pixels in memory, allocated on first use and freed by Release or a size
 * change. GetPixels32 and GetPixel first ask the current RenderSystem to bring the target up to
 * date, and a finished picture comes in through StorePixels. Allocating, clearing and storing
 * raise version_, so a holder of a copy can tell that it is out of date.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"

namespace engine {

void RenderTexture::Reflect(TypeBuilder<RenderTexture>& t)
{
    t.Property("width", &RenderTexture::GetWidth, &RenderTexture::SetWidth)
        .Property("height", &RenderTexture::GetHeight, &RenderTexture::SetHeight)
        .Property("depth", &RenderTexture::GetDepth, &RenderTexture::SetDepth)
        .Field("format", &RenderTexture::format_);
}

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format) : format_(format)
{
    SetSize(width, height);
    SetDepth(depth);
}

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, int depth, RenderTextureFormat format)
{
    return std::make_shared<RenderTexture>(width, height, depth, format);
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depth, RenderTextureFormat format)
{
    return Create(width, height, depth, format);
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture)
{
    if (!texture) return;
    // The system holds only a raw pointer to the active target, so it must be reset before the
    // caller lets the texture go.
    if (GetActive() == texture.get()) SetActive(nullptr);
    texture->Release();
}

RenderTexture* RenderTexture::GetActive()
{
    RenderSystem* sys = RenderSystem::Current();
    return sys ? sys->activeTarget : nullptr;
}

void RenderTexture::SetActive(RenderTexture* texture)
{
    if (RenderSystem* sys = RenderSystem::Current()) sys->activeTarget = texture;
}

void RenderTexture::SetDepth(int bits)
{
    if (bits != 0 && bits != 16 && bits != 24 && bits != 32) {
        Log::Warning("RenderTexture: depth of " + std::to_string(bits) + " bits is not supported; using 24.");
        bits = 24;
    }
    depth_ = bits;
}

// Releases even when the size stays the same, so the old pixels are lost. Negative sizes become 0,
// which gives an empty buffer.
void RenderTexture::SetSize(int width, int height)
{
    Release();
    width_ = std::clamp(width, 0, Texture2D::kMaxDimension);
    height_ = std::clamp(height, 0, Texture2D::kMaxDimension);
}

bool RenderTexture::Create()
{
    if (created_) return true;
    pixels_.assign(size_t(width_) * size_t(height_), Color32(0, 0, 0, 0));
    created_ = true;
    ++version_;
    return true;
}

void RenderTexture::Release()
{
    pixels_.clear();
    pixels_.shrink_to_fit();
    created_ = false;
}

void RenderTexture::Clear(int x, int y, int w, int h, const Color& color)
{
    Create();
    Color32 c = color.ToColor32();
    ++version_;
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    // On an 8 x 8 target, Clear(-2, 6, 5, 5) covers x from 0 to 2 and y from 6 to 7, six pixels in
    // all.
    int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
    for (int j = y0; j < y1; ++j)
        for (int i = x0; i < x1; ++i) pixels_[size_t(j) * size_t(width_) + size_t(i)] = c;
}

std::vector<Color32> RenderTexture::GetPixels32()
{
    // The refresh comes first, since it may replace the pixels; Create then supplies transparent
    // black if there are still none.
    if (RenderSystem* sys = RenderSystem::Current()) sys->RefreshTarget(this);
    Create();
    return pixels_;
}

// Unlike GetPixels32 this does not refresh the target, so calling it never starts a draw.
const std::vector<Color32>& RenderTexture::RawPixels()
{
    Create();
    return pixels_;
}

void RenderTexture::StorePixels(std::vector<Color32> pixels)
{
    if (pixels.size() != size_t(width_) * size_t(height_)) return;
    pixels_ = std::move(pixels);
    created_ = true;
    ++version_;
    // With drawEveryFrame off, RefreshTarget compares this with the current frame and does not
    // draw the cameras a second time.
    drawnFrame_ = Time::FrameCount();
}

Color RenderTexture::GetPixel(int x, int y)
{
    if (RenderSystem* sys = RenderSystem::Current()) sys->RefreshTarget(this);
    Create();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color();
    return Color::FromColor32(pixels_[size_t(y) * size_t(width_) + size_t(x)]);
}

}  // namespace engine
