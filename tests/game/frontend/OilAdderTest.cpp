#include "engine/core/GameObject.h"
#include "game/core/GDEUserDataData.h"
#include "game/core/Main.h"
#include "game/frontend/OilAdder.h"
#include "tests/support/EngineFixture.h"

namespace {

class OilAdderTest : public testing_support::EngineTest {
protected:
    std::string ContentDir() const override { return testing_support::TestContentDir() + "/../../content"; }
};

TEST_F(OilAdderTest, EmptyTankStopsConsumptionOnceAndReadsAsPercent)
{
    std::shared_ptr<GDEUserDataData> user = Main::Sington()->GetUserData();
    ASSERT_TRUE(user);
    user->Set_MaxOil(100.0f);
    user->Set_oilUseEmptyTime(300.0f);
    user->Set_gameOil(0.2f);
    OilAdder* oil = OilAdder::GetSington();
    ASSERT_NE(oil, nullptr);
    EXPECT_EQ(oil->GetGameObject()->GetName(), "OilAdderSington");
    Step(1, 0.1);
    EXPECT_NEAR(oil->DecreaseOilPerStep, 1.0f / 3.0f, 1e-5);
    oil->decreaseOil = true;

    Step(10, 0.1);  // first step: below 0
    EXPECT_LT(user->gameOil(), 0.0f);
    EXPECT_TRUE(oil->decreaseOil);
    Step(10, 0.1);  // second step: 0, and the refuel offer 0.1 s later
    Step(2, 0.1);
    EXPECT_FLOAT_EQ(user->gameOil(), 0.0f);
    EXPECT_FALSE(oil->decreaseOil);
    EXPECT_FALSE(oil->postOnBuyOil);
    EXPECT_FLOAT_EQ(OilAdder::OilPesent(), 0.0f);

    user->Set_MaxOil(50.0f);
    user->Set_gameOil(25.0f);
    EXPECT_FLOAT_EQ(OilAdder::OilPesent(), 50.0f);
}

}  // namespace
