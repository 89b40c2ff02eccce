#pragma once
#include <memory>

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/Sprite.h"

namespace engine {

/// How an image fills its rectangle with its sprite.
enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
/// How a filled image reveals its sprite as the fill amount grows.
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

/// A sprite drawn over the element's rectangle, tinted by its colour. Simple stretches the sprite,
/// Sliced keeps its borders, Tiled repeats it, Filled shows the part given by the fill amount (0..1)
/// starting at the fill origin (for Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; radial:
/// 0 bottom, 1 right, 2 top, 3 left). Its preferred size is the sprite's size in UI units.
class Image : public Graphic, public ILayoutElement {
public:
    /// Lists the fields and methods reachable by name.
    static void Reflect(TypeBuilder<Image>& t);

    /// The sprite shown (shared).
    std::shared_ptr<Sprite> GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite = std::move(s); }
    /// The shown part of a filled image, 0..1.
    float GetFillAmount() const { return fillAmount; }
    /// Sets the fill amount, clamped to 0..1.
    void SetFillAmount(float amount);

    /// Sprite pixels per UI unit: the sprite's pixels per unit over the canvas's reference pixels per unit.
    float PixelsPerUnit() const;
    /// Makes the rectangle the sprite's size in UI units (anchors collapsed onto their minimum); no-op without a
    /// sprite.
    void SetNativeSize() override;
    /// The part of the rectangle the sprite covers: the whole rectangle, or with preserveAspect the
    /// largest centred part with the sprite's aspect ratio (local space).
    Rect GetDrawingRect() const;

    /// Layout sizes: none at least, the sprite's size preferred.
    float MinWidth() const override { return 0.0f; }
    float PreferredWidth() const override;
    float MinHeight() const override { return 0.0f; }
    float PreferredHeight() const override;
    bool LayoutActive() const override { return IsActiveAndEnabled(); }

    /// Hooks the engine and the event system call.
    void Awake() override;
    void OnDestroy() override;

    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    int fillOrigin = 0;
};

}  // namespace engine
