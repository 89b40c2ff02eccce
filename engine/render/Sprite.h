#pragma once
#include <memory>

#include "engine/core/Asset.h"
#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

class Texture2D;
template <class T>
class TypeBuilder;

/// A picture cut from a texture: a pixel rectangle of it, a pivot and a scale (pixels per world unit).
/// Content: {"asset": "Sprite", "fields": {"texture": "Icon/wheel01", "rect": [0, 0, 64, 64],
/// "pivot": [0.5, 0.5]}}; without a rect (or with an empty one) the sprite covers the whole texture.
class Sprite : public Asset {
public:
    static void Reflect(TypeBuilder<Sprite>& t);

    /// A sprite over `rect` (pixels) of `texture` with `pivot` normalised to the rect (0.5, 0.5 is the
    /// centre). A rect reaching outside the texture is clamped with a warning. Null for a null texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot,
                                          float pixelsPerUnit = 100.0f, const Vector4& border = {});

    const std::shared_ptr<Texture2D>& GetTexture() const { return texture_; }
    /// The rectangle in texture pixels (the whole texture when none was set).
    Rect GetRect() const;
    /// Same as GetRect (sprites are not packed into atlases here).
    Rect GetTextureRect() const { return GetRect(); }
    /// The pivot in pixels from the rect's bottom-left corner.
    Vector2 GetPivot() const;
    /// The pivot normalised to the rect.
    Vector2 GetNormalizedPivot() const { return pivot_; }
    float GetPixelsPerUnit() const { return pixelsPerUnit_; }
    /// Border widths in pixels for sliced drawing: left, bottom, right, top.
    const Vector4& GetBorder() const { return border_; }
    /// The sprite's box in its own space, in world units around the pivot.
    Bounds GetBounds() const;

private:
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100.0f;
    Vector4 border_;
};

}  // namespace engine
