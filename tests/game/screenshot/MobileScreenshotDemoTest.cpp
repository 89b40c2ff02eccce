#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptRunner.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/screenshot/MobileScreenshotScrollView.h"
#include "tests/game/screenshot/ScreenshotTestSupport.h"

using namespace MobileScreenshot;

namespace {

class MobileScreenshotDemoTest : public screenshot_test::ScreenshotTest {
protected:
    void StepSeconds(double seconds)
    {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 30) Step(1, 1.0 / 30);
    }
};

// The shipped script plays the demo scene by clicks only: two captures kept from the preview (the
// fixed clock puts both in the same second), the badge counting them, the gallery opened from its
// button and paged.
TEST_F(MobileScreenshotDemoTest, ShippedScriptKeepsTwoPicturesAndPagesTheGallery)
{
    engine::Screen::SetResolution(64, 48);
    ASSERT_TRUE(Rt().Scenes().LoadScene("MobileScreenshotDemo"));
    Step();
    auto script =
        engine::InputScript::LoadFile(std::string(GAME_SOURCE_DIR) + "/content/scripts/screenshot-gallery.txt");
    ASSERT_TRUE(bool(script));
    auto* runner = Eng().GetSystem<engine::InputScriptRunner>();
    runner->Run(std::move(script.value()));

    StepSeconds(7.8);  // both kept, the gallery not yet open
    EXPECT_EQ(MobileScreenshotManager::LoadScreenshotPaths().size(), 2u);
    EXPECT_EQ(MobileScreenshotBrowerButton::elementCount, 2);
    engine::GameObject* count = engine::GameObject::Find("ScreenshotDemoCanvas/Gallery/Dot/Count");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->GetComponent<engine::Text>()->GetText(), "2");

    StepSeconds(5.5);
    EXPECT_FALSE(runner->IsRunning());
    EXPECT_EQ(runner->FailedSteps(), 0);
    EXPECT_TRUE(log.Contains("screenshot gallery paged"));
    for (const engine::LogEntry& e : log.Entries()) EXPECT_NE(e.level, engine::LogLevel::Error) << e.message;
    MobileScreenshotManager* manager = MobileScreenshotManager::Instance();
    ASSERT_NE(manager, nullptr);
    MobileScreenshotScrollView* gallery = manager->scrollViewCanvas.Get();
    ASSERT_NE(gallery, nullptr);
    EXPECT_TRUE(gallery->GetGameObject()->ActiveSelf());
    EXPECT_EQ(gallery->dataList.size(), 2u);
    EXPECT_EQ(gallery->CurrentDataIndex(), 1);
    ASSERT_TRUE(gallery->pageIndexText);
    EXPECT_EQ(gallery->pageIndexText->GetText(), "2 / 2");
    EXPECT_EQ(MobileScreenshotBrowerButton::elementCount, 0);  // opening the gallery saw them
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);                // the open gallery holds the game
}

}  // namespace
