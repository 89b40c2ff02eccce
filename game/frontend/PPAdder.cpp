/*
 * Runs a lives clock on epoch seconds. Start loads the interval, the next tick and the mirrored
 * count; while waitToAddOne is set, Update calls TickStep, which pays lives once the tick has
 * passed and writes a new one. Gains and losses both go through StoreCount, which sets the user
 * record first and the stored mirror second.
 */
#include "game/frontend/PPAdder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/GDEUserDataData.h"
#include "game/core/Main.h"
#include "game/frontend/CalendarClock.h"

engine::Ref<PPAdder> PPAdder::sington;

namespace {
constexpr const char* kFirstStart = "fristStart_Life";
constexpr const char* kPlayerLife = "playerLife";
constexpr const char* kTick = "lastRemainTime";

std::shared_ptr<GDEUserDataData> UserData()
{
    Main* main = Main::Sington();
    return main ? main->GetUserData() : nullptr;
}
}  // namespace

PPAdder* PPAdder::GetSington()
{
    if (PPAdder* live = sington.Get()) return live;
    engine::GameObject* go = engine::GameObject::Create("PPAdderSington");
    if (!go) return nullptr;
    engine::DontDestroyOnLoad(go);
    sington = go->AddComponent<PPAdder>();
    return sington.Get();
}

void PPAdder::Awake()
{
    // The first instance to wake keeps the role; a later one does not replace it while the first
    // is alive.
    if (!sington) sington = this;
}

void PPAdder::Start()
{
    std::shared_ptr<GDEUserDataData> user = UserData();
    oneLifeWaitTime = user && user->ppAddTime() > 0.0f ? user->ppAddTime() : 0.0f;
    if (oneLifeWaitTime <= 0.0f) engine::Log::Warning("PPAdder: ppAddTime must be positive; lives clock is off", this);
    const double now = CalendarClock::NowSeconds();
    engine::SettingsStore* store = engine::SettingsStore::Current();
    // Seeds the keys once. The tick is written before the read below, so a first run waits one
    // full interval for its first life.
    if (store && store->GetInt(kFirstStart, 0) == 0) {
        store->SetInt(kFirstStart, 1);
        store->SetInt(kPlayerLife, user ? user->gamePP() : 0);
        CalendarClock::WriteTick(kTick, now + oneLifeWaitTime);
    }
    lastLifeTime = CalendarClock::ReadTick(kTick, now + oneLifeWaitTime);
    storedTick_ = lastLifeTime;
    playerLife = store ? store->GetInt(kPlayerLife, 0) : 0;
}

void PPAdder::Update()
{
    if (waitToAddOne) TickStep();
}

void PPAdder::TickStep()
{
    // Also keeps the division below away from a zero interval.
    if (oneLifeWaitTime <= 0.0f) return;
    const double now = CalendarClock::NowSeconds();
    const double interval = oneLifeWaitTime;
    lastLifeTime = CalendarClock::LiveTick(lastLifeTime, storedTick_, now, interval);
    const double d = lastLifeTime - now;
    if (d > 0.0) {
        nowLifeWaitTime = static_cast<float>(d);
        return;
    }
    int units = 1;
    // With a 60 s interval, d = 20 only updates the countdown, d = -30 pays one life, and d = -150
    // pays 2, since 150 / 60 is cut to a whole number.
    if (d < -interval) {
        units = static_cast<int>(-d / interval);
        AddPlayerLife(units);
    } else {
        AddPlayerLife(1);
        nowLifeWaitTime = static_cast<float>(d);
    }
    // The live countdown starts a full interval from now, while the stored tick is advanced from
    // its own old value by the units counted. Both move even when AddPlayerLife added nothing at
    // the maximum, so waiting at full lives saves up no extra ones.
    lastLifeTime = now + interval;
    storedTick_ = CalendarClock::NextStoredTick(storedTick_, now, interval, units);
    CalendarClock::WriteTick(kTick, storedTick_);
}

bool PPAdder::LivesFull()
{
    std::shared_ptr<GDEUserDataData> user = UserData();
    // A missing user record counts as full, so the panel then shows no countdown and starts no
    // video.
    return !user || user->gamePP() >= user->maxPP();
}

void PPAdder::AddPlayerLife(int amount)
{
    std::shared_ptr<GDEUserDataData> user = UserData();
    if (!user || user->gamePP() >= user->maxPP()) return;
    const int lives = user->gamePP() + amount;
    // With 4 lives, a maximum of 5 and an amount of 3, the sum 7 is stored as 5.
    StoreCount(lives < user->maxPP() ? lives : user->maxPP());
}

void PPAdder::DecreasePLayerLife()
{
    std::shared_ptr<GDEUserDataData> user = UserData();
    if (!user) return;
    StoreCount(user->gamePP() > 0 ? user->gamePP() - 1 : 0);
}

void PPAdder::StoreCount(int lives)
{
    // The record is updated even without a settings store; playerLife then keeps its old value.
    if (std::shared_ptr<GDEUserDataData> user = UserData()) user->Set_gamePP(lives);
    engine::SettingsStore* store = engine::SettingsStore::Current();
    if (!store) return;
    store->SetInt(kPlayerLife, lives);
    playerLife = store->GetInt(kPlayerLife, lives);
}

void PPAdder::Reflect(engine::TypeBuilder<PPAdder>& t)
{
    t.Field("playerLife", &PPAdder::playerLife);
    t.Field("oneLifeWaitTime", &PPAdder::oneLifeWaitTime);
    t.Field("nowLifeWaitTime", &PPAdder::nowLifeWaitTime);
    t.Field("waitToAddOne", &PPAdder::waitToAddOne);
    t.Method("DecreasePLayerLife", &PPAdder::DecreasePLayerLife);
}
