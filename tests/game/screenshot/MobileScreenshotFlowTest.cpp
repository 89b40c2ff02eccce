/*
 * Drives the capture, preview and gallery panels of one manager through whole user flows and
 * checks that game time stops and starts again at the right moments. A capture completes in the
 * next stepped frame, shows the preview and holds both the time freeze and the manager's
 * in-process lock until the preview is closed. Keeping a picture raises the unseen count, and
 * opening the gallery clears that count and freezes time again. The save folder, clock and count
 * are static, so tests share them through the base fixture, whose setup must run first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Image.h"
#include "game/core/TimeManager.h"
#include "game/screenshot/MobileScreenshotAutoShow.h"
#include "game/screenshot/MobileScreenshotElement.h"
#include "game/screenshot/MobileScreenshotScrollView.h"
#include "game/screenshot/TextureUtility.h"
#include "tests/game/screenshot/ScreenshotTestSupport.h"

using namespace MobileScreenshot;
using engine::FileSystem;

namespace {

class MobileScreenshotFlowTest : public screenshot_test::ScreenshotTest {
protected:
    // The base setup comes first because it boots the engine and resets the screenshot statics
    // that Instance() then builds on. The small screen keeps each capture cheap. A failed ASSERT
    // here makes gtest skip the test body, so the tests can dereference the manager and its two
    // panels without checking again.
    void SetUp() override
    {
        ScreenshotTest::SetUp();
        engine::Screen::SetResolution(64, 48);
        manager = MobileScreenshotManager::Instance();
        ASSERT_NE(manager, nullptr);
        ASSERT_TRUE(manager->screenshotAutoShow.Get());
        ASSERT_TRUE(manager->scrollViewCanvas.Get());
    }
    // Preview and Gallery look the panel up through manager on each call, so they follow when a
    // test assigns a new manager. Neither may be called once its panel is destroyed.
    MobileScreenshotAutoShow& Preview() { return *manager->screenshotAutoShow; }
    MobileScreenshotScrollView& Gallery() { return *manager->scrollViewCanvas; }
    bool Frozen() { return TimeManager::scale() == 0.0f; }
    // Takes a camera-less screen capture and runs the frame it completes in.
    void Capture()
    {
        // The cast selects the overload that takes a button; another overload takes a camera and
        // captures immediately.
        manager->GetScreenshot(static_cast<engine::Button*>(nullptr), nullptr);
        Step();
    }
    // Splits the time into frames of 1/30 s, so tweens and waits advance gradually instead of in
    // one jump. A remainder is rounded up to a whole frame, so checks should leave some margin
    // around a deadline.
    void StepSeconds(double seconds)
    {
        for (double t = 0; t < seconds; t += 1.0 / 30) Step(1, 1.0 / 30);
    }
    MobileScreenshotManager* manager = nullptr;
};

TEST_F(MobileScreenshotFlowTest, TemplateGivesThePartsAndTheirDefaults)
{
    EXPECT_EQ(manager->pictureFormat, "jpg");
    EXPECT_EQ(manager->screenshotLogotAnchor, 8);
    EXPECT_TRUE(manager->addLogo);
    EXPECT_FALSE(Preview().GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Gallery().GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Preview().enableAutoShow);
    EXPECT_EQ(Gallery().preLoadCountInSidee, 1);
    EXPECT_EQ(Gallery().preLoadDataLimit, -1);
    // A repeated call must return the existing manager, not build a second one with its own panels
    // and lock.
    EXPECT_EQ(MobileScreenshotManager::Instance(), manager);
}

// The cases run one after another on the same manager, so each also proves that the one before it
// released the lock: a capture requested while the lock is held is dropped, and the checks after
// Capture would fail.
TEST_F(MobileScreenshotFlowTest, FreezeLockIsReleasedOnEveryPath)
{
    // The destroyed panel comes last: nothing runs after it.
    struct Case {
        const char* name;
        std::function<void()> close;
    } cases[] = {
        {"kept",
         [this] {
             Preview().SaveCurrentScreenshot();
             StepSeconds(2);
         }},
        {"discarded",
         [this] {
             Preview().DiscardCurrentScreenshot();
             StepSeconds(2);
         }},
        {"closed",
         [this] {
             Preview().Hide(true);
             Step();
         }},
        {"automatic", [this] { StepSeconds(2); }},
        {"destroyed",
         [this] {
             // Nobody calls Hide here, so the destruction of the panel itself has to give back the
             // freeze.
             engine::Destroy(Preview().GetGameObject());
             Step(2);
         }},
    };
    int second = 0;
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own second, 21:05:00, 21:05:01 and so on, so the pictures have
        // different file names.
        SetClock(2026, 12, 18, 21, 5, second++);
        // Automatic hiding is on for one case alone; in the others it could close the panel first
        // and hide a fault in the path under test. Its 0.1 s duration ends well inside the 2 s
        // that the case steps.
        Preview().autoHide = std::string(c.name) == "automatic";
        Preview().autoHideShowDuration = Preview().autoHide ? 0.1f : 2.0f;
        Capture();
        EXPECT_TRUE(Frozen());
        EXPECT_TRUE(manager->InProcess());
        EXPECT_TRUE(Preview().GetGameObject()->ActiveSelf());
        c.close();
        Step();
        EXPECT_FALSE(Frozen());
        // After the destroyed case this reference is empty and Preview() could not be
        // dereferenced, so that case checks the freeze alone.
        if (manager->screenshotAutoShow.Get()) {
            EXPECT_FALSE(manager->InProcess());
            EXPECT_FALSE(Preview().GetGameObject()->ActiveSelf());
        }
    }
}

// Time is frozen from the capture on, not from the moment the panel appears. The delay therefore
// has to count unscaled time: at a scale of 0 a scaled wait would never end.
TEST_F(MobileScreenshotFlowTest, DelayedPreviewAppearsAfterItsDelayWithTheTimeStopped)
{
    Preview().delayShow = 1;
    Capture();
    EXPECT_TRUE(Frozen());
    EXPECT_FALSE(Preview().GetGameObject()->ActiveSelf());
    ASSERT_TRUE(Preview().showElement->image->GetSprite()) << "the picture is loaded before the panel shows";
    // The two waits bracket the delay of 1 s: the panel is still hidden after 0.8 s and visible
    // after 0.8 + 0.4 = 1.2 s.
    StepSeconds(0.8);
    EXPECT_FALSE(Preview().GetGameObject()->ActiveSelf());
    StepSeconds(0.4);
    EXPECT_TRUE(Preview().GetGameObject()->ActiveSelf());
    Preview().Hide(true);
    Step();
    EXPECT_FALSE(Frozen());
    EXPECT_FALSE(manager->InProcess());
}

TEST_F(MobileScreenshotFlowTest, DeclinedOrFailedCapturesNeverFreeze)
{
    // Preview switched off.
    Preview().enableAutoShow = false;
    Capture();
    EXPECT_FALSE(Frozen());
    EXPECT_FALSE(manager->InProcess());
    // Save fails: the folder lies under a plain file.
    Preview().enableAutoShow = true;
    const std::string blocker = engine::Application::PersistentDataPath() + "/blocker";
    ASSERT_TRUE(FileSystem::WriteAllText(blocker, "x").ok());
    // No directory can be created below a plain file, so the save fails on the path itself,
    // whatever the permissions are. The failure shows as an empty current record, and the lock
    // must still be released.
    MobileScreenshotManager::targetSaveFolderPath = blocker + "/sub/";
    Capture();
    EXPECT_TRUE(ScreenshotData::IsNullOrEmpty(manager->CurrentScreenshotData()));
    Step();
    EXPECT_FALSE(Frozen());
    EXPECT_FALSE(manager->InProcess());
    EXPECT_FALSE(Preview().GetGameObject()->ActiveSelf());
}

// Covers both ends of the gallery's freeze: a normal Hide, and the loss of the whole manager
// object while the gallery is open. The destruction comes last because manager must not be used
// after it.
TEST_F(MobileScreenshotFlowTest, GalleryHoldsTheTimeUntilHiddenOrDestroyed)
{
    manager->Show(0);
    Step();
    EXPECT_TRUE(Frozen());
    manager->Hide();
    Step();
    EXPECT_FALSE(Frozen());
    manager->Show(0);
    Step();
    EXPECT_TRUE(Frozen());
    engine::Destroy(manager->GetGameObject());
    Step(2);
    EXPECT_FALSE(Frozen());
}

TEST_F(MobileScreenshotFlowTest, DiscardDeletesTheFileAndKeepCountsIt)
{
    Capture();
    // The path is copied out so that the later check does not depend on the record surviving the
    // discard.
    std::string path = manager->CurrentScreenshotData()->path;
    ASSERT_TRUE(FileSystem::FileExists(path));
    Preview().DiscardCurrentScreenshot();
    StepSeconds(2);
    EXPECT_FALSE(FileSystem::Exists(path));
    EXPECT_EQ(MobileScreenshotBrowerButton::elementCount, 0);

    SetClock(2026, 12, 18, 21, 6, 0);
    Capture();
    Preview().SaveCurrentScreenshot();
    StepSeconds(2);
    // The count goes up after the keep animation, which the 2 s of frames leave time to finish.
    EXPECT_EQ(MobileScreenshotBrowerButton::elementCount, 1);
    EXPECT_TRUE(log.Contains("EndShowAnimation"));

    // The kept picture is the gallery's newest page, decoded from its JPEG file.
    const std::string kept = manager->CurrentScreenshotData()->path;
    manager->Show(0);
    Step();
    EXPECT_EQ(MobileScreenshotBrowerButton::elementCount, 0);
    // A total of one also shows that the discarded picture is not listed.
    EXPECT_EQ(Gallery().pageIndexText->GetText(), "1 / 1");
    ASSERT_EQ(Gallery().currentData()->path, kept);
    EXPECT_TRUE(Gallery().currentElement()->image->GetSprite());
}

// Two previews overlap on one panel: the keep animation of the first is still running when the
// second opens. The end of the first must neither hide the panel, nor release the second freeze,
// nor add to the unseen count.
TEST_F(MobileScreenshotFlowTest, NewPreviewIsNotClosedByTheEarlierKeepFlight)
{
    Capture();
    Preview().SaveCurrentScreenshot();
    StepSeconds(0.5);
    SetClock(2026, 12, 18, 21, 6, 0);
    // The first flight is still under way; a new record comes in and must stay up.
    manager->UnlockScreenshotProcess();
    Capture();
    StepSeconds(3);
    EXPECT_TRUE(Preview().GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Frozen());
    EXPECT_EQ(MobileScreenshotBrowerButton::elementCount, 0);
    Preview().Hide(true);
    Step();
    EXPECT_FALSE(Frozen());
}

// Paging wraps at both ends. With 7 pictures, one step forward goes from index 0 to 1, shown as 2
// / 7, and two steps back reach -1, which wraps to 6, shown as 7 / 7. Lists of none and one must
// accept the same steps without moving.
TEST_F(MobileScreenshotFlowTest, GalleryPagesNewestFirstAndWrapsAround)
{
    struct Case {
        int count;
        const char* first;       // counter after opening
        const char* afterNext;   // after one step forward
        const char* afterBack2;  // after two steps back from there
    } cases[] = {{0, "0 / 0", "0 / 0", "0 / 0"},
                 {1, "1 / 1", "1 / 1", "1 / 1"},
                 {2, "1 / 2", "2 / 2", "2 / 2"},
                 {7, "1 / 7", "2 / 7", "7 / 7"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // Removes the previous case's files, which would otherwise be counted in this one.
        manager->ClearAllScreenshots();
        std::vector<std::string> paths;
        // The loop index is the last digit of the time stamp, so counts must stay at 10 or below.
        // Inserting at the front puts the newest name at paths[0], the order the gallery uses.
        for (int i = 0; i < c.count; ++i)
            paths.insert(paths.begin(), WritePicture("2026121821050" + std::to_string(i) + ".png"));
        manager->Show(0);
        Step();
        auto& view = Gallery();
        ASSERT_TRUE(view.pageIndexText.Get());
        EXPECT_EQ(view.pageIndexText->GetText(), c.first);
        EXPECT_EQ(view.leftButton->GetGameObject()->ActiveSelf(), c.count > 1);
        EXPECT_EQ(view.emptyListTip->ActiveSelf(), c.count == 0);
        // The row has three page elements whatever the length of the list, even when it is empty.
        EXPECT_EQ(view.screenshotElementList.size(), 3u);
        if (c.count > 0) {
            EXPECT_EQ(view.currentData()->path, paths[0]);
        }
        view.PageStep(1);
        StepSeconds(1.2);
        EXPECT_EQ(view.pageIndexText->GetText(), c.afterNext);
        view.PageStep(-2);
        StepSeconds(1.2);
        EXPECT_EQ(view.pageIndexText->GetText(), c.afterBack2);
        if (c.count > 0) {
            EXPECT_EQ(view.currentData()->path, paths[size_t(MobileScreenshotScrollView::RepeatIndex(-1, c.count))]);
            auto* shown = view.currentElement();
            ASSERT_NE(shown, nullptr);
            EXPECT_TRUE(shown->image->GetSprite());
        }
        manager->Hide();
        Step();
    }
}

// The target index keeps growing while paging forward, so it has to be pulled back now and then.
// The shift is a multiple of the list length, which is why the picture on show stays the same:
// step 51 becomes index 1, and both mean record 1 of 10.
TEST_F(MobileScreenshotFlowTest, LongRunsOfStepsAreBroughtBackWithoutAJump)
{
    for (int i = 0; i < 10; ++i) WritePicture("202612182105" + std::to_string(10 + i) + ".png");
    manager->Show(0);
    Step();
    auto& view = Gallery();
    const float d = view.pageDistance();
    for (int k = 1; k <= 60; ++k) {
        view.PageStep(1, true);
        // The counter starts at one and wraps: step 9 shows 10 and step 10 shows 01. It is padded
        // to the width of the total.
        const int shown = k % 10 + 1;
        const std::string want = (shown < 10 ? "0" : "") + std::to_string(shown) + " / 10";
        ASSERT_EQ(view.pageIndexText->GetText(), want) << "step " << k;
        // Past five passes of the list the index goes back by fifty pages.
        ASSERT_EQ(view.TargetDataIndex(), k > 50 ? k - 50 : k) << "step " << k;
    }
    // Reopening without an index shows the page nearest the row, moved into the first pass.
    view.SetCurrentDataIndex(13);
    view.Load(view.dataList, -1);
    EXPECT_EQ(view.CurrentDataIndex(), 3);
    // The row moves in the negative direction as the index grows, so page 3 lies at minus three
    // page distances.
    EXPECT_FLOAT_EQ(view.PagePosition(), -3 * d);
}

TEST_F(MobileScreenshotFlowTest, PicturesFarFromThePageAreReleased)
{
    for (int i = 0; i < 6; ++i) WritePicture("2026121821052" + std::to_string(i) + ".png");
    Gallery().preLoadDataLimit = 4;
    Gallery().preLoadCountInSidee = 2;
    manager->Show(0);
    Step();
    auto& view = Gallery();
    // An even limit of 4 is raised to 5, the current page plus two on each side. The side count
    // drops from 2 to 1, which gives the 2 * 1 + 1 = 3 elements checked next.
    EXPECT_EQ(view.preLoadDataLimit, 5);
    EXPECT_EQ(view.screenshotElementList.size(), 3u);
    // Page 0 keeps two pages on each side, counting around the list: only record 3 is released.
    for (int j = 0; j < 6; ++j) EXPECT_EQ(view.dataList[size_t(j)]->tex == nullptr, j == 3) << j;
}

// Checks the arithmetic without opening the gallery. A row position rounds to the nearest page
// with its sign turned, and the tie at -1.5 pages goes to page 1, not 2. Negative limits all end
// as -1 in the cases here, and an odd limit of 3 stays as it is.
TEST_F(MobileScreenshotFlowTest, PageIndexAndPreloadRules)
{
    auto& view = Gallery();
    const float d = view.pageDistance();
    struct PageCase {
        float pages;
        int want;
    } pages[] = {{0, 0}, {-1.5f, 1}, {-1.6f, 2}, {0.4f, 0}, {1.6f, -2}, {-13, 13}};
    for (const PageCase& p : pages) EXPECT_EQ(view.CaculatePageIndex(p.pages * d), p.want) << p.pages;

    struct LimitCase {
        int limit, side, wantLimit, wantSide;
    } limits[] = {{4, 2, 5, 1}, {3, 1, 3, 1}, {-1, 1, -1, 1}, {-7, 1, -1, 1}};
    for (const LimitCase& l : limits) {
        MobileScreenshotScrollView probe;
        probe.preLoadDataLimit = l.limit;
        probe.preLoadCountInSidee = l.side;
        probe.Init();
        EXPECT_EQ(probe.preLoadDataLimit, l.wantLimit) << l.limit;
        EXPECT_EQ(probe.preLoadCountInSidee, l.wantSide) << l.limit;
    }
}

// Each phase starts from the size and count the one before it left: 5 becomes 6 with a pulse,
// clearing shrinks the badge to nothing, and the next picture makes it grow again from zero.
// Reordering the phases would change the expected texts.
TEST_F(MobileScreenshotFlowTest, BadgeGrowsPulsesAndShrinksOnUnscaledTime)
{
    engine::SettingsStore::Current()->SetInt(MobileScreenshotBrowerButton::kElementCountKey, 5);
    auto* go = engine::GameObject::Create("Browser");
    go->AddComponent<engine::Button>();
    auto* button = go->AddComponent<MobileScreenshotBrowerButton>();
    auto* badge = engine::GameObject::Create("Badge");
    auto* label = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
    button->dotFlag = badge->GetTransform();
    button->targetElementCountText = label;
    // The badge's tweens must run while the game's time stands still.
    TimeManager::FreezeTime(go);
    Step();
    auto scale = [&] { return badge->GetTransform()->GetLocalScale().x; };
    EXPECT_EQ(scale(), 1.0f);
    EXPECT_EQ(label->GetText(), "5");

    struct Phase {
        std::function<void()> act;
        float wantEnd;
        bool wantAboveOne;
        const char* text;
    } phases[] = {{[] { MobileScreenshotBrowerButton::AddElementCount(1); }, 1.0f, true, "6"},
                  {[] { MobileScreenshotBrowerButton::ClearElementCount(); }, 0.0f, false, "0"},
                  {[] { MobileScreenshotBrowerButton::AddElementCount(1); }, 1.0f, true, "1"}};
    for (const Phase& p : phases) {
        SCOPED_TRACE(p.text);
        p.act();
        // The peak is recorded over 45 frames of 1/60 s, or 0.75 s, because a pulse above full
        // size is over again by the time the end size is checked.
        float most = 0;
        for (int i = 0; i < 45; ++i) {
            Step(1, 1.0 / 60);
            most = std::max(most, scale());
        }
        EXPECT_NEAR(scale(), p.wantEnd, 1e-3f);
        EXPECT_EQ(most > 1.001f, p.wantAboveOne);
        EXPECT_EQ(label->GetText(), p.text);
    }
    EXPECT_TRUE(Frozen());
    // The freeze was taken in the name of this object, so it is given back with the same one.
    TimeManager::UnFreezeTime(go);
}

// The count lives in a static as well as in the settings store. Adding must start from the stored
// 5 and give 6; starting from the static's zero would overwrite the stored value with 1.
TEST_F(MobileScreenshotFlowTest, UnseenCountSurvivesARelaunchAndIsNotResetByAnEarlyKeep)
{
    engine::SettingsStore::Current()->SetInt(MobileScreenshotBrowerButton::kElementCountKey, 5);
    // A keep before any gallery button started adds to the stored count.
    MobileScreenshotBrowerButton::AddElementCount(1);
    EXPECT_EQ(MobileScreenshotBrowerButton::elementCount, 6);

    Relaunch();
    // Clears the static as a new process would, so the 6 expected below can come from the store
    // alone.
    MobileScreenshotBrowerButton::ResetForTesting();
    auto* go = engine::GameObject::Create("Browser");
    go->AddComponent<engine::Button>();
    auto* button = go->AddComponent<MobileScreenshotBrowerButton>();
    auto* badge = engine::GameObject::Create("Badge");
    button->dotFlag = badge->GetTransform();
    Step();
    EXPECT_EQ(MobileScreenshotBrowerButton::Instance(), button);
    EXPECT_EQ(MobileScreenshotBrowerButton::elementCount, 6);
    EXPECT_EQ(badge->GetTransform()->GetLocalScale().x, 1.0f);

    MobileScreenshotBrowerButton::ClearElementCount();
    Relaunch();
    MobileScreenshotBrowerButton::ResetForTesting();
    MobileScreenshotBrowerButton::AddElementCount(1);
    // Shows that clearing was stored too: the count restarts at 0 + 1, not at 6 + 1.
    EXPECT_EQ(MobileScreenshotBrowerButton::GetElementCount(), 1);
}

TEST_F(MobileScreenshotFlowTest, PictureTakenInALevelIsKeptAndFoundInTheGallery)
{
    ASSERT_TRUE(engine::RenderSystem::Current()->EnsureRenderer());
    ASSERT_TRUE(engine::SceneManager::Get()->LoadScene("ingame"));
    Step(3);
    // The scene change took the old manager; the next use makes a new one.
    manager = MobileScreenshotManager::Instance();
    ASSERT_TRUE(manager && manager->screenshotAutoShow.Get());
    manager->GetScreenshot(static_cast<engine::Button*>(nullptr), nullptr);
    Step();
    const std::string path = manager->CurrentScreenshotData()->path;
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(Frozen());
    Preview().SaveCurrentScreenshot();
    StepSeconds(2);
    EXPECT_FALSE(Frozen());
    manager->Show(0);
    Step();
    EXPECT_EQ(Gallery().currentData()->path, path);
    manager->Hide();
    Step();
    EXPECT_FALSE(Frozen());
}

}  // namespace
