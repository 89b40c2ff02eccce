/*
 * Keeps the engine's time scale at 0 while the lock list has entries and at preTimeScale
 * otherwise. The static calls find or create one shared instance and edit its list or wanted
 * scale. scale() answers from the list and changes at once, but taking or releasing a lock reaches
 * the engine only at the next Update. Both GetInstance and Awake can register the instance, and
 * both remove duplicates.
 */
#include "game/core/TimeManager.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

bool TimeManager::isDontDestroyOnLoad = true;
engine::Ref<TimeManager> TimeManager::instance;
std::recursive_mutex TimeManager::instanceLock;

namespace {

// Shortest text that reads back to the same float ("0.5", "1"), as the log line wants.
std::string FloatText(float value)
{
    char buffer[32];
    // The shortest form of a float fits easily in 32 characters, so the result's error code needs
    // no check.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

float TimeManager::scale()
{
    TimeManager* manager = GetInstance();
    if (!manager) return engine::Time::TimeScale();
    return manager->lockTimeFreezeItems.empty() ? manager->preTimeScale : 0.0f;
}

void TimeManager::Set_scale(float value)
{
    // The engine clamps at 0; a negative wish would otherwise differ from it every frame.
    value = std::max(value, 0.0f);
    TimeManager* manager = GetInstance();
    if (!manager) return;
    // Stored even during a freeze: Set_scale(0.5) with a lock held leaves the engine at 0, and the
    // first Update that starts with an empty list applies 0.5.
    manager->preTimeScale = value;
    if (manager->lockTimeFreezeItems.empty() && engine::Time::TimeScale() != value) engine::Time::SetTimeScale(value);
}

bool TimeManager::IsTimeFreeze()
{
    return scale() <= 0.001f;
}

void TimeManager::FreezeTime(engine::Object* holder)
{
    ENGINE_ASSERT(holder, "a freeze lock needs a holder (a lock without one could never be released)");
    if (TimeManager* manager = GetInstance()) manager->AddLockTimeFreezeItem(holder);
}

void TimeManager::UnFreezeTime(engine::Object* holder)
{
    ENGINE_ASSERT(holder, "UnFreezeTime needs the holder that took the lock");
    // No instance means no locks, so there is nothing to release and no reason to create one.
    if (TimeManager* manager = UnSafeInstance()) manager->RemoveLockTimeFreezeItem(holder);
}

TimeManager* TimeManager::GetInstance()
{
    if (TimeManager* live = instance.Get()) return live;
    std::lock_guard<std::recursive_mutex> guard(instanceLock);
    // Checked again under the mutex, because another thread may have registered an instance since
    // the first look.
    if (TimeManager* live = instance.Get()) return live;
    std::vector<TimeManager*> found = engine::FindObjectsOfType<TimeManager>(true);
    for (TimeManager* manager : found) {
        // A duplicate rejected by Awake may still turn up in the search and must not become the
        // instance.
        if (manager->willDestroy) continue;
        if (!instance) {
            instance = manager;
        } else {
            engine::Destroy(manager->GetGameObject());
        }
    }
    if (!instance) {
        engine::GameObject* go = engine::GameObject::Create("TimeManager");
        if (!go) return nullptr;
        TimeManager* created = go->AddComponent<TimeManager>();
        instance = created;
        // When the creation hook has already run Init, the initialised flag turns this call into a
        // no-op.
        if (created) created->Init();
    }
    return instance.Get();
}

TimeManager* TimeManager::Instance()
{
    return GetInstance();
}

TimeManager* TimeManager::UnSafeInstance()
{
    return instance.Get();
}

void TimeManager::AddLockTimeFreezeItem(engine::Object* holder)
{
    if (!holder) return;
    uint64_t handle = holder->GetHandle();
    // One entry per holder: two freezes by the same holder are undone by a single release. Locks
    // are not counted.
    for (const auto& lock : lockTimeFreezeItems)
        if (lock.GetHandle() == handle) return;
    lockTimeFreezeItems.emplace_back(holder);
}

void TimeManager::RemoveLockTimeFreezeItem(engine::Object* holder)
{
    if (!holder) return;
    uint64_t handle = holder->GetHandle();
    auto it = std::find_if(lockTimeFreezeItems.begin(), lockTimeFreezeItems.end(),
                           [handle](const engine::Ref<engine::Object>& lock) { return lock.GetHandle() == handle; });
    if (it != lockTimeFreezeItems.end()) lockTimeFreezeItems.erase(it);
}

void TimeManager::Init()
{
    if (initialised) return;
    initialised = true;
    preTimeScale = engine::Time::TimeScale();
    GetGameObject()->SetName("TimeManager");
}

void TimeManager::Awake()
{
    TimeManager* live = instance.Get();
    if (live && live != this) {
        // Set before Destroy so that Update and GetInstance pass over this duplicate for as long
        // as it still exists.
        willDestroy = true;
        engine::Destroy(GetGameObject());
        return;
    }
    if (!live) {
        instance = this;
        Init();
    }
    if (isDontDestroyOnLoad) engine::DontDestroyOnLoad(GetGameObject());
}

void TimeManager::Update()
{
    if (willDestroy) return;
    if (!lockTimeFreezeItems.empty()) {
        engine::Time::SetTimeScale(0.0f);
        // The sweep comes after the scale is written, so if it empties the list the engine stays
        // at 0 for this frame and the next Update restores the wanted scale.
        std::erase_if(lockTimeFreezeItems, [](const engine::Ref<engine::Object>& lock) { return lock.IsEmpty(); });
        return;
    }
    float wanted = preTimeScale;
    // An ordinary release also ends here, since removing a lock does not touch the engine. The log
    // line therefore appears after normal freezes too, not just after outside changes.
    if (engine::Time::TimeScale() != wanted) {
        engine::Time::SetTimeScale(wanted);
        engine::Log::Info("Fix TimeSale :" + FloatText(wanted));
    }
}

void TimeManager::Reflect(engine::TypeBuilder<TimeManager>& t)
{
    t.Field("preTimeScale", &TimeManager::preTimeScale);
}
