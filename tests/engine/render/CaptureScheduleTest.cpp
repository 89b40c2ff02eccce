#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CaptureSchedule.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class CaptureScheduleTest : public testing_support::EngineTest {};

TEST_F(CaptureScheduleTest, WritesAtItsTimesEvenWhileTheGameIsPaused)
{
    Screen::SetResolution(64, 48);
    ASSERT_TRUE(Eng().GetSystem<RenderSystem>()->EnsureRenderer());
    auto* cam = GameObject::Create("Cam")->AddComponent<Camera>();
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor(Color::Red());
    testing_support::TempDir dir;
    auto* schedule = Eng().AddSystem(std::make_unique<CaptureSchedule>());
    schedule->releasePages = true;  // as game_app's off-screen runs: the pictures come out the same
    std::string shot = dir.Path() + "/at.png", every = dir.Path() + "/every";
    schedule->At(0.5, shot);
    schedule->At(0.2, dir.Path() + "/missing/folder/x.png");  // cannot be written: an error, no entry
    schedule->Every(0.25, every);
    Eng().GetTimeState().timeScale = 0;  // paused: unscaled time still runs
    Step(60);
    EXPECT_TRUE(log.Contains("cannot write", LogLevel::Error));
    ASSERT_EQ(schedule->Written().size(), 5u);  // at.png and four of every 0.25 s in one second
    EXPECT_TRUE(std::filesystem::exists(every + "/capture-0004.png"));
    std::ifstream in(shot, std::ios::binary);
    std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Texture2D picture;
    ASSERT_TRUE(picture.LoadImage(png));
    EXPECT_EQ(picture.GetWidth(), 64);
    EXPECT_EQ(picture.GetHeight(), 48);
    EXPECT_NEAR(picture.GetPixel(32, 24).r, 1.0f, 0.02f);
}

// After an off-screen run's last picture the renderer lets go of its screen's buffers; what reads the screen
// later still gets it as drawn then, and earlier pictures kept them while more were due.
TEST_F(CaptureScheduleTest, TheScreenLetGoOfAfterTheLastPictureIsDrawnAgainWhenRead)
{
    Screen::SetResolution(64, 48);
    RenderSystem& render = *Eng().GetSystem<RenderSystem>();
    ASSERT_TRUE(render.EnsureRenderer());
    auto* cam = GameObject::Create("Cam")->AddComponent<Camera>();
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor(Color::Red());
    testing_support::TempDir dir;
    auto* schedule = Eng().AddSystem(std::make_unique<CaptureSchedule>());
    schedule->releasePages = true;
    schedule->At(0.1, dir.Path() + "/first.png");
    schedule->At(0.3, dir.Path() + "/last.png");
    Step(12);  // 0.2 s: the first picture taken, the last one still due
    ASSERT_EQ(schedule->Written().size(), 1u);
    EXPECT_EQ(render.GetRenderer()->FrameWidth(), 64);
    Step(12);
    ASSERT_EQ(schedule->Written().size(), 2u);
    EXPECT_EQ(render.GetRenderer()->FrameWidth(), 0);
    cam->SetBackgroundColor(Color::Blue());
    const std::vector<Color32>* screen = render.ReadScreen(64, 48);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->size(), size_t(64 * 48));
    EXPECT_EQ((*screen)[size_t(24 * 64 + 32)].b, 255);
    EXPECT_EQ((*screen)[size_t(24 * 64 + 32)].r, 0);
}

}  // namespace
