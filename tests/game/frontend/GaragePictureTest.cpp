/*
 * Renders the shipped garage off-screen and checks by its pixels that a paint tried on reaches the
 * car model. ShowCar cuts the same region out of the screen before and after the try-on, and Share
 * measures how much of it is clearly red or clearly blue. The limits are loose shares, not exact
 * colours, so small differences in shading do not matter.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Application.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GDECarData.h"
#include "game/core/GDEDataExtensions.h"
#include "game/core/GDEItemData.h"
#include "game/frontend/CarItemsView.h"
#include "game/frontend/Garage.h"
#include "tests/game/frontend/FrontendTestSupport.h"

namespace {

// The shipped garage drawn off-screen: the car on show takes the paint tried on.
class GaragePictureTest : public frontend_test::FrontendTest {
protected:
    static constexpr int kWidth = 1280, kHeight = 720;
    // Columns 426 to 852 and rows 120 to 399 give 427 x 280 = 119560 pixels. Row 120 from the top
    // is row 720 - 1 - 120 = 599 of the read. An empty result means that no picture could be read,
    // which the caller has to check.
    std::vector<engine::Color32> ShowCar()
    {
        std::vector<engine::Color32> out;
        const std::vector<engine::Color32>* pixels = engine::RenderSystem::Current()->ReadScreen(kWidth, kHeight);
        if (!pixels) return out;
        // Over the stand, above the paint list (rows counted from the top; the read starts at the bottom).
        for (int top = 120; top < 400; ++top)
            for (int x = kWidth / 3; x < 2 * kWidth / 3; ++x)
                out.push_back((*pixels)[size_t(kHeight - 1 - top) * kWidth + size_t(x)]);
        return out;
    }
    // The match is a plain function pointer, so the lambdas passed in cannot capture. An empty
    // picture gives 0 instead of a division by zero.
    static double Share(const std::vector<engine::Color32>& px, bool (*match)(const engine::Color32&))
    {
        int hits = 0;
        for (const engine::Color32& c : px)
            if (match(c)) ++hits;
        return px.empty() ? 0.0 : double(hits) / double(px.size());
    }
    // Tries the paint on through a cell made for the purpose, without the garage's list. Type 1
    // stands for a paint and is set before the click. The assertion inside ends this helper, not
    // the test that calls it.
    void TryOn(const std::string& key)
    {
        auto* cell = engine::GameObject::Create("Cell_" + key)->AddComponent<CarItemsView>();
        cell->type = 1;
        std::shared_ptr<GDEItemData> item;
        ASSERT_TRUE(GDEDataExtensions::TryGetCustom<GDEItemData>(key, item));
        cell->SetData(item);
        cell->OnClick();
    }
};

TEST_F(GaragePictureTest, APaintTriedOnChangesTheShowCarsPixels)
{
    engine::Screen::SetResolution(kWidth, kHeight);
    ASSERT_TRUE(engine::RenderSystem::Current()->EnsureRenderer());
    engine::SceneManager::Get()->LoadScene("Garage");
    Step(30);  // before the day's bonus panel opens over the car
    ASSERT_NE(Garage::garage.Get(), nullptr);
    ASSERT_EQ(Garage::garage->GetNowCar()->Key(), "car1");
    // The floor of 60 keeps dark pixels out: a shade such as (10, 2, 2) is red by ratio but too
    // dark to count.
    auto red = [](const engine::Color32& c) { return c.r > 60 && c.r > 2 * c.g && c.r > 2 * c.b; };
    auto blue = [](const engine::Color32& c) { return c.b > 60 && c.b > 2 * c.r && c.b > c.g; };
    const std::vector<engine::Color32> before = ShowCar();
    ASSERT_FALSE(before.empty());
    EXPECT_GT(Share(before, red), 0.03);  // the car's own red
    EXPECT_LT(Share(before, blue), 0.01);

    TryOn("car1_Paint3");  // blue
    Step();
    const std::vector<engine::Color32> after = ShowCar();
    // The loop below reads both pictures with one index, so their sizes have to match first.
    ASSERT_EQ(after.size(), before.size());
    int changed = 0;
    for (size_t i = 0; i < after.size(); ++i)
        if (after[i].r != before[i].r || after[i].g != before[i].g || after[i].b != before[i].b) ++changed;
    // More than a twentieth of the region must change, about 5978 of its 119560 pixels, so a few
    // flickering pixels are not enough.
    EXPECT_GT(double(changed) / double(after.size()), 0.05);
    EXPECT_GT(Share(after, blue), 0.03);
    EXPECT_LT(Share(after, red), 0.01);
}

}  // namespace
