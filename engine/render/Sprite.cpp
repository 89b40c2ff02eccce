/*
 * Cuts a pixel rectangle out of a texture and works out its pivot in pixels and its box in world
 * units. A sprite is filled either by Create, which clamps the rectangle to the texture, or
 * through the reflected fields, which are stored unchecked. The getters therefore apply their own
 * fallbacks for an empty rectangle and for a scale that is not positive.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Texture2D.h"

namespace engine {

void Sprite::Reflect(TypeBuilder<Sprite>& t)
{
    t.Field("texture", &Sprite::texture_)
        .Field("rect", &Sprite::rect_)
        .Field("pivot", &Sprite::pivot_)
        .Field("pixelsPerUnit", &Sprite::pixelsPerUnit_)
        .Field("border", &Sprite::border_);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot,
                                       float pixelsPerUnit, const Vector4& border)
{
    if (!texture) {
        Log::Error("Sprite.Create: no texture.");
        return nullptr;
    }
    auto s = std::make_shared<Sprite>();
    float w = float(texture->GetWidth()), h = float(texture->GetHeight());
    Rect r = Rect::MinMaxRect(std::clamp(rect.XMin(), 0.0f, w), std::clamp(rect.YMin(), 0.0f, h),
                              std::clamp(rect.XMax(), 0.0f, w), std::clamp(rect.YMax(), 0.0f, h));
    if (r != rect)
        Log::Warning("Sprite.Create: the rectangle reaches outside texture '" + texture->name + "'; clamped.");
    s->name = texture->name;
    // The name is read above first, since this move leaves `texture` null.
    s->texture_ = std::move(texture);
    s->rect_ = r;
    s->pivot_ = pivot;
    s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    s->border_ = border;
    return s;
}

Rect Sprite::GetRect() const
{
    if ((rect_.width <= 0 || rect_.height <= 0) && texture_)
        return Rect(0, 0, float(texture_->GetWidth()), float(texture_->GetHeight()));
    return rect_;
}

Vector2 Sprite::GetPivot() const
{
    Rect r = GetRect();
    return {pivot_.x * r.width, pivot_.y * r.height};
}

Bounds Sprite::GetBounds() const
{
    Rect r = GetRect();
    float ppu = pixelsPerUnit_ > 0 ? pixelsPerUnit_ : 100.0f;
    Vector3 size{r.width / ppu, r.height / ppu, 0};
    // A 64 x 32 rect at 100 pixels per unit with pivot (0, 0) has size 0.64 x 0.32 and centre
    // (0.32, 0.16).
    Vector3 centre{(0.5f - pivot_.x) * size.x, (0.5f - pivot_.y) * size.y, 0};
    return Bounds(centre, size);
}

}  // namespace engine
