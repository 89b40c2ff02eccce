/*
 * Moves a UI element into a named canvas layer and keeps it over a world target. Start finds the
 * canvas and layer by name, measures the pixel-to-canvas scale and reparents the element; if
 * either is not found, it logs an error and destroys its own object. Update then depends on that
 * scale and on the RectTransform stored by Start.
 */
#include "game/levels/scene/SceneUIItem.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

void SceneUIItem::Reflect(engine::TypeBuilder<SceneUIItem>& t)
{
    t.Field("target", &SceneUIItem::target)
        .Field("TargetCanvas", &SceneUIItem::TargetCanvas)
        .Field("TargetUILayer", &SceneUIItem::TargetUILayer)
        .Field("distance", &SceneUIItem::distance)
        .Field("pointSave", &SceneUIItem::pointSave);
}

void SceneUIItem::Start()
{
    engine::GameObject* canvas = TargetCanvas.empty() ? nullptr : engine::GameObject::Find(TargetCanvas);
    if (!canvas) {
        engine::Log::Error("NoTargetCanvas", GetGameObject());
        engine::Destroy(GetGameObject());
        return;
    }
    canver = canvas;
    // An absolute path, so only a layer directly under that canvas matches: canvas "UI" and layer
    // "Tips" give "/UI/Tips".
    engine::GameObject* found = engine::GameObject::Find("/" + TargetCanvas + "/" + TargetUILayer);
    if (!found || TargetUILayer.empty()) {
        engine::Log::Error("NoTargetUILayer", GetGameObject());
        engine::Destroy(GetGameObject());
        return;
    }
    layer = found;
    if (auto* canvasRect = dynamic_cast<engine::RectTransform*>(canvas->GetTransform())) {
        const engine::Rect r = canvasRect->GetRect();
        const int w = engine::Screen::Width(), h = engine::Screen::Height();
        // A canvas 1280 units wide on a 1920-pixel screen gives about 0.667, so a target at pixel
        // 960 lands at 640. A zero screen size gives scale 0 instead of a division by zero.
        xscale = w > 0 ? r.width / float(w) : 0.0f;
        yscale = h > 0 ? r.height / float(h) : 0.0f;
    }
    rectTransfrom = dynamic_cast<engine::RectTransform*>(GetTransform());
    if (engine::RectTransform* rect = rectTransfrom.Get()) {
        // Passing false keeps the local values rather than the world placement under the new
        // parent.
        rect->SetParent(found->GetTransform(), false);
        rect->SetLocalScale(engine::Vector3::One());
    }
}

void SceneUIItem::Update()
{
    engine::Transform* t = target.Get();
    engine::Camera* cam = engine::Camera::Main();
    if (!t || !cam) return;
    // A target behind the camera is still placed at its projected point; the element is not hidden.
    pointSave = cam->WorldToScreenPoint(t->GetPosition());
    if (engine::RectTransform* rect = rectTransfrom.Get())
        rect->SetAnchoredPosition(engine::Vector2(pointSave.x * xscale, pointSave.y * yscale));
}
