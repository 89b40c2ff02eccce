/*
 * Keeps the level's on-screen display in step with the rules object held in gameRule. Update polls
 * the time left every frame, and the clock texts are rewritten only when their whole minutes or
 * seconds change. The panels work the other way round: outside calls switch a panel object on and
 * start its tween by name, while closing the pause panel switches it off through a delayed call.
 * Scene references may be unset, so each one is tested before it is used here.
 */
#include "game/levels/CarParkUICtrl.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/storage/SettingsStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/DPadAxis.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/levels/CarParkGameRule.h"
#include "game/ui/UITween.h"
#include "game/vehicles/CarControlUI.h"

void CarParkUICtrl::Reflect(engine::TypeBuilder<CarParkUICtrl>& t)
{
    t.Field("gameRule", &CarParkUICtrl::gameRule)
        .Field("gameTimeText", &CarParkUICtrl::gameTimeText)
        .Field("gameTimeText2", &CarParkUICtrl::gameTimeText2)
        .Field("infoText", &CarParkUICtrl::infoText)
        .Field("waterBar", &CarParkUICtrl::waterBar)
        .Field("pause", &CarParkUICtrl::pause)
        .Field("win", &CarParkUICtrl::win)
        .Field("fail", &CarParkUICtrl::fail)
        .Field("starBonue", &CarParkUICtrl::starBonue)
        .Field("timeBonus", &CarParkUICtrl::timeBonus)
        .Field("totalBonus", &CarParkUICtrl::totalBonus)
        .Field("starInfo", &CarParkUICtrl::starInfo)
        .Field("timeInfo", &CarParkUICtrl::timeInfo)
        .Field("speedText", &CarParkUICtrl::speedText)
        .Field("heightText", &CarParkUICtrl::heightText)
        .Field("failClass", &CarParkUICtrl::failClass)
        .Field("blackmask", &CarParkUICtrl::blackmask)
        .Field("heightImage", &CarParkUICtrl::heightImage)
        .Field("speedImage", &CarParkUICtrl::speedImage)
        .Field("ObjectInPromode", &CarParkUICtrl::ObjectInPromode)
        .Field("ObjectInFreeMode", &CarParkUICtrl::ObjectInFreeMode)
        .Field("isShowFail", &CarParkUICtrl::isShowFail)
        .Field("nowGameGetMoney", &CarParkUICtrl::nowGameGetMoney)
        .Method("FreashCtrl", &CarParkUICtrl::FreashCtrl)
        .Method("ShowInfo", &CarParkUICtrl::ShowInfo)
        .Method("OpenFail", &CarParkUICtrl::OpenFail)
        .Method("OpenWin", &CarParkUICtrl::OpenWin)
        .Method("OpenPause", &CarParkUICtrl::OpenPause)
        .Method("ClosePause", &CarParkUICtrl::ClosePause)
        .Method("SetWaterBar", &CarParkUICtrl::SetWaterBar)
        .Method("SetMode", &CarParkUICtrl::SetMode);
}

void CarParkUICtrl::Start()
{
    if (blackmask) engine::Destroy(blackmask.Get(), 0.5f);
    // The call is made by name, so renaming the method means changing this string too.
    Invoke("FreashCtrl", 0.1f);
}

void CarParkUICtrl::Update()
{
    FreashTime();
}

void CarParkUICtrl::FreashCtrl()
{
    auto* store = engine::SettingsStore::Current();
    // Without a settings store the controls fall back to type 0, the same as when the key was
    // never saved.
    const int type = store ? store->GetInt("CtrlType", 0) : 0;
    // A layout change can leave a finger on the gear pad that no longer exists on screen.
    engine::DPadAxis* pad = engine::FindObjectOfType<engine::DPadAxis>();
    int i = 0;
    for (CarControlUI* ui : engine::FindObjectsOfType<CarControlUI>()) {
        ui->ChangeCtrl(type);
        if (pad) pad->ReleaseFinger(i);
        ++i;
    }
}

namespace {
// The minutes and seconds MinutesSeconds shows for `t`.
void Parts(float t, int& m, int& s)
{
    // Clamping first keeps both parts at zero or above, so they can never equal the -1 that marks
    // a clock not shown yet. Both casts cut rather than round: 125.9 gives 2 minutes and int(5.9)
    // = 5 seconds, shown as 02:05, and the last second before the end already reads 00:00.
    if (t <= 0) t = 0;
    m = int(t / 60.0f);
    s = int(t - 60.0f * float(m));
}
}  // namespace

std::string CarParkUICtrl::MinutesSeconds(float t)
{
    int m, s;
    Parts(t, m, s);
    // Two ints of at most 11 characters, the colon and the terminator need 24 bytes, so nothing is
    // cut off.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", m, s);
    return buf;
}

void CarParkUICtrl::FreashTime()
{
    CarParkGameRule* rules = gameRule.Get();
    if (!rules) return;
    engine::Text* a = gameTimeText.Get();
    engine::Text* b = gameTimeText2.Get();
    // The texts change once a second: the same seconds on texts still as they were set stay as they are.
    int m, s;
    Parts(rules->time, m, s);
    // Going from 59.9 to 59.2 gives 0 and 59 both times and returns here before any string is
    // built. A text that other code has overwritten fails its comparison and is written again
    // within the same second.
    if (m == shownMinutes_ && s == shownSeconds_ && (!a || a->GetText() == shownTime_) &&
        (!b || b->GetText() == shownTime2_))
        return;
    const std::string ms = MinutesSeconds(rules->time);
    shownMinutes_ = m;
    shownSeconds_ = s;
    shownTime_ = "Time:" + ms;
    shownTime2_ = ms;
    if (a) a->SetText(shownTime_);
    if (b) b->SetText(shownTime2_);
}

void CarParkUICtrl::ShowInfo(std::string text)
{
    if (infoText) infoText->SetText(std::move(text));
    UITween::ShowTween("ShowInfo");
}

void CarParkUICtrl::OpenFail(std::string failclass)
{
    // The first failure wins: a later call neither replaces the reason shown nor plays the tween
    // again. Nothing in this class clears the flag.
    if (isShowFail) return;
    if (fail) fail->SetActive(true);
    if (failClass) failClass->SetText(failclass);
    UITween::ShowTween("Fail");
    isShowFail = true;
}

void CarParkUICtrl::OpenWin()
{
    if (win) win->SetActive(true);
    UITween::ShowTween("win");
}

void CarParkUICtrl::SetWinInfo(int starB, int timeB, const std::string& starsinfoB, const std::string& timeinfoB)
{
    if (starBonue) starBonue->SetText(std::to_string(starB));
    if (timeBonus) timeBonus->SetText(std::to_string(timeB));
    if (totalBonus) totalBonus->SetText(std::to_string(starB + timeB));
    if (starInfo) starInfo->SetText(starsinfoB);
    if (timeInfo) timeInfo->SetText(timeinfoB);
    nowGameGetMoney = timeB;
}

void CarParkUICtrl::OpenPause()
{
    ++pauseOpenings_;
    if (pause) pause->SetActive(true);
    UITween::ShowTween("Pause");
}

void CarParkUICtrl::ClosePause()
{
    // Reads CtrlType again, so a control type saved while the panel was open takes effect on
    // closing.
    FreashCtrl();
    UITween::HideTween("Pause");
    engine::Ref<CarParkUICtrl> self(this);
    const int openings = pauseOpenings_;
    // The component may be gone when the second is up, hence the Ref instead of a captured this.
    // Opened once and closed, the call carries 1; if pause opens again within that second the
    // counter is 2, and the panel stays on.
    engine::Tweens::DelayedCall(1.0f, [self, openings] {
        CarParkUICtrl* ui = self.Get();
        if (!ui || ui->pauseOpenings_ != openings) return;
        if (engine::GameObject* p = ui->pause.Get()) p->SetActive(false);
    });
}

void CarParkUICtrl::SetWaterBar(float value)
{
    if (waterBar) waterBar->fillAmount = value;
}

void CarParkUICtrl::SetMode(bool freeModeFlag)
{
    // The two lists get opposite flags. An object placed in both ends up switched on in free mode
    // and off otherwise, because the second call decides.
    ToggleItems(!freeModeFlag, ObjectInPromode);
    ToggleItems(freeModeFlag, ObjectInFreeMode);
}

void CarParkUICtrl::ToggleItems(bool flag, const std::vector<engine::Ref<engine::GameObject>>& list)
{
    // Unset entries are passed over, and objects already in the wanted state get no SetActive
    // call.
    for (const auto& item : list)
        if (engine::GameObject* go = item.Get(); go && go->ActiveSelf() != flag) go->SetActive(flag);
}
