/*
 * Sends application events to a ScreenSleepManager and reads the screen's sleep timeout after each
 * one. A table crosses the two flags with a fixed run of six events, from start to quit, in a
 * relaunched engine for every flag pair. A second test covers the single instance and its log
 * lines. Timeout and instance are global, so results depend on what ran before within the same
 * launch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/ScreenSleepManager.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using engine::Screen;

namespace {

class ScreenSleepManagerTest : public testing_support::EngineTest {
protected:
    int LinesStartingWith(const std::string& prefix)
    {
        int n = 0;
        for (const auto& e : log.Entries()) n += e.message.rfind(prefix, 0) == 0;
        return n;
    }
};

// Stands for a timeout set before the manager exists. It must differ from NeverSleep and
// SystemSetting, or an untouched timeout could not be told from a written one.
constexpr int kUserTimeout = 30;

TEST_F(ScreenSleepManagerTest, FocusPauseAndQuitSwitchTheTimeoutUnderTheirFlags)
{
    enum class Event { Start, FocusLost, FocusGained, Paused, Resumed, Quit };
    struct Case {
        bool neverSleepOnFocus, systemOnLeave;
        std::vector<int> expected;  // the timeout after each event, in order
    };
    // The order is part of the test, since the timeout carries over from one event to the next.
    // Each `expected` list is read with the index of this one, so a new event needs a new entry in
    // every case.
    const std::vector<Event> events = {Event::Start,  Event::FocusLost, Event::FocusGained,
                                       Event::Paused, Event::Resumed,   Event::Quit};
    const int never = Screen::NeverSleep, system = Screen::SystemSetting, user = kUserTimeout;
    // In the third row, start leaves 30 alone, losing focus writes the system setting, and gaining
    // focus does not bring 30 back, so the system setting stays until quit. With both flags off
    // nothing writes at all and 30 survives every event.
    const std::vector<Case> cases = {
        {true, true, {never, system, never, system, never, system}},
        {true, false, {never, never, never, never, never, never}},
        {false, true, {user, system, system, system, system, system}},
        {false, false, {user, user, user, user, user, user}},
    };
    for (const Case& c : cases) {
        // The previous case ended in Quit and left its manager as the one instance, so each case
        // needs a new launch. The timeout is set again afterwards for the same reason.
        Relaunch();
        Screen::SetSleepTimeout(kUserTimeout);
        auto* manager = GameObject::Create("Sleep")->AddComponent<ScreenSleepManager>();
        // The flags are set after the component is added but before the first step, early enough
        // for Start to act on them: only the cases with this flag read NeverSleep after the Start
        // event.
        manager->disableScreenSleepWhenFocuson = c.neverSleepOnFocus;
        manager->enableScreenSlepWhenQuit = c.systemOnLeave;
        for (size_t i = 0; i < events.size(); ++i) {
            switch (events[i]) {
                case Event::Start:
                    Step();
                    break;
                case Event::FocusLost:
                    Eng().SendApplicationFocus(false);
                    break;
                case Event::FocusGained:
                    Eng().SendApplicationFocus(true);
                    break;
                case Event::Paused:
                    Eng().SendApplicationPause(true);
                    break;
                case Event::Resumed:
                    Eng().SendApplicationPause(false);
                    break;
                case Event::Quit:
                    Eng().Quit();
                    break;
            }
            EXPECT_EQ(Screen::SleepTimeout(), c.expected[i])
                << "flags " << c.neverSleepOnFocus << c.systemOnLeave << " event " << i;
        }
    }
}

TEST_F(ScreenSleepManagerTest, FirstInstanceIsKeptAndEachFocusChangeLogsOnce)
{
    auto* first = GameObject::Create("Sleep")->AddComponent<ScreenSleepManager>();
    Step();
    // The long-lived scene keeps the manager through scene loads.
    EXPECT_EQ(first->GetGameObject()->GetSceneHandle(), Eng().LongLivedSceneHandle());
    EXPECT_EQ(ScreenSleepManager::Instance(), first);
    auto* later = GameObject::Create("Sleep2")->AddComponent<ScreenSleepManager>();
    // Taken before the step, because `later` dangles once its object is destroyed, while the Ref
    // then tests false.
    engine::Ref<GameObject> laterObject(later->GetGameObject());
    Step();
    EXPECT_FALSE(laterObject) << "a later instance destroys its object";

    Eng().SendApplicationFocus(false);
    EXPECT_EQ(Screen::SleepTimeout(), Screen::SystemSetting);
    Eng().SendApplicationFocus(true);
    EXPECT_EQ(Screen::SleepTimeout(), Screen::NeverSleep);
    EXPECT_EQ(LinesStartingWith("ScreenSleepManager -> OnApplicationFocus"), 2);
    // The -1 is NeverSleep, the value just set, so the line is written after the timeout changes
    // and not before.
    EXPECT_EQ(log.Entries().back().message, "ScreenSleepManager -> OnApplicationFocus True -> sleepTimeout -1");

    first->SetUpName();
    EXPECT_EQ(first->GetGameObject()->Name(), "ScreenSleepManager");
}

}  // namespace
