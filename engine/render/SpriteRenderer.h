#pragma once
#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

class Sprite;
template <class T>
class TypeBuilder;

/// Draws a sprite in the world, tinted by `color`.
class SpriteRenderer : public Renderer {
public:
    static void Reflect(TypeBuilder<SpriteRenderer>& t);

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    bool GetFlipX() const { return flipX_; }
    void SetFlipX(bool on) { flipX_ = on; }
    bool GetFlipY() const { return flipY_; }
    void SetFlipY(bool on) { flipY_ = on; }
    /// The sprite's box placed in the world; a point without a sprite.
    Bounds GetBounds() const override;

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::White();
    bool flipX_ = false, flipY_ = false;
};

}  // namespace engine
