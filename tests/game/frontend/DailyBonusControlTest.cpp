/*
 * Checks which cell of the daily bonus panel is today's, whether its reward is still owed, and
 * that it is paid once. The panel is built in code, and its cells pay straight into the user's
 * money, so payments are read as differences. What carries over from day to day is in the settings
 * store: NowDay holds the date of the last claim and DayNumber the current cell. A visit sets the
 * date, relaunches, opens the panel and then claims, in that order.
 */
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/frontend/CoinItem.h"
#include "game/frontend/DailyBonusControl.h"
#include "tests/game/frontend/FrontendTestSupport.h"

namespace {

class DailyBonusControlTest : public frontend_test::FrontendTest {
protected:
    // A panel of `cells` coin cells; cell k pays 100 x (k + 1) coins, its video 1000 x (k + 1).
    DailyBonusControl* OpenPanel(int cells, DailyBonusControl::loopType loop = DailyBonusControl::loopType::restart)
    {
        engine::GameObject* root = engine::GameObject::Create("DailyPanel");
        engine::GameObject* claim = engine::GameObject::Create("GetReward");
        claim->GetTransform()->SetParent(root->GetTransform());
        for (int k = 0; k < cells; ++k) {
            engine::GameObject* go = engine::GameObject::Create("Day" + std::to_string(k + 1));
            go->GetTransform()->SetParent(root->GetTransform());
            auto* cell = go->AddComponent<CoinItem>();
            // The index is captured by value, as the listener runs long after the loop. The
            // amounts differ by cell and by kind, so a total tells what was paid: the third cell
            // gives 300, its video 3000.
            cell->todayReward.AddListener([this, k] { User().Set_money(User().money() + 100 * (k + 1)); });
            cell->watchADsReward.AddListener([this, k] { User().Set_money(User().money() + 1000 * (k + 1)); });
        }
        auto* panel = root->AddComponent<DailyBonusControl>();
        panel->dayLoop = loop;
        panel->getRewardButton = claim->AddComponent<engine::Button>();
        // Called once the cells, the loop type and the button are in place, since it works on the
        // panel as built so far.
        panel->SearchDays();
        Step(1);
        return panel;
    }
    // Splits the digits: 20260410 becomes year 2026, month 4, day 10. The hour is fixed at 10.
    void SetDate(int date) { clock->SetLocal(date / 10000, date / 100 % 100, date % 100, 10); }
    // The default is no valid index, so a missing key cannot pass for cell 0.
    int Cell() { return Store().GetInt("DayNumber", -9); }
};

TEST_F(DailyBonusControlTest, CellsWalkConsecutiveDaysAndRestartAfterAGap)
{
    struct Visit {
        int date;
        bool claim;
        int cell;
        bool owed = true;  // the day's reward is still to be claimed
    };
    // A claim on the day after the last one moves on by a cell, and a longer gap goes back to 0.
    // Past the third of three cells, restart gives 0 and continueLastDay stays on 2. Opening
    // without claiming uses nothing up: 11 April stays on cell 1 until it is claimed. With the
    // clock set back, the cell is kept and nothing is owed until a date later than the last claim.
    struct Case {
        const char* name;
        int cells;
        DailyBonusControl::loopType loop;
        std::vector<Visit> visits;
    } cases[] = {
        {"consecutive",
         7,
         DailyBonusControl::loopType::restart,
         {{20260410, true, 0}, {20260411, true, 1}, {20260412, true, 2}}},
        {"a missed day", 7, DailyBonusControl::loopType::restart, {{20260410, true, 0}, {20260412, true, 0}}},
        {"New Year", 7, DailyBonusControl::loopType::restart, {{20261231, true, 0}, {20270101, true, 1}}},
        {"a year later",
         7,
         DailyBonusControl::loopType::restart,
         {{20260601, true, 0}, {20260602, true, 1}, {20270602, true, 0}}},
        {"restart after the last",
         3,
         DailyBonusControl::loopType::restart,
         {{20260410, true, 0}, {20260411, true, 1}, {20260412, true, 2}, {20260413, true, 0}}},
        {"stay on the last",
         3,
         DailyBonusControl::loopType::continueLastDay,
         {{20260410, true, 0}, {20260411, true, 1}, {20260412, true, 2}, {20260413, true, 2}, {20260414, true, 2}}},
        {"opened three times on a new day",
         7,
         DailyBonusControl::loopType::restart,
         {{20260410, true, 0}, {20260411, false, 1}, {20260411, false, 1}, {20260411, true, 1}, {20260412, true, 2}}},
        {"clock set back a day and restored",
         7,
         DailyBonusControl::loopType::restart,
         {{20260410, true, 0},
          {20260411, true, 1},
          {20260410, true, 1, false},
          {20260411, true, 1, false},
          {20260412, true, 2}}},
        {"clock set back a year and restored",
         7,
         DailyBonusControl::loopType::restart,
         {{20260410, true, 0}, {20250410, true, 0, false}, {20260410, true, 0, false}, {20260411, true, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared once per case and not per visit, because each visit has to find what the one
        // before it stored.
        Store().DeleteAll();
        for (const Visit& v : c.visits) {
            SCOPED_TRACE(v.date);
            SetDate(v.date);
            // Comes after SetDate, so the game starts on the day being visited. The store survives
            // it.
            RelaunchWithClock();
            const int before = User().money();
            DailyBonusControl* panel = OpenPanel(c.cells, c.loop);
            EXPECT_EQ(Cell(), v.cell);
            EXPECT_EQ(DailyBonusControl::HasGotNomalReward(), !v.owed);
            if (!v.claim) continue;
            // A claim that pays nothing must not move this date. After 11 April is claimed and the
            // clock goes back to the 10th, it stays on the 11th, which keeps that day from being
            // paid again once the clock is restored.
            const int lastClaim = Store().GetInt("NowDay", 0);
            panel->OnClickGetRewards();
            panel->OnClickGetRewards();  // a double click pays once
            // An owed reward on cell 2 adds 300; a visit with nothing owed leaves the money as it
            // was.
            EXPECT_EQ(User().money(), before + (v.owed ? 100 * (v.cell + 1) : 0));
            EXPECT_EQ(Store().GetInt("NowDay", 0), v.owed ? v.date : lastClaim);
            EXPECT_TRUE(DailyBonusControl::HasGotNomalReward());
        }
    }
}

TEST_F(DailyBonusControlTest, ClaimsArePaidWhenTheyStartAndSurviveLeavingTheScene)
{
    SetDate(20260410);
    DailyBonusControl* panel = OpenPanel(7);
    const int before = User().money();
    panel->OnClickGetRewards();
    panel->FinishWatchAd();
    panel->FinishWatchAd();  // a second reward callback pays nothing
    EXPECT_EQ(User().money(), before + 100 + 1000);
    // The claim button is hidden by scaling it to zero, and no frame has run since the click, so
    // this happens within the claim itself.
    EXPECT_EQ(panel->getRewardButton->GetGameObject()->GetTransform()->GetLocalScale().x, 0.0f);
    RelaunchWithClock();  // leave at once, during the cell's show
    EXPECT_EQ(User().money(), before + 1100);
    EXPECT_TRUE(DailyBonusControl::HasGotNomalReward());
    EXPECT_TRUE(DailyBonusControl::HasGotAdsReward());
    // The old pointer belongs to the panel from before the relaunch, so a new one is opened. Its
    // claim finds today's reward already taken and adds nothing.
    panel = OpenPanel(7);
    panel->OnClickGetRewards();
    EXPECT_EQ(User().money(), before + 1100);
}

TEST_F(DailyBonusControlTest, OldDayOfYearValuesAreReadOnceAndFirstEntryIsOncePerDay)
{
    SetDate(20260411);  // day 101
    // Day 100 of 2026 is 10 April, which is yesterday here, so the stored cell 2 advances to 3.
    Store().SetInt("NowDay", 100);
    Store().SetInt("DayNumber", 2);
    // This mark belongs to yesterday's claim and must not make today's reward look taken.
    Store().SetInt("HasGotReward", 1);
    OpenPanel(7);
    EXPECT_EQ(Cell(), 3);
    EXPECT_FALSE(DailyBonusControl::HasGotNomalReward());
    EXPECT_EQ(Store().GetInt("NowDay", 0), 20260410);

    // Asking also records the day, so the second question on the same date gets false. The dates a
    // year apart show that the year counts: 12 April 2027 is new although 12 April 2026 was
    // already seen.
    struct Case {
        int date;
        bool first;
    } cases[] = {{20260411, true}, {20260411, false}, {20260412, true}, {20270412, true}, {20270412, false}};
    for (const Case& c : cases) {
        SetDate(c.date);
        EXPECT_EQ(DailyBonusControl::TodayIsFirstEnterGame(), c.first) << c.date;
    }
}

}  // namespace
