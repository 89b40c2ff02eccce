#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/ChangeStamp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/CanvasScaler.h"

namespace engine {

template <class T>
class TypeBuilder;
class RectTransform;

/// How a canvas is shown: over the screen, in front of a camera (placed like an overlay on this
/// platform, which has no UI camera), or as a rectangle in the world (not reached by the pointer).
enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

/// The root of a UI tree. A root canvas in screen space sizes its rectangle to the screen divided
/// by its scale factor and scales itself by that factor, so world space under it is screen pixels.
/// Canvases are drawn and reached by the pointer in sorting order (higher on top), ties in
/// hierarchy order; a nested canvas with overrideSorting takes its own place in that order.
class Canvas : public Behaviour {
public:
    /// Lists the fields and methods reachable by name.
    static void Reflect(TypeBuilder<Canvas>& t);

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;
    bool pixelPerfect = false;
    float planeDistance = 100.0f;
    /// The scale factor used when no canvas scaler sits on the object.
    float scaleFactor = 1.0f;
    /// Sprite pixels per UI unit used when no canvas scaler sits on the object.
    float referencePixelsPerUnit = 100.0f;

    /// True when no enabled canvas sits above this one.
    bool IsRootCanvas() const;
    /// The topmost enabled canvas of this one's hierarchy (this one when it is the root).
    Canvas* GetRootCanvas() const;
    /// The effective scale factor: the canvas scaler's when there is one, else `scaleFactor`.
    float GetScaleFactor() const;
    /// GetScaleFactor for a screen size the caller has just read (ScreenSize()).
    float GetScaleFactor(Vector2 screenSize) const;
    /// The effective reference pixels per unit (the scaler's, else the canvas's).
    float GetReferencePixelsPerUnit() const;
    /// The sorting order that places this canvas among the others (its own when it is the root or
    /// overrides sorting, else its root's).
    int GetEffectiveSortingOrder() const;
    /// True when this canvas sizes its own rectangle from the screen (an enabled root in screen space).
    bool DrivesItsRect() const;
    /// The canvas's rectangle.
    RectTransform* GetRectTransform() const;

    /// Runs the layout pass of every canvas now (see UiSystem).
    static void ForceUpdateCanvases();
    /// The screen size in pixels.
    static Vector2 ScreenSize();

    /// Hooks the engine and the event system call.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The scaler on the object, looked up again only when its components change: the scale factor
    // is read by every layout pass and every check of the pointer walk.
    CanvasScaler* Scaler() const;
    // GetScaleFactor by the whole way: the scaler looked up when it may have changed, its answer
    // compared setting by setting.
    [[gnu::noinline]] float ScaleFactorAfresh(Vector2 screenSize) const;
    mutable Ref<CanvasScaler> scaler_;
    mutable uint64_t scalerVersion_ = 0;
    mutable bool scalerKnown_ = false;
    // What the handle gave at the change stamp `scalerStamp_`: while the stamp holds nothing was
    // destroyed, so the pointer is still the live target.
    mutable CanvasScaler* scalerSeen_ = nullptr;
    mutable uint64_t scalerStamp_ = UINT64_MAX;
};

// Inline: the walk's settings check asks every screen-space root for it twice a frame. The common
// case is kept small: the scaler seen last, still the one, asked what it was asked last time.
inline float Canvas::GetScaleFactor(Vector2 screenSize) const
{
    if (scalerStamp_ != ChangeStamp::Now() || scalerVersion_ != GetGameObject()->ComponentsVersion())
        return ScaleFactorAfresh(screenSize);
    float s = scaleFactor;
    if (const CanvasScaler* scaler = scalerSeen_; scaler && scaler->IsEnabled() && !scaler->SameAsLast(screenSize, s))
        return ScaleFactorAfresh(screenSize);
    return s > 0 ? s : 1.0f;
}

}  // namespace engine
