#pragma once
#include "engine/core/Behaviour.h"
// Graphics are looked up with GetComponent, whose template body comes with GameObject.
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"

namespace engine {

template <class T>
class TypeBuilder;
class Canvas;
class RectTransform;

/// The base of everything a canvas draws: a colour and whether the pointer can hit it. Besides its
/// colour a graphic carries a tint that transitions cross-fade (buttons' state colours, a toggle's
/// check mark); a renderer draws colour × tint × the canvas groups' alpha (GetDrawColor).
class Graphic : public Behaviour {
public:
    /// Lists the fields and methods reachable by name.
    static void Reflect(TypeBuilder<Graphic>& t);

    /// The graphic's own colour (what colour tweens change).
    Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }
    /// Whether the pointer can hit the graphic.
    bool GetRaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool v) { raycastTarget = v; }

    /// The transition tint at this moment.
    Color GetTint() const;
    /// Fades the tint to `target` over `duration` seconds (unscaled with `ignoreTimeScale`); only the
    /// alpha with `useAlpha` and not `useRGB`, only the colour without `useAlpha`. 0 is immediate.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
    /// Fades the tint's alpha to `alpha`.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    /// Colour × tint × the alpha of the canvas groups above.
    Color GetDrawColor() const;

    /// The graphic's rectangle, or null on a plain transform.
    RectTransform* GetRectTransform() const;
    /// The nearest enabled canvas on this object or above it, or null.
    Canvas* GetCanvas() const;
    /// Sizes the rectangle to the graphic's own pixel size where it has one (images).
    virtual void SetNativeSize() {}
    /// The draw order of this graphic in the last UI pass (higher is on top), -1 when not drawn.
    int GetDepth() const { return depth_; }

    /// Hooks the engine and the event system call.
    void Awake() override;
    void OnDestroy() override;

    Color color = Color::White();
    bool raycastTarget = true;

protected:
    Graphic() = default;

private:
    friend class UiSystem;
    double Now() const;
    Color fadeFrom_ = Color::White();
    Color fadeTo_ = Color::White();
    double fadeStart_ = 0;
    float fadeDuration_ = 0;
    bool fadeUnscaled_ = true;
    int depth_ = -1;
};

}  // namespace engine
