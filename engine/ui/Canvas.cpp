/*
 * Works out where a canvas stands among its ancestors and which scale factor and sorting order
 * hold for it. Awake writes the canvas into the UiParts of its RectTransform and the ancestor
 * walks read it from there, so it counts for canvases below it only after Awake and while enabled.
 * OnEnable and OnDisable add it to and take it from the current UiSystem. Scale questions go
 * through Scaler, which also stores what the inline GetScaleFactor reads on its short path.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Application.h"
#include "engine/core/ChangeStamp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::Reflect(TypeBuilder<Canvas>& t)
{
    t.Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("pixelPerfect", &Canvas::pixelPerfect)
        .Field("planeDistance", &Canvas::planeDistance)
        .Field("scaleFactor", &Canvas::scaleFactor)
        .Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit);
}

Vector2 Canvas::ScreenSize()
{
    return Vector2(float(Screen::Width()), float(Screen::Height()));
}

RectTransform* Canvas::GetRectTransform() const
{
    return RectTransform::Of(this);
}

bool Canvas::IsRootCanvas() const
{
    for (Transform* t = GetTransform()->GetParent(); t; t = t->GetParent()) {
        auto* rt = RectTransform::Cast(t);
        Canvas* c = rt ? rt->UiParts().canvas : nullptr;
        if (c && c->IsActiveAndEnabled()) return false;
    }
    return true;
}

Canvas* Canvas::GetRootCanvas() const
{
    // Each enabled canvas met on the way up replaces the one before, so the topmost wins; disabled
    // ones are passed over.
    Canvas* root = const_cast<Canvas*>(this);
    for (Transform* t = GetTransform()->GetParent(); t; t = t->GetParent()) {
        auto* rt = RectTransform::Cast(t);
        Canvas* c = rt ? rt->UiParts().canvas : nullptr;
        if (c && c->IsActiveAndEnabled()) root = c;
    }
    return root;
}

CanvasScaler* Canvas::Scaler() const
{
    const uint64_t version = GetGameObject()->ComponentsVersion();
    // Both must hold: the stamp says nothing was destroyed since scalerSeen_ was read, the version
    // that the object's components are the same.
    if (scalerStamp_ == ChangeStamp::Now() && scalerVersion_ == version) return scalerSeen_;
    CanvasScaler* scaler = scaler_.Get();
    // A scaler that was destroyed reads null before it is freed: look again then too.
    if (!scalerKnown_ || scalerVersion_ != version || (!scaler && scaler_.GetHandle() != 0)) {
        scaler = GetComponent<CanvasScaler>();
        scaler_ = scaler;
        scalerVersion_ = version;
        scalerKnown_ = true;
    }
    // Stored even when null, so an object without a scaler also takes the short path next time.
    scalerSeen_ = scaler;
    scalerStamp_ = ChangeStamp::Now();
    return scaler;
}

float Canvas::ScaleFactorAfresh(Vector2 screenSize) const
{
    float s = scaleFactor;
    if (CanvasScaler* scaler = Scaler(); scaler && scaler->IsEnabled()) s = scaler->ComputeScaleFactor(screenSize);
    // Zero, negative and NaN factors all fail this test and become 1.
    return s > 0 ? s : 1.0f;
}

float Canvas::GetScaleFactor() const
{
    return GetScaleFactor(ScreenSize());
}

float Canvas::GetReferencePixelsPerUnit() const
{
    if (auto* scaler = Scaler(); scaler && scaler->IsEnabled()) return scaler->referencePixelsPerUnit;
    return referencePixelsPerUnit;
}

int Canvas::GetEffectiveSortingOrder() const
{
    // A nested canvas with order 5 under a root with order 2 gives 2, or 5 when overrideSorting is
    // set.
    if (overrideSorting || IsRootCanvas()) return sortingOrder;
    return GetRootCanvas()->sortingOrder;
}

bool Canvas::DrivesItsRect() const
{
    return renderMode != RenderMode::WorldSpace && IsActiveAndEnabled() && IsRootCanvas();
}

void Canvas::ForceUpdateCanvases()
{
    if (UiSystem* ui = UiSystem::Current()) ui->UpdateLayout();
}

void Canvas::Awake()
{
    if (RectTransform* rt = GetRectTransform())
        rt->UiParts().canvas = this;
    else
        Log::Warning("Canvas on '" + GetGameObject()->Name() + "' needs a RectTransform; it shows nothing.", this);
}

void Canvas::OnEnable()
{
    if (UiSystem* ui = UiSystem::Current()) ui->AddCanvas(this);
}

void Canvas::OnDisable()
{
    if (UiSystem* ui = UiSystem::Current()) ui->RemoveCanvas(this);
}

void Canvas::OnDestroy()
{
    // Cleared only while it still names this canvas, so another one that has taken the slot stays
    // registered.
    if (RectTransform* rt = GetRectTransform(); rt && rt->UiParts().canvas == this) rt->UiParts().canvas = nullptr;
}

}  // namespace engine
