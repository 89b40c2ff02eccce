/*
 * Checks that rewards reach the user's money at once, while pop-ups and counting labels only catch
 * up afterwards. Tests build a target with its texts, note the money, trigger the reward, and
 * compare money before and after the animation has run. Leaving in the middle of a show must
 * neither lose the coins nor pay them twice. The remaining tests cover labels that follow game
 * time or real time, the one-off extra reward, and requests for scenes that the build doesn't
 * contain.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/core/TimeManager.h"
#include "game/frontend/Coins.h"
#include "game/frontend/GetRewardAnim.h"
#include "game/frontend/RewardMoneyScript.h"
#include "game/frontend/RewardResponses.h"
#include "game/frontend/SceneSwitch.h"
#include "game/frontend/moneyShow.h"
#include "tests/game/frontend/FrontendTestSupport.h"

namespace {

class RewardResponsesTest : public frontend_test::FrontendTest {
protected:
    engine::Text* MakeText(const std::string& name, const std::string& value)
    {
        engine::GameObject* go = engine::GameObject::Create(name);
        auto* text = go->AddComponent<engine::Text>();
        text->SetText(value);
        return text;
    }
    // A pay-out target with its +N pop-up.
    RewardResponses* MakeTarget(bool withAnim)
    {
        auto* target = engine::GameObject::Create("Reward")->AddComponent<RewardResponses>();
        // Without the animation, cashAnim and cashAnimText are left as the component sets them,
        // and the pay-out has to work in that state too.
        if (withAnim) {
            engine::GameObject* anim = engine::GameObject::Create("CashAnim");
            auto* player = anim->AddComponent<GetRewardAnim>();
            player->targetText = MakeText("Plus", "+0")->GetGameObject();
            target->cashAnim = anim;
            target->cashAnimText = MakeText("CashText", "");
        }
        return target;
    }
};

TEST_F(RewardResponsesTest, PayOutsAreCreditedAtOnceAndKeptWhenTheSceneIsLeft)
{
    for (bool withAnim : {false, true}) {
        SCOPED_TRACE(withAnim);
        RelaunchWithClock();
        const int before = User().money();
        RewardResponses* target = MakeTarget(withAnim);
        Step(1);
        target->CoinReward(100);
        EXPECT_EQ(User().money(), before + 100);
        Step(30);  // mid-show
        // The relaunch cuts off the running show, so coins credited at its end would be lost here.
        RelaunchWithClock();
        EXPECT_EQ(User().money(), before + 100);
    }
}

TEST_F(RewardResponsesTest, DoublingPaysTheShownShareAndCountsTheDisplays)
{
    // The paid amount is the shown reward times the share: 100 at 0.5 pays 50, the label goes from
    // 100 to 150 and the total from 400 to 450. The multiplier goes from x2 to x4 at either share.
    // Text that isn't a number leaves all three labels alone.
    struct Case {
        const char* reward;
        float share;
        int paid;
        const char* shown;
        const char* total;
        const char* multi;
    } cases[] = {
        {"150", 1.0f, 150, "300", "550", "x4"},
        {"100", 0.5f, 50, "150", "450", "x4"},
        {"lots", 1.0f, 0, "lots", "400", "x2"},  // not a number: nothing paid, nothing counted
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reward);
        RelaunchWithClock();
        log.Clear();
        const int before = User().money();
        RewardResponses* target = MakeTarget(true);
        target->TargetText = MakeText("Shown", c.reward);
        target->TargetTotalText = MakeText("Total", "400");
        target->TargetMultiText = MakeText("Multi", "x2");
        Step(1);
        target->CoinRewardWithAnim(c.share);
        EXPECT_EQ(User().money(), before + c.paid);
        // 300 frames of 1/60 s are 5 s, enough for both 2 s phases.
        Step(300, 1.0 / 60.0);  // the 2 s show, then the 2 s count
        // The same check as before the wait: counting up the labels must not credit the coins a
        // second time.
        EXPECT_EQ(User().money(), before + c.paid);
        EXPECT_EQ(target->TargetText->GetText(), c.shown);
        EXPECT_EQ(target->TargetTotalText->GetText(), c.total);
        EXPECT_EQ(target->TargetMultiText->GetText(), c.multi);
        if (c.paid == 0) {
            EXPECT_TRUE(log.Contains("is not a number", engine::LogLevel::Warning));
        }
    }
}

TEST_F(RewardResponsesTest, PlainLabelWaitsOnGameTimeWhileTheCountingLabelKeepsUp)
{
    auto* plain = engine::GameObject::Create("Coins")->AddComponent<Coins>();
    plain->text = MakeText("CoinsText", "");
    engine::GameObject* countingObject = engine::GameObject::Create("Money");
    // The object stays inactive until its text is assigned, so the component doesn't go active
    // with the field unset.
    countingObject->SetActive(false);
    auto* counting = countingObject->AddComponent<moneyShow>();
    counting->text = countingObject->AddComponent<engine::Text>();
    countingObject->SetActive(true);
    Step(10);
    const std::string start = std::to_string(User().money());
    EXPECT_EQ(plain->text->GetText(), start);
    EXPECT_EQ(counting->text->GetText(), start);

    // Freezes game time before the money changes. The two labels differ in which clock they
    // follow: the counting one reaches the new amount during the freeze, while the plain one still
    // shows the old amount.
    TimeManager::Set_scale(0.0f);
    User().Set_money(User().money() + 500);
    Step(120);  // 2 s of real time, none of game time
    EXPECT_EQ(plain->text->GetText(), start);
    EXPECT_EQ(counting->text->GetText(), std::to_string(User().money()));
    TimeManager::Set_scale(1.0f);
    // Once game time runs again, these frames are enough for the plain label to refresh.
    Step(40);
    EXPECT_EQ(plain->text->GetText(), std::to_string(User().money()));
}

TEST_F(RewardResponsesTest, ExtraRewardPaysOnceAndHidesItsButton)
{
    auto* script = engine::GameObject::Create("Extra")->AddComponent<RewardMoneyScript>();
    script->rewardcoinnum = 50;
    script->showMoney = MakeText("Plus", "");
    const int before = User().money();
    Step(1);
    script->LevelRewardMultiply();
    EXPECT_EQ(User().money(), before + 50);
    EXPECT_EQ(script->showMoney->GetText(), "+50");
    // The button is hidden by scaling it to zero, so the object needn't be deactivated for it to
    // vanish.
    EXPECT_EQ(script->GetGameObject()->GetTransform()->GetLocalScale().x, 0.0f);
}

TEST_F(RewardResponsesTest, ScenesOutsideTheBuildOnlyLog)
{
    for (const char* name : {"Treasure", "Shop"}) {
        log.Clear();
        // Both ways of changing scene refuse an unknown name by returning false. Each logs one
        // warning, which makes the two counted below, and no "changer" object may be left behind.
        EXPECT_FALSE(SceneSwitch::StartChange(name, 2.0f));
        EXPECT_FALSE(SceneSwitch::LoadThroughLoading(name));
        Step(5);
        EXPECT_EQ(engine::GameObject::Find("changer"), nullptr);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2) << name;
        EXPECT_TRUE(log.Contains(std::string("Scene \"") + name + "\" is not in this build"));
    }
    auto* coins = engine::GameObject::Create("Coins")->AddComponent<Coins>();
    // Drops the warnings from the loop, so the single one expected next belongs to OnShop.
    log.Clear();
    coins->OnShop();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(engine::GameObject::Find("changer"), nullptr);
}

}  // namespace
