/*
 * Keeps the fuel tank: it refills by calendar time, also for time spent away, and drains in fixed
 * steps while decreaseOil is set. Start derives both rates from the user data and restores the
 * next refill tick; Update then pays out due ticks, and the repeating ConsumeStep takes fuel. The
 * tick exists twice, as lastLifeTime for the running session and storedTick_ for the settings
 * store, and RefillStep moves both together. On an empty tank the drain posts "OnBuyOil" and turns
 * itself off.
 */
#include "game/frontend/OilAdder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/core/GDEUserDataData.h"
#include "game/core/Main.h"
#include "game/core/NotificationCenter.h"
#include "game/frontend/CalendarClock.h"
#include "game/frontend/ModeInfo.h"
#include "game/services/ads/SDKManager.h"

engine::Ref<OilAdder> OilAdder::sington;

namespace {
std::shared_ptr<GDEUserDataData> UserData()
{
    Main* main = Main::Sington();
    return main ? main->GetUserData() : nullptr;
}

// Saved in the settings store under this spelling; a changed key would look like a first start and
// overwrite the saved tick.
constexpr const char* kFirstStart = "fristStart_Oil";

bool InLevelScene()
{
    engine::SceneManager* scenes = engine::SceneManager::Get();
    return scenes && scenes->ActiveSceneName().find("ingame") != std::string::npos;
}
}  // namespace

OilAdder* OilAdder::GetSington()
{
    if (OilAdder* live = sington.Get()) return live;
    // Made on first use and kept across scene loads, so callers in different scenes get the same
    // clock.
    engine::GameObject* go = engine::GameObject::Create("OilAdderSington");
    if (!go) return nullptr;
    engine::DontDestroyOnLoad(go);
    sington = go->AddComponent<OilAdder>();
    return sington.Get();
}

float OilAdder::OilPesent()
{
    std::shared_ptr<GDEUserDataData> user = UserData();
    if (!user) return 0.0f;
    const float maxOil = user->MaxOil();
    if (maxOil == 100.0f) return user->gameOil();
    // Guards the division below, where 30 of 60 units gives 50.
    if (maxOil <= 0.0f) return 0.0f;
    return user->gameOil() / maxOil * 100.0f;
}

void OilAdder::Awake()
{
    if (!sington) sington = this;
}

void OilAdder::Start()
{
    std::shared_ptr<GDEUserDataData> user = UserData();
    if (user && user->MaxOil() > 0.0f && user->oilAddTime() > 0.0f) {
        // Seconds per unit: an oilAddTime of 3600 with MaxOil 100 gives 36. Zero turns RefillStep
        // off.
        oneLifeWaitTime = user->oilAddTime() / user->MaxOil();
    } else {
        oneLifeWaitTime = 0.0f;
        engine::Log::Warning("OilAdder: MaxOil and oilAddTime must be positive; refill is off", this);
    }
    if (user && user->oilUseEmptyTime() > 0.0f) {
        // Units per step, so that a full tank lasts oilUseEmptyTime: steps of 1 second, MaxOil 100
        // and 200 seconds give 0.5.
        DecreaseOilPerStep = waitTimeToCheckDecreaseOil * user->MaxOil() / user->oilUseEmptyTime();
    } else {
        DecreaseOilPerStep = 0.0f;
        engine::Log::Warning("OilAdder: oilUseEmptyTime must be positive; the fuel drain is off", this);
    }

    const double now = CalendarClock::NowSeconds();
    engine::SettingsStore* store = engine::SettingsStore::Current();
    if (store && store->GetInt(kFirstStart, 0) == 0) {
        store->SetInt(kFirstStart, 1);
        CalendarClock::WriteTick(lastRemainTime_Oil, now + oneLifeWaitTime);
    }
    lastLifeTime = CalendarClock::ReadTick(lastRemainTime_Oil, now + oneLifeWaitTime);
    storedTick_ = lastLifeTime;
    showADsFlag = true;
    if (waitTimeToCheckDecreaseOil > 0.0f)
        InvokeRepeating("ConsumeStep", waitTimeToCheckDecreaseOil, waitTimeToCheckDecreaseOil);
}

void OilAdder::Update()
{
    RefillStep();
}

void OilAdder::RefillStep()
{
    std::shared_ptr<GDEUserDataData> user = UserData();
    if (!user || oneLifeWaitTime <= 0.0f) return;
    const double now = CalendarClock::NowSeconds();
    const double interval = oneLifeWaitTime;
    lastLifeTime = CalendarClock::LiveTick(lastLifeTime, storedTick_, now, interval);
    auto nextTick = [&](int units) {
        lastLifeTime = now + interval;
        storedTick_ = CalendarClock::NextStoredTick(storedTick_, now, interval, units);
        CalendarClock::WriteTick(lastRemainTime_Oil, storedTick_);
    };
    if (!CanUpdateOil()) {
        remainAddoilTime = (user->MaxOil() - user->gameOil()) * oneLifeWaitTime;
        // A tick that falls due while the tank is full or refilling is blocked is moved on with no
        // units, so that wait is not paid out later.
        if (lastLifeTime < now) nextTick(0);
        return;
    }
    const double d = lastLifeTime - now;
    if (d < -interval) {
        // More than one interval overdue: with 36 seconds and d = -100, 100 / 36 is cut to 2
        // units. The branch condition ensures at least one.
        const int units = static_cast<int>(-d / interval);
        AddPlayerLife(units);
        nextTick(units);
    } else if (d <= 0.0) {
        AddPlayerLife(1);
        nextTick(1);
        remainAddoilTime = static_cast<float>((user->MaxOil() - user->gameOil()) * interval + d);
    } else {
        remainAddoilTime = static_cast<float>((user->MaxOil() - user->gameOil()) * interval + d);
    }
}

bool OilAdder::OilIsFull()
{
    std::shared_ptr<GDEUserDataData> user = UserData();
    return user && user->gameOil() >= user->MaxOil();
}

bool OilAdder::CanUpdateOil()
{
    ModeInfo* mode = ModeInfo::GetSington();
    // Free ride inside a level has no refill; AddPlayerLife is stricter and refuses in every level
    // scene.
    if (InLevelScene() && mode && mode->IsFreeMode()) return false;
    std::shared_ptr<GDEUserDataData> user = UserData();
    return user && user->gameOil() < user->MaxOil();
}

bool OilAdder::CanAddOil()
{
    return !InLevelScene();
}

void OilAdder::AddPlayerLife(int amount)
{
    std::shared_ptr<GDEUserDataData> user = UserData();
    if (!user || !CanAddOil() || user->gameOil() >= user->MaxOil()) return;
    const float filled = user->gameOil() + static_cast<float>(amount);
    user->Set_gameOil(filled < user->MaxOil() ? filled : user->MaxOil());
}

void OilAdder::WatchADsdPlayerLife(float amount)
{
    std::shared_ptr<GDEUserDataData> user = UserData();
    // No CanAddOil check here, unlike AddPlayerLife, so fuel from the refuel panel also arrives
    // inside a level.
    if (!user || user->gameOil() >= user->MaxOil()) return;
    const float filled = user->gameOil() + amount;
    user->Set_gameOil(filled < user->MaxOil() ? filled : user->MaxOil());
}

void OilAdder::SetTime(engine::Text* text, float seconds)
{
    if (text) text->SetText(CalendarClock::FormatDuration(seconds));
}

void OilAdder::ConsumeStep()
{
    if (decreaseOil) DecreasePLayerLife(DecreaseOilPerStep);
}

void OilAdder::DecreasePLayerLife(float amount)
{
    std::shared_ptr<GDEUserDataData> user = UserData();
    if (!user) return;
    if (user->gameOil() > 0.0f) {
        // Not clamped here: 0.2 minus 0.5 passes -0.3 to the setter. The next step then takes the
        // empty path and writes 0.
        user->Set_gameOil(user->gameOil() - amount);
        postOnBuyOil = true;
        return;
    }
    user->Set_gameOil(0.0f);
    if (!postOnBuyOil) return;
    postOnBuyOil = false;
    if (showAdWhileOilEmpty && showADsFlag) {
        // Start sets the flag and this clears it, so the ad is requested for the first empty tank
        // only.
        showADsFlag = false;
        if (SDKManager* facade = SDKManager::Instance())
            facade->ShowInterstitialAds(SDKManager::InterstitialAdsType::InterstitialHouseAd, false);
    }
    Invoke("DelayPost", 0.1f);
}

void OilAdder::DelayPost()
{
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->PostNotification(this, "OnBuyOil");
    // Stops ConsumeStep from draining until decreaseOil is set again.
    decreaseOil = false;
}

void OilAdder::Reflect(engine::TypeBuilder<OilAdder>& t)
{
    t.Field("DecreaseOilPerStep", &OilAdder::DecreaseOilPerStep);
    t.Field("waitTimeToCheckDecreaseOil", &OilAdder::waitTimeToCheckDecreaseOil);
    t.Field("decreaseOil", &OilAdder::decreaseOil);
    t.Field("postOnBuyOil", &OilAdder::postOnBuyOil);
    t.Field("showAdWhileOilEmpty", &OilAdder::showAdWhileOilEmpty);
    t.Field("oneLifeWaitTime", &OilAdder::oneLifeWaitTime);
    t.Field("remainAddoilTime", &OilAdder::remainAddoilTime);
    t.Field("lastRemainTime_Oil", &OilAdder::lastRemainTime_Oil);
    // ConsumeStep and DelayPost are started by these names through InvokeRepeating and Invoke, so
    // the strings must stay equal.
    t.Method("ConsumeStep", &OilAdder::ConsumeStep);
    t.Method("DelayPost", &OilAdder::DelayPost);
}
