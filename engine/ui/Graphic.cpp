/*
 * Gives a graphic its place in its rectangle's UI parts, its canvas lookup and its fading tint. A
 * fade is stored as two colours, a start time and a duration, and the tint is worked out from the
 * clock whenever it is asked for, so nothing has to be updated per frame.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Reflect(TypeBuilder<Graphic>& t)
{
    t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform* Graphic::GetRectTransform() const
{
    return RectTransform::Of(this);
}

Canvas* Graphic::GetCanvas() const
{
    // The search starts at the graphic's own object and passes over disabled canvases to the ones
    // above.
    for (Transform* t = GetTransform(); t; t = t->GetParent()) {
        auto* rt = RectTransform::Cast(t);
        Canvas* c = rt ? rt->UiParts().canvas : nullptr;
        if (c && c->IsActiveAndEnabled()) return c;
    }
    return nullptr;
}

void Graphic::Awake()
{
    RectTransform* rt = GetRectTransform();
    if (!rt) {
        Log::Warning(GetTypeName() + " on '" + GetGameObject()->Name() + "' needs a RectTransform; it is not drawn.",
                     this);
        return;
    }
    if (rt->UiParts().graphic && rt->UiParts().graphic != this)
        Log::Warning("'" + GetGameObject()->Name() + "' carries more than one graphic; only the first is drawn.", this);
    else
        rt->UiParts().graphic = this;
}

void Graphic::OnDestroy()
{
    // Clears the slot only if this graphic holds it, so destroying a surplus graphic leaves the
    // registered one in place.
    if (RectTransform* rt = GetRectTransform(); rt && rt->UiParts().graphic == this) rt->UiParts().graphic = nullptr;
}

double Graphic::Now() const
{
    return fadeUnscaled_ ? double(Time::UnscaledTime()) : Time::GetTimeAsDouble();
}

Color Graphic::GetTint() const
{
    // Returning here for a zero duration also keeps the division below from dividing by zero.
    if (fadeDuration_ <= 0) return fadeTo_;
    // A 0.5 second fade begun at 10.0 gives 0.5 at 10.25; past the end the clamp holds the target.
    float t = float((Now() - fadeStart_) / fadeDuration_);
    return Color::Lerp(fadeFrom_, fadeTo_, Mathf::Clamp01(t));
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB)
{
    // Starting from the tint shown now lets a new fade interrupt a running one without a jump. It
    // must be read before the fade fields, which GetTint uses, are overwritten.
    Color current = GetTint();
    Color to = current;
    if (useRGB) {
        to.r = target.r;
        to.g = target.g;
        to.b = target.b;
    }
    if (useAlpha) to.a = target.a;
    fadeFrom_ = current;
    fadeTo_ = to;
    fadeUnscaled_ = ignoreTimeScale;
    // Now picks its clock by fadeUnscaled_, so the flag has to be set before the start time is
    // taken.
    fadeStart_ = Now();
    fadeDuration_ = duration > 0 ? duration : 0;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale)
{
    // The white here is a filler: with useRGB false only the alpha is used.
    CrossFadeColor(Color(1, 1, 1, alpha), duration, ignoreTimeScale, true, false);
}

Color Graphic::GetDrawColor() const
{
    Color c = color * GetTint();
    c.a *= CanvasGroup::CombinedAlpha(GetGameObject());
    return c;
}

}  // namespace engine
