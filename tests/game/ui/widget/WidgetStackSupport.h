#pragma once
// The scene the widget stack tests share: a canvas tagged "Parent", a manager reading the test
// database (tests/content/resources/WidgetTest), and a widget that counts its hooks.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/widget/Widget.h"
#include "game/ui/widget/WidgetManager.h"
#include "game/ui/widget/WidgetPopAndCacheButton.h"
#include "tests/support/EngineFixture.h"

namespace stack_test {

using Druvex::Widget::Widget;
using Druvex::Widget::WidgetManager;
using Druvex::Widget::WidgetName;

/// A widget that counts its Init, Show and Hide.
class ProbeWidget : public Widget {
public:
    int inits = 0, shows = 0, hides = 0;
    void Init() override { ++inits; }
    void Awake() override
    {
        Widget::Awake();
        OnShow.AddListener(this, &ProbeWidget::CountShow);
        OnHide.AddListener(this, &ProbeWidget::CountHide);
    }
    void CountShow() { ++shows; }
    void CountHide() { ++hides; }
};

/// Ids of the test database without a name of their own.
constexpr WidgetName kCanvasWidget = static_cast<WidgetName>(30);
constexpr WidgetName kTabA = static_cast<WidgetName>(20);
constexpr WidgetName kTabB = static_cast<WidgetName>(21);

/// Test database: ShopPanle pooled, SettingPanel not pooled, DailyPanel a dialog (not pooled),
/// LevelSelectPanel a pooled dialog, TopBar without a tween (not pooled), id 30 a canvas of its own
/// (pooled), ModesSelectPanel a composite with tabs 20 and 21. Tweens take 0.5 s each way.
class StackFixture : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        WidgetPopAndCacheButton::cacheWidgets.clear();
        Eng().Types().Register<ProbeWidget, Widget>("StackTest.ProbeWidget");
        canvas = engine::GameObject::CreateWithTransform("Canvas", "RectTransform");
        canvas->AddComponent<engine::Canvas>();
        canvas->SetTag("Parent");
        manager = engine::GameObject::Create("WidgetManager")->AddComponent<WidgetManager>();
        manager->m_database = engine::Resources::Load<WidgetDatabase>("WidgetTest/Database");
    }
    void TearDown() override
    {
        WidgetPopAndCacheButton::cacheWidgets.clear();
        EngineTest::TearDown();
    }

    Widget* Push(WidgetName id, bool hideTween = true, bool lastActive = false, bool lastInteractive = false,
                 bool firstChild = false, bool showTween = true)
    {
        return manager->Push(id, hideTween, lastActive, lastInteractive, firstChild, showTween);
    }
    /// Long enough for every tween of the test templates to end.
    void Settle() { Step(45); }

    std::vector<WidgetName> StackIds() const
    {
        std::vector<WidgetName> ids;
        for (auto& w : manager->m_stack) ids.push_back(w ? w->Id() : WidgetName::None);
        return ids;
    }
    static bool Interactable(Widget* w) { return w->GetCanvasGroup()->IsInteractable(); }
    static float Alpha(Widget* w) { return w->GetCanvasGroup()->GetAlpha(); }
    static bool Shown(Widget* w) { return w->GetGameObject()->ActiveSelf(); }
    static ProbeWidget* Probe(Widget* w) { return dynamic_cast<ProbeWidget*>(w); }

    engine::GameObject* canvas = nullptr;
    WidgetManager* manager = nullptr;
};

}  // namespace stack_test
