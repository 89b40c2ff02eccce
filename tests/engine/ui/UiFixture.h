#pragma once
// A booted engine with a screen-space canvas and helpers to build UI elements and touch them.
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace ui_test {

class UiTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        engine::Screen::SetResolution(1920, 1080);
    }

    /// A root canvas; with a reference resolution the scaler scales with the screen (width matched).
    engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0, engine::Vector2 reference = {})
    {
        engine::GameObject* go = engine::GameObject::CreateWithTransform(name, "RectTransform");
        auto* canvas = go->AddComponent<engine::Canvas>();
        canvas->sortingOrder = sortingOrder;
        if (reference.x > 0) {
            auto* scaler = go->AddComponent<engine::CanvasScaler>();
            scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
            scaler->referenceResolution = reference;
        }
        return canvas;
    }

    /// A rectangle under `parent` placed by anchors, pivot, anchored position and size delta.
    engine::RectTransform* MakeRect(engine::Component* parent, const std::string& name, engine::Vector2 anchorMin,
                                    engine::Vector2 anchorMax, engine::Vector2 pivot, engine::Vector2 pos,
                                    engine::Vector2 size)
    {
        engine::GameObject* go = engine::GameObject::CreateWithTransform(name, "RectTransform");
        go->GetTransform()->SetParent(parent->GetTransform(), false);
        auto* rt = static_cast<engine::RectTransform*>(go->GetTransform());
        rt->SetAnchorMin(anchorMin);
        rt->SetAnchorMax(anchorMax);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return rt;
    }

    /// A centred image of `size` at `pos` under `parent`.
    engine::Image* MakeImage(engine::Component* parent, const std::string& name, engine::Vector2 pos,
                             engine::Vector2 size)
    {
        auto* rt = MakeRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
        return rt->GetGameObject()->AddComponent<engine::Image>();
    }

    engine::InputSystem& Input() { return *Eng().GetSystem<engine::InputSystem>(); }

    /// Touches `point` for one frame and lifts the finger the next frame.
    void Tap(engine::Vector2 point, int finger = 0)
    {
        Input().FeedTouchDown(finger, point);
        Step();
        Input().FeedTouchUp(finger, point);
        Step();
    }
};

}  // namespace ui_test
