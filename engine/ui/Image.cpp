/*
 * Works out an image's size in UI units, the rectangle its sprite covers and the sizes it reports
 * to layout. PixelsPerUnit is the shared conversion from sprite pixels. Awake adds the image to
 * its RectTransform's list of layout elements, and OnDestroy takes it out again.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::Reflect(TypeBuilder<Image>& t)
{
    t.Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("fillCenter", &Image::fillCenter)
        .Field("fillMethod", &Image::fillMethod)
        .Property("fillAmount", &Image::GetFillAmount, &Image::SetFillAmount)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillOrigin", &Image::fillOrigin)
        .Method("SetNativeSize", &Image::SetNativeSize);
}

void Image::SetFillAmount(float amount)
{
    fillAmount = Mathf::Clamp01(amount);
}

// Falls back to 100 for a sprite without a positive value or when there is no canvas. A sprite at
// 200 on a canvas at 100 gives 2, so 64 pixels become 32 units.
float Image::PixelsPerUnit() const
{
    float spritePpu = sprite && sprite->GetPixelsPerUnit() > 0 ? sprite->GetPixelsPerUnit() : 100.0f;
    Canvas* c = GetCanvas();
    float ref = c ? c->GetReferencePixelsPerUnit() : 100.0f;
    return ref > 0 ? spritePpu / ref : 1.0f;
}

void Image::SetNativeSize()
{
    RectTransform* rt = GetRectTransform();
    if (!sprite || !rt) return;
    float ppu = PixelsPerUnit();
    Vector2 size = sprite->GetRect().Size() / ppu;
    // Anchors are collapsed first so that the size delta is the full size.
    rt->SetAnchorMax(rt->GetAnchorMin());
    rt->SetSizeDelta(size);
}

Rect Image::GetDrawingRect() const
{
    RectTransform* rt = GetRectTransform();
    Rect r = rt ? rt->GetRect() : Rect();
    if (!preserveAspect || !sprite || sprite->GetRect().height <= 0 || r.height <= 0) return r;
    float spriteRatio = sprite->GetRect().width / sprite->GetRect().height;
    float rectRatio = r.width / r.height;
    Vector2 pivot = rt->GetPivot();
    // The tighter side is kept and the other shrinks, with the pivot splitting the leftover. A
    // 200x100 sprite in a 100x100 rectangle gets height 50, and pivot 0.5 moves y by 25.
    if (spriteRatio > rectRatio) {
        float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

namespace {
float SlicedMin(const Sprite& s, int axis)
{
    const Vector4& b = s.GetBorder();
    return axis == 0 ? b.x + b.z : b.y + b.w;
}
}  // namespace

float Image::PreferredWidth() const
{
    if (!sprite) return 0.0f;
    // Sliced and tiled sprites ask only for room for their two opposite borders.
    if (type == ImageType::Sliced || type == ImageType::Tiled) return SlicedMin(*sprite, 0) / PixelsPerUnit();
    return sprite->GetRect().width / PixelsPerUnit();
}

float Image::PreferredHeight() const
{
    if (!sprite) return 0.0f;
    if (type == ImageType::Sliced || type == ImageType::Tiled) return SlicedMin(*sprite, 1) / PixelsPerUnit();
    return sprite->GetRect().height / PixelsPerUnit();
}

void Image::Awake()
{
    Graphic::Awake();
    if (RectTransform* rt = GetRectTransform()) rt->UiParts().layoutElements.push_back(this);
}

void Image::OnDestroy()
{
    // Removed before the base teardown so that the list keeps no pointer to a destroyed image.
    if (RectTransform* rt = GetRectTransform())
        std::erase(rt->UiParts().layoutElements, static_cast<ILayoutElement*>(this));
    Graphic::OnDestroy();
}

}  // namespace engine
