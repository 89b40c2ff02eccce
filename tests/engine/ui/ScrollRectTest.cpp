#include <gtest/gtest.h>

#include "engine/input/InputScript.h"
#include "engine/input/InputScriptRunner.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// A 400x400 view at the screen's centre over a 1000 high list anchored to its top.
class ScrollRectTest : public ui_test::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Canvas* canvas = MakeCanvas("Canvas");
        Image* view = MakeImage(canvas, "View", {0, 0}, {400, 400});
        view->GetGameObject()->AddComponent<RectMask2D>();
        scroll = view->GetGameObject()->AddComponent<ScrollRect>();
        content = MakeRect(view, "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000});
        scroll->content = content;
        scroll->horizontal = false;
        scroll->onValueChanged.AddListener([this](Vector2 v) {
            lastValue = v;
            ++changes;
        });
    }
    void Drag(Vector2 delta, int frames)
    {
        Eng().GetSystem<InputScriptRunner>()->Run(InputScript().DragAt({960, 540}, delta, frames));
        Step(frames + 2);
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Vector2 lastValue{-1, -1};
    int changes = 0;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentAndInertiaCarriesItOn)
{
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 1.0f, 1e-4f);
    Eng().GetSystem<InputScriptRunner>()->Run(InputScript().DragAt({960, 540}, {0, 300}, 10));
    Step(11);  // the press and ten moves of 30 px
    // The drag counts from where it began, after the first step crossed the threshold.
    EXPECT_NEAR(content->GetAnchoredPosition().y, 270, 1e-3f);
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 0.55f, 1e-4f);
    EXPECT_TRUE(scroll->IsDragging());
    Step();  // released
    EXPECT_FALSE(scroll->IsDragging());
    EXPECT_GT(scroll->GetVelocity().y, 0);
    float afterRelease = content->GetAnchoredPosition().y;
    Step(10);
    EXPECT_GT(content->GetAnchoredPosition().y, afterRelease);
    EXPECT_LT(lastValue.y, 0.55f);
    EXPECT_GT(changes, 0);
    Step(600);
    EXPECT_EQ(scroll->GetVelocity(), Vector2::Zero());
    EXPECT_LE(content->GetAnchoredPosition().y, 600.5f);  // elastic: back inside the bounds
}

TEST_F(ScrollRectTest, ElasticPullsBackAndClampedNeverLeaves)
{
    scroll->inertia = false;
    Drag({0, -200}, 10);  // pulling the top of the list down past the view's top
    float pulled = content->GetAnchoredPosition().y;
    EXPECT_LT(pulled, -20);
    EXPECT_GT(pulled, -170);  // resisted: less than the pointer moved
    Step(60);
    EXPECT_NEAR(content->GetAnchoredPosition().y, 0, 1.0f);

    scroll->movementType = ScrollRect::MovementType::Clamped;
    Drag({0, -200}, 10);
    EXPECT_NEAR(content->GetAnchoredPosition().y, 0, 1e-3f);
    Drag({0, 900}, 10);
    EXPECT_NEAR(content->GetAnchoredPosition().y, 600, 1e-3f);
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 0, 1e-4f);
}

TEST_F(ScrollRectTest, AnAttachedScrollbarShowsAndSetsThePosition)
{
    Image* bar = MakeImage(scroll, "Bar", {210, 0}, {20, 400});
    auto* scrollbar = bar->GetGameObject()->AddComponent<Scrollbar>();
    scrollbar->direction = Scrollbar::Direction::BottomToTop;
    RectTransform* handle = MakeRect(bar, "Handle", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    scrollbar->handleRect = handle;
    scroll->verticalScrollbar = scrollbar;
    scroll->SetEnabled(false);  // re-enabling binds the bar
    scroll->SetEnabled(true);
    Step();
    EXPECT_NEAR(scrollbar->GetSize(), 0.4f, 1e-4f);
    EXPECT_NEAR(scrollbar->GetValue(), 1.0f, 1e-4f);
    EXPECT_NEAR(handle->GetAnchorMin().y, 0.6f, 1e-4f);

    scrollbar->SetValue(0.25f);
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 0.25f, 1e-4f);
    EXPECT_NEAR(content->GetAnchoredPosition().y, 450, 1e-2f);

    scroll->SetVerticalNormalizedPosition(0.5f);
    Step();
    EXPECT_NEAR(scrollbar->GetValue(), 0.5f, 1e-4f);
    EXPECT_NEAR(lastValue.y, 0.5f, 1e-4f);

    scrollbar->SetNumberOfSteps(3);
    scrollbar->SetValue(0.3f);
    EXPECT_EQ(scrollbar->GetValue(), 0.5f);
}

TEST_F(ScrollRectTest, TheMaskClipsTheListForThePointer)
{
    // 700 below the list's top, which is at the view's top (y 740): the item sits at y 40, below the view.
    Image* item = MakeImage(content, "Item", {0, -200}, {200, 100});
    EXPECT_FALSE(UiSystem::Current()->Raycast({960, 40}).IsValid());
    EXPECT_TRUE(UiSystem::Current()->Raycast({960, 540}).IsValid());  // the view itself
    scroll->SetVerticalNormalizedPosition(0.0f);                      // scrolled to the bottom: 600 up, inside the view
    EXPECT_EQ(UiSystem::Current()->Raycast({960, 640}).gameObject.Get(), item->GetGameObject());
}

}  // namespace
