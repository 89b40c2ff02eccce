/*
 * Takes the more-games list through its wait for promoted games and checks who is told what, and
 * when. InitWithCheckTimeout starts the check, a show request hands over a success and a fail
 * callback, and stepped frames let the list show itself or give up. The fixture counts both
 * callbacks, so a repeated answer is noticed as well as a missing one. Game time may be frozen
 * only while the list is on screen.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/TimeManager.h"
#include "game/promotion/PromotMoreGamesList.h"
#include "game/promotion/PromotSystemManagers.h"
#include "tests/support/EngineFixture.h"

namespace {

using PromotSystem::PromotMoreGamesList;
using PromotSystem::PromotSystemManagers;

class PromotMoreGamesListTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The scale is set through a static call, so it is put at 1 here; RunUnfrozen needs a
        // running clock from its first frame.
        TimeManager::Set_scale(1.0f);
        list = PromotMoreGamesList::Instance();
        ASSERT_NE(list, nullptr);
        listObject = list->GetGameObject();
    }
    /// Runs frames of 0.25 s for `seconds`, checking that game time never stands still.
    void RunUnfrozen(double seconds)
    {
        // Adding 0.5 before the cast rounds to the nearest frame count: 3.5 s gives 14.5, which is
        // cut to 14 frames.
        for (int i = 0; i < static_cast<int>(seconds / 0.25 + 0.5); ++i) {
            const double before = engine::Time::GetTimeAsDouble();
            Step(1, 0.25);
            // A failed ASSERT leaves only this helper; the calling test goes on with its next
            // line.
            ASSERT_FALSE(TimeManager::IsTimeFreeze());
            ASSERT_GT(engine::Time::GetTimeAsDouble(), before);
        }
    }
    /// Gives the promotion manager promoted games so the list becomes ready.
    void MakeGamesReady()
    {
        PromotSystemManagers* manager = PromotSystemManagers::Instance();
        // The flag and the games are written straight into the manager, so no reply has to be
        // loaded. The games are default-made, which means the list is expected to become ready
        // without any details in them.
        manager->promotFlag.enable_promote_other = true;
        for (int i = 0; i < 3; ++i) manager->promotGames.push_back(std::make_shared<PromotSystem::PromotGame>());
    }

    PromotMoreGamesList* list = nullptr;
    // Tests use this as a truth value after the list may be gone: it must turn false once the
    // object is destroyed, and stay true when it is only deactivated.
    engine::Ref<engine::GameObject> listObject;
    int successes = 0;
    int failures = 0;
    // Both callbacks capture the fixture, so they are valid only as long as the running test.
    PromotMoreGamesList::Callback success = [this] { ++successes; };
    PromotMoreGamesList::Callback fail = [this] { ++failures; };
};

TEST_F(PromotMoreGamesListTest, WaitingListNeverAskedToShowHoldsNoFreeze)
{
    EXPECT_EQ(listObject->GetName(), "PromotMoreGamesList");
    list->InitWithCheckTimeout();
    EXPECT_TRUE(listObject->ActiveSelf());
    EXPECT_FALSE(list->InShowingPromotMoregameList());
    // Fifteen seconds goes well past the time-out, which the next test places between 9.5 s and
    // 10.5 s. With no request made, there is nobody to answer and nothing to close.
    RunUnfrozen(15.0);
    EXPECT_TRUE(listObject);
    EXPECT_EQ(successes + failures, 0);
}

TEST_F(PromotMoreGamesListTest, ListWithoutGamesFailsOnceAtTheTimeOut)
{
    list->InitWithCheckTimeout();
    RunUnfrozen(6.0);
    // The wait is counted from InitWithCheckTimeout, not from this request: 6 + 3.5 = 9.5 s brings
    // no failure yet, and one more second does.
    list->ShowAndCheckAfterTimeout(success, fail);
    RunUnfrozen(3.5);  // 9.5 s after the check started
    EXPECT_EQ(failures, 0);
    RunUnfrozen(1.0);
    EXPECT_EQ(failures, 1);
    RunUnfrozen(5.0);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
    // Closed without being shown: deactivated, not destroyed, and can be asked again.
    ASSERT_TRUE(listObject);
    EXPECT_FALSE(listObject->ActiveSelf());
}

TEST_F(PromotMoreGamesListTest, SecondRequestWhileWaitingAnswersTheFirstAsker)
{
    list->InitWithCheckTimeout();
    int firstFailures = 0;
    // A null success callback is accepted. This asker must get its failure during the second
    // request, before any frame runs.
    list->ShowAndCheckAfterTimeout(nullptr, [&] { ++firstFailures; });
    list->ShowAndCheckAfterTimeout(success, fail);
    EXPECT_EQ(firstFailures, 1) << "the replaced request is told it was not shown";
    EXPECT_EQ(failures, 0);
    RunUnfrozen(11.0);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(firstFailures, 1);
}

TEST_F(PromotMoreGamesListTest, RequestsThatCannotWaitFailAtOnce)
{
    list->InitWithCheckTimeout();
    RunUnfrozen(1.0);
    // One second into the check there are no games yet, and this form does not wait, so the
    // failure arrives inside the call.
    list->ShowAndCheckRightNow(success, fail);
    EXPECT_EQ(failures, 1);

    // Starting the check again makes the closed list usable once more. After 12 s its time is
    // already up, so even the request that normally waits is refused inside the call, and the
    // running total becomes 2.
    list->InitWithCheckTimeout();
    RunUnfrozen(12.0);
    list->ShowAndCheckAfterTimeout(success, fail);
    EXPECT_EQ(failures, 2);
    RunUnfrozen(1.0);
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(successes, 0);
    ASSERT_TRUE(listObject);
    EXPECT_FALSE(listObject->ActiveSelf());
}

TEST_F(PromotMoreGamesListTest, ReadyListFreezesOnlyWhileShownAndSucceedsWhenClosed)
{
    list->rootItem = engine::GameObject::Create("Root");
    list->InitWithCheckTimeout();
    RunUnfrozen(3.0);
    // The games arrive 3 s into the check, before the time-out, so one frame after the request is
    // enough to show the list.
    MakeGamesReady();
    list->ShowAndCheckAfterTimeout(success, fail);
    Step(1, 0.25);
    EXPECT_TRUE(list->InShowingPromotMoregameList());
    EXPECT_TRUE(TimeManager::IsTimeFreeze());

    // Success is reported on closing, not on showing. The callback and the end of the freeze both
    // happen inside this call, while the destruction is checked only after further frames.
    list->OnClickClose();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_FALSE(TimeManager::IsTimeFreeze());
    Step(4, 0.25);
    EXPECT_FALSE(listObject);  // destroyed once shown and closed
    EXPECT_EQ(successes, 1);
}

TEST_F(PromotMoreGamesListTest, NewListWithoutGamesClosesOnTheNextFrame)
{
    // A list fresh from Instance() starts with a check whose time is already up: the request waits
    // for that check to end in the list's own frame.
    list->ShowAndCheckAfterTimeout(success, fail);
    EXPECT_EQ(failures, 0);
    Step(1, 0.25);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
    ASSERT_TRUE(listObject);
    EXPECT_FALSE(listObject->ActiveSelf());
}

TEST_F(PromotMoreGamesListTest, ThrowingCallbackIsLoggedAndTheListStillCloses)
{
    list->InitWithCheckTimeout();
    // The exception must stay inside the list: its text is added to the log line, and closing
    // still has to deactivate the object and leave time running.
    list->ShowAndCheckRightNow(nullptr, [] { throw std::runtime_error("boom"); });
    EXPECT_TRUE(log.Contains(" Close Game List Fail  Callback Exception : boom"));
    EXPECT_FALSE(listObject->ActiveSelf());
    EXPECT_FALSE(TimeManager::IsTimeFreeze());
}

}  // namespace
