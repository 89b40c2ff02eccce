#pragma once
#include "engine/core/Asset.h"

namespace engine {

template <class T>
class TypeBuilder;

/// How a texture is sampled between texels.
enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
/// What sampling does outside 0..1 texture coordinates.
enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2, MirrorOnce = 3 };

/// The base of textures: a size and sampling settings. Shared as an asset.
class Texture : public Asset {
public:
    static void Reflect(TypeBuilder<Texture>& t);
    ~Texture() override = default;

    /// Width and height in pixels.
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    FilterMode GetFilterMode() const { return filterMode_; }
    void SetFilterMode(FilterMode mode) { filterMode_ = mode; }
    TextureWrapMode GetWrapMode() const { return wrapMode_; }
    void SetWrapMode(TextureWrapMode mode) { wrapMode_ = mode; }
    int GetAnisoLevel() const { return anisoLevel_; }
    void SetAnisoLevel(int level) { anisoLevel_ = level < 0 ? 0 : (level > 16 ? 16 : level); }

protected:
    int width_ = 0;
    int height_ = 0;
    FilterMode filterMode_ = FilterMode::Bilinear;
    TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
    int anisoLevel_ = 1;
};

}  // namespace engine
