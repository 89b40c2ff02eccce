/*
 * Checks how a tabbed window picks its first tab, slides between tabs and copes with a press
 * during a slide. The fixture builds three button and tab pairs, and three markers at x = -1000, 0
 * and 1000 for the hidden-left, shown and hidden-right places. Tests press buttons, step frames,
 * then read positions, active flags and button states. Open has to come before a press, because it
 * sets the start tab and wakes the window.
 */
#include <gtest/gtest.h>

#include "game/core/TimeManager.h"
#include "game/promotion/PromotMoregames.h"
#include "tests/support/EngineFixture.h"

using namespace PromotSystem;

namespace {

class PromotMoregamesTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        root = Make("Window", nullptr);
        root->SetActive(false);  // filled in before it wakes, as a template would be
        window = root->AddComponent<PromotMoregames>();
        // Sixty frames of 1/60 s make one second, twice the slide time, so a slide is over by
        // then.
        window->tweenDuration = 0.5f;
        window->leftSideHideTransform = Marker("Left", -1000);
        window->centerShowTransform = Marker("Center", 0);
        window->rightSideHideTransform = Marker("Right", 1000);
        for (int i = 0; i < 3; ++i) {
            PromotMoregamesTap tap;
            // The index equals the place in the list, so the helpers below and the window mean the
            // same tab by one number.
            tap.tapIndex = i;
            tap.tapButton = Make("Button" + std::to_string(i), root)->AddComponent<PromotMoregameTapButton>();
            tap.tapWindow = engine::RectTransform::Of(Make("Tab" + std::to_string(i), root)->GetTransform());
            window->taps.push_back(tap);
        }
    }
    static engine::GameObject* Make(const std::string& name, engine::GameObject* parent)
    {
        engine::GameObject* go = engine::GameObject::CreateWithTransform(name, "RectTransform");
        if (parent) go->GetTransform()->SetParent(parent->GetTransform(), false);
        return go;
    }
    engine::RectTransform* Marker(const std::string& name, float x)
    {
        engine::RectTransform* rect = engine::RectTransform::Of(Make(name, root)->GetTransform());
        rect->SetAnchoredPosition(engine::Vector2(x, 0));
        return rect;
    }
    // The number is not range-checked here or in the helpers below; callers must pass 0 to 2.
    float X(int tab) const { return window->taps[size_t(tab)].tapWindow->GetAnchoredPosition().x; }
    bool Active(int tab) const { return window->taps[size_t(tab)].tapWindow->GetGameObject()->ActiveSelf(); }
    bool On(int tab) const { return window->taps[size_t(tab)].tapButton->stateOn(); }
    void Press(int tab) { window->taps[size_t(tab)].tapButton->InvokeClickEvent(); }
    void Open(int startTab)
    {
        // Only the button is filled in, and it must happen before the window wakes. The first test
        // expects the matching tab to be shown, so the start tab has to be found from its button.
        window->currentTap.tapButton = window->taps[size_t(startTab)].tapButton;
        root->SetActive(true);
        Step();
    }

    engine::GameObject* root = nullptr;
    PromotMoregames* window = nullptr;
};

TEST_F(PromotMoregamesTest, StartsOnTheTabSetOnTheWindow)
{
    Open(2);
    EXPECT_TRUE(Active(2));
    EXPECT_FALSE(Active(0));
    EXPECT_FALSE(Active(1));
    EXPECT_EQ(X(2), 0);
    // A tab that is not chosen is parked at the left marker, even though nothing has slid yet.
    EXPECT_EQ(X(0), -1000);
    EXPECT_TRUE(On(2));
    EXPECT_FALSE(On(0));
}

TEST_F(PromotMoregamesTest, SlidesByTabOrderOnRealTime)
{
    Open(2);
    // With game time at scale zero the slides must still finish, which holds only if they run on
    // real time.
    TimeManager::Set_scale(0.0f);
    struct Case {
        int press;
        float prevFrom, prevTo, nextFrom;
    };
    // Back from 2 to 0: the old tab leaves to the right and the new one enters from the left;
    // forward from 0 to 1 the other way round.
    const Case cases[] = {{0, 0, 1000, -1000}, {1, 0, -1000, 1000}};
    int previous = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        Press(c.press);
        // Read before any frame: the press itself puts the new tab on its entry marker, while the
        // old one still stands at 0.
        EXPECT_EQ(X(previous), c.prevFrom);
        EXPECT_EQ(X(c.press), c.nextFrom);
        EXPECT_TRUE(Active(c.press));
        EXPECT_TRUE(On(c.press));
        EXPECT_FALSE(On(previous));
        Step(60, 1.0 / 60.0);
        EXPECT_NEAR(X(previous), c.prevTo, 1e-3);
        EXPECT_NEAR(X(c.press), 0, 1e-3);
        EXPECT_FALSE(Active(previous)) << "hidden tabs are deactivated";
        // Finished slides must also leave the list of running ones, not just stop moving.
        EXPECT_TRUE(window->inTweeningTweens.empty());
        previous = c.press;
    }
    // Put back by hand so the zero scale does not stay behind for later tests.
    TimeManager::Set_scale(1.0f);
}

TEST_F(PromotMoregamesTest, QuickSecondPressCompletesTheFirstChange)
{
    Open(0);
    Press(1);
    Step(3);
    Press(2);
    // Going from 0 to 1 is a forward change, so tab 0 ends at the left marker. The second press
    // has to finish that slide, hiding included, before it starts its own; otherwise tab 1 would
    // leave from somewhere between the markers.
    EXPECT_NEAR(X(0), -1000, 1e-3) << "the first change's slides ended at once";
    EXPECT_FALSE(Active(0));
    EXPECT_EQ(X(1), 0) << "tab 1 leaves from the shown place";
    Step(60);
    EXPECT_NEAR(X(2), 0, 1e-3);
    EXPECT_FALSE(Active(1));
    Press(2);  // the shown tab: nothing moves
    EXPECT_TRUE(window->inTweeningTweens.empty());
    EXPECT_NEAR(X(2), 0, 1e-3);
}

TEST_F(PromotMoregamesTest, MissingTabsAndStrangeButtonsAreReported)
{
    Open(0);
    // This button sits under the same window but is not in the taps list, so the lookup finds no
    // tab. The press must be logged and leave tab 0 selected.
    auto* stranger = Make("Stranger", root)->AddComponent<PromotMoregameTapButton>();
    window->OnTapClick(stranger);
    EXPECT_TRUE(log.Contains("Cann't Find Target TapWindow"));
    EXPECT_TRUE(On(0));
    // The window has already started with three tabs, so the set-up is run again by hand to reach
    // the case of an empty list.
    window->taps.clear();
    window->InitTapWindows();
    EXPECT_TRUE(log.Contains("Error Tap Window Count"));
}

}  // namespace
