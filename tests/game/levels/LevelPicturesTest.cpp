// What a player sees of the levels' world: one picture per case, checked by facts about its pixels
// with the screen's canvases hidden (the world alone).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptRunner.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "game/core/GDEUserDataData.h"
#include "game/core/Main.h"
#include "game/core/TimeManager.h"
#include "game/frontend/GameConfiguration.h"
#include "game/frontend/ModeInfo.h"
#include "tests/game/levels/LevelFixture.h"

namespace level_tests {
namespace {

constexpr int kW = 320, kH = 180;

using Pixel = std::function<bool(const engine::Color&)>;

/// A part of the picture in fractions of its size, y up from the bottom edge.
struct Area {
    float x0, y0, x1, y1;
};

class LevelPicturesTest : public LevelFixture {
protected:
    /// The world of `level` (0: free ride) `seconds` into it, played by `script` when one is named.
    std::shared_ptr<engine::Texture2D> Picture(int level, double seconds, const char* script)
    {
        engine::Screen::SetResolution(kW, kH);
        EXPECT_TRUE(Eng().GetSystem<engine::RenderSystem>()->EnsureRenderer());
        GameConfiguration::ChangeGameMode(level == 0 ? GameMode::Treasure_hunt : GameMode::Normal);
        ModeInfo::GetSington()->SetIsInFreeMode(level == 0);
        if (level > 0) Main::Sington()->GetUserData()->Set_nowlevel(level);
        TimeManager::Set_scale(1);
        EXPECT_TRUE(Rt().Scenes().LoadScene("ingame"));
        Step(1, 0.02);
        if (script) {
            auto s = engine::InputScript::LoadFile(std::string(GAME_SOURCE_DIR) + "/content/scripts/" + script);
            EXPECT_TRUE(bool(s)) << script;
            if (s) Eng().GetSystem<engine::InputScriptRunner>()->Run(std::move(s.value()));
        }
        for (int i = 0; i < int(seconds * 50); ++i) Step(1, 0.02);
        for (engine::Canvas* c : engine::FindObjectsOfType<engine::Canvas>()) c->GetGameObject()->SetActive(false);
        return engine::ScreenCapture::CaptureScreenshotAsTexture();
    }

    static engine::Color Mean(const engine::Texture2D& t, Area a)
    {
        engine::Color sum{0, 0, 0, 0};
        int n = 0;
        ForEach(t, a, [&](const engine::Color& c) {
            sum = sum + c;
            ++n;
        });
        return n ? sum * (1.0f / float(n)) : sum;
    }
    static float Share(const engine::Texture2D& t, Area a, const Pixel& want)
    {
        int n = 0, hit = 0;
        ForEach(t, a, [&](const engine::Color& c) {
            ++n;
            hit += want(c) ? 1 : 0;
        });
        return n ? float(hit) / float(n) : 0.0f;
    }
    static void ForEach(const engine::Texture2D& t, Area a, const std::function<void(const engine::Color&)>& f)
    {
        for (int y = int(a.y0 * kH); y < int(a.y1 * kH); ++y)
            for (int x = int(a.x0 * kW); x < int(a.x1 * kW); ++x) f(t.GetPixel(x, y));
    }
    static float Distance(const engine::Color& a, const engine::Color& b)
    {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
};

const Area kSky{0.3f, 0.9f, 0.7f, 1.0f};
const Area kGround{0.0f, 0.0f, 1.0f, 0.15f};
const Area kAhead{0.3f, 0.4f, 0.7f, 0.7f};  // down the road in front of the car

// The bays' sign blue, the flames' orange, snow, asphalt: colours nothing else in the world has.
bool SignBlue(const engine::Color& c)
{
    return c.r < 0.3f && c.b > 0.55f && c.b - c.g > 0.25f;
}
bool Flame(const engine::Color& c)
{
    return c.r > 0.75f && c.g > 0.25f && c.g < 0.65f && c.b < 0.25f;
}
bool Snow(const engine::Color& c)
{
    return c.r > 0.6f && c.g > 0.6f && c.b > 0.65f && std::abs(c.r - c.b) < 0.2f;
}
bool Asphalt(const engine::Color& c)
{
    return c.r > 0.12f && c.r < 0.45f && std::abs(c.r - c.g) < 0.05f && std::abs(c.b - c.r) < 0.08f;
}

TEST_F(LevelPicturesTest, EachKindOfLevelShowsItsGroundSkyAndSites)
{
    struct Case {
        const char* what;
        int level;
        double seconds;
        const char* script;
        Area area;    // where the site's colour shows
        Pixel site;   // the site's colour
        float share;  // at least this share of the area
    } cases[] = {
        {"level 1: the bay ahead on the road", 1, 3, "level1.txt", kAhead, SignBlue, 0.002f},
        {"level 1: the road under the car", 1, 3, "level1.txt", {0.35f, 0.0f, 0.65f, 0.2f}, Asphalt, 0.3f},
        {"a bus level at its first stop", 10, 9, "level10.txt", {0.2f, 0.0f, 0.8f, 0.5f}, SignBlue, 0.01f},
        {"the fire level: flames", 34, 20, "level34.txt", {0.0f, 0.0f, 1.0f, 1.0f}, Flame, 0.002f},
        {"a snowy helicopter level", 39, 3, nullptr, {0.0f, 0.2f, 0.3f, 0.5f}, Snow, 0.3f},
        {"free ride: the road", 0, 3, nullptr, {0.35f, 0.0f, 0.65f, 0.2f}, Asphalt, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        auto shot = Picture(c.level, c.seconds, c.script);
        ASSERT_TRUE(shot);
        // Ground below the horizon, sky above: today's flat screen has one colour for both.
        EXPECT_GT(Distance(Mean(*shot, kSky), Mean(*shot, kGround)), 0.25f);
        EXPECT_GE(Share(*shot, c.area, c.site), c.share);
    }
}

TEST_F(LevelPicturesTest, HelicopterInFlightSeesTheGroundBelowAndThePadAhead)
{
    auto shot = Picture(20, 15, "level20.txt");  // level 20: up at eight metres, nearing its pad
    ASSERT_TRUE(shot);
    EXPECT_GT(Distance(Mean(*shot, kSky), Mean(*shot, kGround)), 0.15f);  // snow under a dusk sky
    // The pad's yellow ring and white H below.
    auto padPaint = [](const engine::Color& c) { return c.r > 0.8f && c.g > 0.7f && c.b < 0.35f; };
    EXPECT_GT(Share(*shot, {0.25f, 0.0f, 0.75f, 0.35f}, padPaint), 0.02f);
}

TEST_F(LevelPicturesTest, WeatherPresetsTintTheSkyAndFogTheDistance)
{
    // Levels 1, 4, 6 and 8 have the clear, dusk, rain and night presets.
    struct Case {
        const char* what;
        int level;
        Pixel sky;
    } cases[] = {
        {"clear: blue", 1, [](const engine::Color& c) { return c.b > c.r + 0.2f && c.b > 0.7f; }},
        {"dusk: warm", 4, [](const engine::Color& c) { return c.r > c.b + 0.2f; }},
        {"rain: grey", 6,
         [](const engine::Color& c) { return std::abs(c.r - c.b) < 0.15f && c.r > 0.3f && c.r < 0.75f; }},
        {"night: dark", 8, [](const engine::Color& c) { return c.r < 0.3f && c.g < 0.3f && c.b < 0.4f; }},
    };
    engine::Color skies[4];
    for (int i = 0; i < 4; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        auto shot = Picture(c.level, 2, nullptr);
        ASSERT_TRUE(shot);
        skies[i] = Mean(*shot, kSky);
        EXPECT_GT(Share(*shot, kSky, c.sky), 0.9f);
        EXPECT_GT(Distance(skies[i], Mean(*shot, kGround)), 0.1f);
    }
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j) EXPECT_GT(Distance(skies[i], skies[j]), 0.2f) << i << " " << j;
}

}  // namespace
}  // namespace level_tests
