/*
 * Builds textures on the CPU from pixel arrays: blank, filled, copied, scaled, or with a logo
 * blended on. CombineTexture ties the helpers together, with GetIndex placing each logo pixel on
 * the picture and LengthIndex turning coordinates into array positions. The remaining functions
 * are independent and share no state.
 */
#include "game/screenshot/TextureUtility.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace MobileScreenshot {

using engine::Color;
using engine::Texture2D;
using engine::TextureFormat;
using engine::Vector2;

// Shrinks the screen size towards the wanted longer side in steps of 0.05, keeping the screen's
// proportions, then rounds both sides down to multiples of 8. Screen 2340 x 1080 with a wanted
// 1600 gives 0.683, so 0.65, so 1521 x 702, and finally 1520 x 696. A screen that is not larger is
// never scaled up.
Vector2 TextureUtility::GetFitScreenshotSize(Vector2 initSize)
{
    Vector2 screen{float(engine::Screen::Width()), float(engine::Screen::Height())};
    Vector2 s = screen;
    float m = std::max(initSize.x, initSize.y);
    float n = std::max(screen.x, screen.y);
    if (n > m) {
        float k = std::floor(m / n / 0.05f) * 0.05f;
        s = {s.x * k, s.y * k};
    }
    s = {std::floor(s.x * 0.125f) * 8.0f, std::floor(s.y * 0.125f) * 8.0f};
    engine::Log::Info("Screen Size (" + std::to_string(int(screen.x)) + ", " + std::to_string(int(screen.y)) +
                      "), Target Size (" + std::to_string(int(s.x)) + ", " + std::to_string(int(s.y)) + ")");
    return s;
}

std::shared_ptr<Texture2D> TextureUtility::CombineTexture(const std::shared_ptr<Texture2D>& source,
                                                          const std::shared_ptr<Texture2D>& logo, int logoAnchor,
                                                          float logoAlpha)
{
    // The result can be the source object itself, here and on the size mismatch below, so a caller
    // cannot count on getting a separate copy.
    if (!logo || !source) return source;
    const int W = source->GetWidth(), H = source->GetHeight();
    const int w = logo->GetWidth(), h = logo->GetHeight();
    auto result = CreateTexture(W, H, source->GetFormat(), false);
    std::vector<Color> pixels = source->GetPixels();
    const std::vector<Color> logoPixels = logo->GetPixels();
    // The loops index both arrays by width and height, so the arrays must have exactly those
    // sizes.
    if (pixels.size() != size_t(W) * size_t(H) || logoPixels.size() != size_t(w) * size_t(h)) return source;
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            int X = 0, Y = 0;
            GetIndex(logoAnchor, {float(w), float(h)}, {float(W), float(H)}, x, y, X, Y);
            // A logo bigger than the picture keeps only the part that lands on it.
            if (X < 0 || Y < 0 || X >= W || Y >= H) continue;
            const Color& L = logoPixels[size_t(LengthIndex(w, h, x, y))];
            Color& S = pixels[size_t(LengthIndex(W, H, X, Y))];
            // The logo's own alpha is scaled by logoAlpha: 0.5 times 0.8 gives 0.4, so red 1 over
            // red 0.5 becomes 0.4 + 0.3 = 0.7. The picture's alpha is kept.
            float a = L.a * logoAlpha;
            S = {L.r * a + S.r * (1 - a), L.g * a + S.g * (1 - a), L.b * a + S.b * (1 - a), S.a};
        }
    }
    result->SetPixels(pixels);
    result->Apply();
    return result;
}

std::shared_ptr<Texture2D> TextureUtility::CreateTexture(int width, int height, TextureFormat format, bool mipmap)
{
    return Texture2D::Create(width, height, format, mipmap);
}

std::shared_ptr<Texture2D> TextureUtility::CreateColorTexture(Color color, int width, int height)
{
    // RGB24 has no alpha channel, so the alpha of color is not kept.
    auto t = CreateTexture(width, height, TextureFormat::RGB24, false);
    t->Fill(color);
    t->Apply();
    return t;
}

std::shared_ptr<Texture2D> TextureUtility::CreateColorTexture(Color color, Vector2 size)
{
    return CreateColorTexture(color, int(size.x), int(size.y));
}

std::shared_ptr<Texture2D> TextureUtility::InstanceTexture(const Texture2D& source)
{
    auto t = CreateTexture(source.GetWidth(), source.GetHeight(), source.GetFormat(), false);
    t->SetPixels(source.GetPixels());
    t->Apply();
    return t;
}

std::shared_ptr<Texture2D> TextureUtility::ScaleTexture(const Texture2D& source, int targetWidth, int targetHeight)
{
    auto t = CreateTexture(targetWidth, targetHeight, source.GetFormat(), false);
    // Sizes are read back from the new texture so that the pixel array matches it.
    const int tw = t->GetWidth(), th = t->GetHeight();
    std::vector<Color> pixels(size_t(tw) * size_t(th));
    // Samples at x / tw, which starts at 0 and never reaches 1: a width of 4 samples 0, 0.25, 0.5
    // and 0.75.
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x)
            pixels[size_t(LengthIndex(tw, th, x, y))] =
                source.GetPixelBilinear(float(x) / float(tw), float(y) / float(th));
    if (!pixels.empty()) t->SetPixels(pixels);
    t->Apply();
    return t;
}

std::shared_ptr<Texture2D> TextureUtility::ScaleTexture(const Texture2D& source, Vector2 size)
{
    return ScaleTexture(source, int(size.x), int(size.y));
}

// Anchors form a 3 x 3 grid numbered by rows: 0 to 2 lie at the high end of y, 6 to 8 at y = 0. A
// 100 x 50 logo on 1000 x 500 with anchor 4 is offset by 450 and 225. Values outside 0 to 8 act
// like 8. If small is larger than big the result can be negative or too large, so callers check
// it.
void TextureUtility::GetIndex(int anchor, Vector2 small, Vector2 big, int smallX, int smallY, int& bigX, int& bigY)
{
    const int W = int(big.x), H = int(big.y), w = int(small.x), h = int(small.y);
    switch (anchor) {
        case 0:
        case 3:
        case 6:
            bigX = smallX;
            break;
        case 1:
        case 4:
        case 7:
            bigX = smallX + (W - w) / 2;
            break;
        default:
            bigX = W - w + smallX;
            break;
    }
    switch (anchor) {
        case 0:
        case 1:
        case 2:
            bigY = H - h + smallY;
            break;
        case 3:
        case 4:
        case 5:
            bigY = smallY + (H - h) / 2;
            break;
        default:
            bigY = smallY;
            break;
    }
}

int TextureUtility::LengthIndex(int width, int /*height*/, int x, int y)
{
    // Rows lie one after another: (3, 2) at width 10 is 23. An x outside the width lands in
    // another row without any error.
    return x + width * y;
}

float TextureUtility::CaculateCombineAlpha(float alpha1, float alpha2)
{
    // Alpha of two layers stacked: 0.5 and 0.5 give 0.75, and the order does not matter.
    return alpha1 + alpha2 - alpha1 * alpha2;
}

float TextureUtility::CaculateCombineRGB(float rgb1, float /*alpha1*/, float rgb2, float alpha2)
{
    // Here the order matters: the second colour lies on top, weighted by alpha2 alone.
    return rgb2 * alpha2 + (1 - alpha2) * rgb1;
}

Color TextureUtility::CaculateCombineColor(Color sourceColor, Color additionColor, float additionStrength)
{
    // The same blend as in CombineTexture; strength 0 returns the source colour unchanged.
    float a = additionColor.a * additionStrength;
    return {additionColor.r * a + sourceColor.r * (1 - a), additionColor.g * a + sourceColor.g * (1 - a),
            additionColor.b * a + sourceColor.b * (1 - a), sourceColor.a};
}

}  // namespace MobileScreenshot
