#pragma once
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture2D.h"

namespace MobileScreenshot {

/// Stateless texture helpers for the screenshot pictures: sizing, scaling and the logo stamp.
class TextureUtility {
public:
    /// The screen size scaled down in 5 % steps until its longer side fits initSize's longer side,
    /// each side cut to a multiple of 8.
    static engine::Vector2 GetFitScreenshotSize(engine::Vector2 initSize);
    /// A copy of `source` with `logo` blended in at `logoAnchor` (0..8, upper left to lower right);
    /// logo pixels outside the picture are skipped. `source` itself when the logo is null.
    static std::shared_ptr<engine::Texture2D> CombineTexture(const std::shared_ptr<engine::Texture2D>& source,
                                                             const std::shared_ptr<engine::Texture2D>& logo,
                                                             int logoAnchor, float logoAlpha);
    /// A new texture of that size and format.
    static std::shared_ptr<engine::Texture2D> CreateTexture(int width, int height, engine::TextureFormat format,
                                                            bool mipmap);
    /// A new RGB24 texture filled with `color`, uploaded.
    static std::shared_ptr<engine::Texture2D> CreateColorTexture(engine::Color color, int width, int height);
    static std::shared_ptr<engine::Texture2D> CreateColorTexture(engine::Color color, engine::Vector2 size);
    /// A pixel copy of `source` without mip levels, uploaded.
    static std::shared_ptr<engine::Texture2D> InstanceTexture(const engine::Texture2D& source);
    /// `source` resampled bilinearly to the target size, in its format, uploaded.
    static std::shared_ptr<engine::Texture2D> ScaleTexture(const engine::Texture2D& source, int targetWidth,
                                                           int targetHeight);
    static std::shared_ptr<engine::Texture2D> ScaleTexture(const engine::Texture2D& source, engine::Vector2 size);
    /// Where pixel (smallX, smallY) of a `small` picture lands in a `big` one at `anchor`.
    static void GetIndex(int anchor, engine::Vector2 small, engine::Vector2 big, int smallX, int smallY, int& bigX,
                         int& bigY);
    static int LengthIndex(int width, int height, int x, int y);
    static float CaculateCombineAlpha(float alpha1, float alpha2);
    static float CaculateCombineRGB(float rgb1, float alpha1, float rgb2, float alpha2);
    static engine::Color CaculateCombineColor(engine::Color sourceColor, engine::Color additionColor,
                                              float additionStrength);
};

}  // namespace MobileScreenshot
