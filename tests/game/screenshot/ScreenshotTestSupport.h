#pragma once
#include <ctime>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/FileSystem.h"
#include "game/screenshot/MobileScreenshotBrowerButton.h"
#include "game/screenshot/MobileScreenshotManager.h"
#include "tests/support/EngineFixture.h"

namespace screenshot_test {

/// The engine over the game's own content, with the screenshot statics reset for each test and a
/// fixed clock for file names.
class ScreenshotTest : public testing_support::EngineTest {
protected:
    std::string ContentDir() const override { return std::string(GAME_SOURCE_DIR) + "/content"; }
    void SetUp() override
    {
        EngineTest::SetUp();
        MobileScreenshot::MobileScreenshotManager::ResetFolderForTesting();
        MobileScreenshot::MobileScreenshotBrowerButton::ResetForTesting();
        SetClock(2026, 12, 18, 21, 5, 7);
    }
    void TearDown() override
    {
        MobileScreenshot::MobileScreenshotManager::SetClockForTesting(nullptr);
        MobileScreenshot::MobileScreenshotManager::ResetFolderForTesting();
        EngineTest::TearDown();
    }
    static void SetClock(int year, int month, int day, int hour, int minute, int second)
    {
        std::tm tm{};
        tm.tm_year = year - 1900;
        tm.tm_mon = month - 1;
        tm.tm_mday = day;
        tm.tm_hour = hour;
        tm.tm_min = minute;
        tm.tm_sec = second;
        MobileScreenshot::MobileScreenshotManager::SetClockForTesting([tm] { return tm; });
    }
    /// Writes a small PNG of one colour named `name` into the save folder; returns its path.
    static std::string WritePicture(const std::string& name, engine::Color color = {1, 0, 0, 1})
    {
        auto tex = engine::Texture2D::Create(8, 4, engine::TextureFormat::RGB24, false);
        tex->Fill(color);
        std::string path = MobileScreenshot::MobileScreenshotManager::GetScreenshotFolder() + name;
        auto bytes = tex->EncodeToPNG();
        EXPECT_TRUE(engine::FileSystem::WriteAll(path, bytes).ok());
        return path;
    }
};

}  // namespace screenshot_test
