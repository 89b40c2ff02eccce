/*
 * Runs the daily bonus from a few stored values: the current cell's index, the date of the last
 * claim and one claimed flag per reward. Start performs the new-day step, prepares the cells,
 * wires the buttons and then draws the stored state. Both claim paths, the button and the finished
 * video, end in GetRewards, which records, pays, redraws and notifies. The cells hold no claim
 * state of their own here, so FreshDayState can be called again after a change.
 */
#include "game/frontend/DailyBonusControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/NotificationCenter.h"
#include "game/frontend/CalendarClock.h"
#include "game/services/ads/SDKManager.h"

std::vector<DailyBonusControl::GetReward> DailyBonusControl::OnGetReward;

namespace {
// The day on which the new-day step last ran, so a second panel start that day changes nothing.
constexpr const char* kNewDayStepDate = "DailyNewDayStepDate";
constexpr const char* kFirstEnterToday = "IsFirstEnter_TodayData";

engine::SettingsStore* Store()
{
    return engine::SettingsStore::Current();
}

// Without a store, reads give the default and SetInt drops the write.
int GetInt(const std::string& key, int def)
{
    engine::SettingsStore* store = Store();
    return store ? store->GetInt(key, def) : def;
}

void SetInt(const std::string& key, int value)
{
    if (engine::SettingsStore* store = Store()) store->SetInt(key, value);
}

void Post(engine::Component* sender, const char* name)
{
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->PostNotification(sender, name);
}

// Hides by scaling to zero, so the object stays active.
void SetScaleShown(engine::Component* c, bool shown)
{
    if (!c) return;
    const float s = shown ? 1.0f : 0.0f;
    c->GetGameObject()->GetTransform()->SetLocalScale({s, s, s});
}

}  // namespace

void DailyBonusControl::Start()
{
    // Must come before FreshDayState, which reads the index and flags set here.
    CheckIsNewDay();
    for (const engine::Ref<OneDayItem>& ref : dayList)
        if (OneDayItem* cell = ref.Get()) cell->Int();
    // Int runs on the cells before FreshDayState because it resets their looks; CoinItem, for one,
    // hides the got and video objects there. Later it would wipe the drawn state.
    if (RewardWatchAdButton* button = watchAdToGetMoreReward.Get()) {
        // The button keeps these callbacks, so they hold a Ref and do nothing once this control is
        // gone.
        engine::Ref<DailyBonusControl> self(this);
        button->availableActionButton = [self](RewardWatchAdButton* target) {
            if (DailyBonusControl* live = self.Get()) live->OnClickWatchVideo(target);
        };
        button->finishWatchAdAction = [self] {
            if (DailyBonusControl* live = self.Get()) live->FinishWatchAd();
        };
    }
    if (engine::Button* button = getRewardButton.Get())
        button->OnClick().AddListener(this, &DailyBonusControl::OnClickGetRewards);
    FreshDayState();
}

void DailyBonusControl::CheckIsNewDay()
{
    const int today = CalendarClock::Today();
    const int last = CalendarClock::ReadDate(NowDay, 0);
    // Only a date after the last claim and the last new-day step starts a day: a clock set back
    // and then restored must not pay a day twice.
    if (today <= last) return;
    if (today <= CalendarClock::ReadDate(kNewDayStepDate, 0)) return;
    SetInt(HasGotReward, 0);
    SetInt(HasGotADsReward, 0);
    const int count = static_cast<int>(dayList.size());
    int n = GetInt(DayNumber, -1);
    // On the last of 7 cells n is 6. With restart it becomes -1, so the next day is cell 0; with
    // continueLastDay it becomes 5, so a consecutive day lands on cell 6 again.
    if (n >= count - 1 && n >= 0) n = dayLoop == loopType::restart ? -1 : count - 2;
    // Counted from the last claim, not the last visit: a day opened without claiming breaks the
    // run. From cell 2, a claim yesterday leads to cell 3 and one two days ago to cell 0. A `last`
    // of 0 means no claim is recorded.
    const bool consecutive = last > 0 && CalendarClock::DaysBetween(last, today) == 1;
    const int current = (n < 0 || !consecutive) ? 0 : n + 1;
    SetInt(DayNumber, current);
    SetInt(kNewDayStepDate, today);
}

// Null for an index outside the row, such as the -1 read before any day has started.
OneDayItem* DailyBonusControl::Cell(int index) const
{
    if (index < 0 || index >= static_cast<int>(dayList.size())) return nullptr;
    return dayList[static_cast<size_t>(index)].Get();
}

void DailyBonusControl::SetButtonsShown(bool watchShown, bool claimShown)
{
    SetScaleShown(watchAdToGetMoreReward.Get(), watchShown);
    SetScaleShown(getRewardButton.Get(), claimShown);
}

// With current cell 2 and the normal reward open, cells 0 and 1 are marked got and both buttons
// show. After the normal claim, cell 2 takes the video look and only the video button stays. After
// both, cells 0 to 2 are marked got and both buttons are hidden.
void DailyBonusControl::FreshDayState()
{
    const int i = GetInt(DayNumber, -1);
    const bool nomal = HasGot_NomalReward();
    const bool ads = HasGot_ADsReward();
    if (!nomal) {
        for (int k = 0; k < i; ++k)
            if (OneDayItem* cell = Cell(k)) cell->SetToHasGet();
        if (OneDayItem* cell = Cell(i)) cell->SetTodayChoosed();
        SetButtonsShown(true, true);
        return;
    }
    if (OneDayItem* cell = Cell(i)) cell->SetGetNomalReward(false);
    for (int k = 0; k < (ads ? i + 1 : i); ++k)
        if (OneDayItem* cell = Cell(k)) cell->SetToHasGet();
    if (OneDayItem* cell = Cell(i)) {
        cell->SetTodayChoosed();
        if (!ads) cell->SetWatchAds();
    }
    SetButtonsShown(!ads, false);
}

void DailyBonusControl::OnClickGetRewards()
{
    if (HasGot_NomalReward()) return;
    GetRewards(true, false);
    if (engine::Button* button = getRewardButton.Get()) button->SetInteractable(false);
}

void DailyBonusControl::GetRewards(bool nomalReward, bool watchAdsReward)
{
    const int index = GetInt(DayNumber, -1);
    OneDayItem* cell = Cell(index);
    if (!cell) {
        engine::Log::Warning("DailyBonusControl: no day cell " + std::to_string(index) + "; claim ignored", this);
        return;
    }
    const bool nomal = nomalReward;
    // Recorded before anything is shown: a scene change during the show loses nothing, and the
    // flag turns a second click into nothing.
    if (nomal ? HasGot_NomalReward() : HasGot_ADsReward()) return;
    SetInt(nomal ? HasGotReward : HasGotADsReward, 1);
    // Either claim writes this date, from which CheckIsNewDay measures the run of days.
    SetInt(NowDay, CalendarClock::Today());
    cell->InvokeRewardEvent(nomal, !nomal);
    Post(this, "FreshRedPointSymbol");
    FreshDayState();
    Post(this, "FreshCheckState");
    // Walks a copy, so a listener may add or remove entries in OnGetReward while being called.
    for (const GetReward& listener : std::vector<GetReward>(OnGetReward))
        if (listener) listener();
    // The show comes last, over the redrawn state. Everything is already paid, so the callback is
    // empty.
    if (nomal)
        cell->GetNomalReward({});
    else
        cell->GetADsReward({});
}

// The flag is tested now and again in GetRewards when the delay ends, so a click in between does
// not pay twice.
void DailyBonusControl::OnClickGetRewards_Delay(float delayTime)
{
    if (!HasGot_NomalReward()) Invoke("DelayOnClickGetRewards", delayTime);
}

void DailyBonusControl::DelayOnClickGetRewards()
{
    GetRewards(true, false);
}

void DailyBonusControl::OnClickWatchVideo(RewardWatchAdButton* target)
{
    if (SDKManager* facade = SDKManager::Instance()) facade->WatchRewardAd(target);
}

void DailyBonusControl::FinishWatchAd()
{
    GetRewards(false, true);
    if (RewardWatchAdButton* button = watchAdToGetMoreReward.Get()) button->SetEnabled(false);
}

bool DailyBonusControl::HasGot_NomalReward() const
{
    return GetInt(HasGotReward, 0) != 0;
}

bool DailyBonusControl::HasGot_ADsReward() const
{
    return GetInt(HasGotADsReward, 0) != 0;
}

// The static pair reads fixed keys. They match the member versions only while the HasGotReward and
// HasGotADsReward fields keep their default names.
bool DailyBonusControl::HasGotNomalReward()
{
    return GetInt("HasGotReward", 0) != 0;
}

bool DailyBonusControl::HasGotAdsReward()
{
    return GetInt("HasGotADsReward", 0) != 0;
}

// Asking also records the date, so a second caller on the same day gets false. Any differing date
// counts, even an earlier one, unlike in CheckIsNewDay.
bool DailyBonusControl::TodayIsFirstEnterGame()
{
    const int today = CalendarClock::Today();
    if (CalendarClock::ReadDate(kFirstEnterToday, 0) == today) return false;
    SetInt(kFirstEnterToday, today);
    return true;
}

// The order matters, because DayNumber is an index into this list.
void DailyBonusControl::SearchDays()
{
    dayList.clear();
    for (OneDayItem* cell : GetGameObject()->GetComponentsInChildren<OneDayItem>(true)) dayList.emplace_back(cell);
}

void DailyBonusControl::Reflect(engine::TypeBuilder<DailyBonusControl>& t)
{
    t.Field("NowDay", &DailyBonusControl::NowDay)
        .Field("DayNumber", &DailyBonusControl::DayNumber)
        .Field("HasGotReward", &DailyBonusControl::HasGotReward)
        .Field("HasGotADsReward", &DailyBonusControl::HasGotADsReward)
        .Field("dayLoop", &DailyBonusControl::dayLoop)
        .Field("dayList", &DailyBonusControl::dayList)
        .Field("watchAdToGetMoreReward", &DailyBonusControl::watchAdToGetMoreReward)
        .Field("getRewardButton", &DailyBonusControl::getRewardButton)
        .Method("OnClickGetRewards", &DailyBonusControl::OnClickGetRewards)
        .Method("OnClickGetRewards_Delay", &DailyBonusControl::OnClickGetRewards_Delay)
        .Method("DelayOnClickGetRewards", &DailyBonusControl::DelayOnClickGetRewards)
        .Method("FinishWatchAd", &DailyBonusControl::FinishWatchAd)
        .Method("CheckIsNewDay", &DailyBonusControl::CheckIsNewDay)
        .Method("FreshDayState", &DailyBonusControl::FreshDayState);
}
