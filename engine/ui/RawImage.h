#pragma once
#include <memory>

#include "engine/core/Asset.h"
#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// A texture drawn over the element's rectangle; `uvRect` picks the part of the texture shown
/// (fractions of the texture, (0, 0, 1, 1) for all of it).
class RawImage : public Graphic {
public:
    /// Lists the fields and methods reachable by name.
    static void Reflect(TypeBuilder<RawImage>& t);

    /// The texture shown (shared).
    std::shared_ptr<Asset> GetTexture() const { return texture; }
    void SetTexture(std::shared_ptr<Asset> t) { texture = std::move(t); }
    /// The part of the texture shown.
    Rect GetUvRect() const { return uvRect; }
    void SetUvRect(Rect r) { uvRect = r; }

    std::shared_ptr<Asset> texture;
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
