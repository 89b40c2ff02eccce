#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Invoker.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Transform;

/// One scene's membership: its name, build index and root objects in order.
struct SceneRecord {
    int handle = 0;
    std::string name;
    int buildIndex = -1;
    bool isLoaded = true;
    std::vector<GameObject*> roots;
};

/// The engine: object lifetimes and the frame loop, which runs the delayed calls and routines in its order.
/// Exactly one exists at a time; it is reachable as Engine::Current() while it lives.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The live engine, or null.
    static Engine* Current() { return current_; }

    TypeRegistry& Types() { return types_; }
    TimeState& GetTimeState() { return time_; }

    /// Runs one frame whose unscaled length is `unscaledDelta` seconds (see ARCHITECTURE frame order).
    void Step(double unscaledDelta);
    /// Runs frames of `frameDelta` until `seconds` of unscaled time have passed or quit was asked.
    void RunFor(double seconds, double frameDelta = 1.0 / 60.0);

    /// Adds a system; the engine owns it. Returns the system.
    template <class T>
    T* AddSystem(std::unique_ptr<T> system)
    {
        ENGINE_ASSERT(system, "AddSystem needs a system");
        T* raw = system.get();
        // A hook T does not override names EngineSystem's own empty member, so the frame may leave
        // T out of that hook's list. Known only when T is the system's own type.
        SystemHooks hooks = SystemHooks::All;
        if (raw && typeid(*raw) == typeid(T)) hooks = HooksOf<T>();
        AddSystemEntry(std::move(system), typeid(T), hooks);
        return raw;
    }
    /// The system of type T, or null.
    template <class T>
    T* GetSystem() const
    {
        // Every X::Current() comes here: compare type records by address, which matches within one
        // library, and leave the comparison by name to a rarer second pass.
        const std::type_info& type = typeid(T);
        for (const SystemType& s : systemTypes_)
            if (s.type == &type) return static_cast<T*>(s.system);
        return static_cast<T*>(FindSystemByName(type));
    }

    // Scenes
    /// Makes a new empty scene; returns its handle.
    int CreateScene(std::string name, int buildIndex);
    /// The scene record of `handle`, or null.
    SceneRecord* GetScene(int handle);
    int ActiveSceneHandle() const { return activeScene_; }
    void SetActiveScene(int handle);
    /// The handle of the scene that keeps long-lived objects.
    int LongLivedSceneHandle() const { return longLivedScene_; }
    /// Loaded scenes in load order, the long-lived one last.
    std::vector<SceneRecord*> LoadedScenes();
    /// Tears down every object of a scene at once (OnDisable, OnDestroy) and forgets the scene.
    void UnloadScene(int handle);

    // Objects
    /// A new object in `sceneHandle` (0: the active scene) with `transform` (null: a plain Transform).
    GameObject* NewObject(std::string name, std::unique_ptr<Transform> transform = nullptr, int sceneHandle = 0);
    /// While building (depth > 0), new components are not awakened; EndBuild wakes the given roots.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild(const std::vector<GameObject*>& roots);
    bool IsBuilding() const { return buildDepth_ > 0; }
    void Destroy(Object* target, float delay);
    void DestroyImmediate(Object* target);
    void DontDestroyOnLoad(GameObject* target);
    /// Every object of the loaded scenes, roots in order, depth first.
    std::vector<GameObject*> AllObjects(bool includeInactive);
    size_t ObjectCount() const { return objects_.size(); }

    // Delayed calls by method name (scaled time), kept by the invoker.
    /// Calls `method` on `target` after `delay` seconds, then every `rate` seconds when `rate` > 0.
    void ScheduleInvoke(Behaviour* target, std::string method, double delay, double rate)
    {
        invoker_.Schedule(target, std::move(method), delay, rate, time_.time, time_.frameCount);
    }
    /// Cancels `target`'s delayed calls of `method` (all of them when `allMethods`).
    void CancelInvokes(const Behaviour* target, std::string_view method, bool allMethods)
    {
        invoker_.Cancel(target, method, allMethods);
    }
    /// True while `target` has a delayed call of `method` pending (any method when `anyMethod`).
    bool HasInvoke(const Behaviour* target, std::string_view method, bool anyMethod) const
    {
        return invoker_.Has(target, method, anyMethod);
    }

    // Routines, kept by the routine scheduler.
    /// Starts a routine owned by `owner` (see Behaviour::StartCoroutine); the scheduler owns it.
    RoutineHandle StartRoutine(Behaviour* owner, Routine routine) { return routines_.Start(owner, std::move(routine)); }
    /// Stops routine `id`; its continuation never runs.
    void StopRoutine(uint64_t id) { routines_.Stop(id); }
    /// Stops every routine of `owner`.
    void StopRoutinesOf(const Behaviour* owner) { routines_.StopAllOf(owner); }
    /// True while routine `id` has neither ended nor been stopped.
    bool IsRoutineRunning(uint64_t id) const { return routines_.IsRunning(id); }
    /// Started routines not yet freed.
    size_t RoutineCount() const { return routines_.Count(); }
    /// The point of the frame at which a routine's wait begins; it ends only at a later point.
    int64_t WaitStamp() const { return routines_.WaitStamp(); }
    /// The record of routine `id`, or null.
    RoutineState* FindRoutine(uint64_t id) const { return routines_.Find(id); }
    /// Called by routine waits and endings so the frame only walks the routines when it must.
    void NoteEndOfFrameWait() { routines_.NoteEndOfFrameWait(); }
    void NoteRoutineEnded() { routines_.NoteRoutineEnded(); }

    // Application events, delivered to every live behaviour.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    /// Delivers OnApplicationQuit and marks the run as ended.
    void Quit();
    bool QuitRequested() const { return quitRequested_; }

    /// Lifecycle plumbing used by GameObject and Behaviour.
    void OnComponentAttached(GameObject* owner, Component* component);
    void OnActiveChanged(GameObject* root, bool wasActiveInHierarchy);
    void OnEnabledChanged(Behaviour* b);

private:
    /// The hooks a system type overrides, one bit each.
    enum class SystemHooks : uint8_t {
        None = 0,
        FixedStep = 1,
        Update = 2,
        LateUpdate = 4,
        Render = 8,
        EndOfFrame = 16,
        ComponentDestroyed = 32,
        SceneUnloading = 64,
        All = 127
    };
    template <class T>
    static constexpr SystemHooks HooksOf()
    {
        int bits = 0;
        // A hook T does not override names EngineSystem's own member; one T cannot name here (a
        // private override) counts as overridden.
#define ENGINE_SYSTEM_HOOK(hook, flag)                                                                       \
    if constexpr (requires { &T::hook; }) {                                                                  \
        if constexpr (!std::is_same_v<decltype(&T::hook), decltype(&EngineSystem::hook)>) bits |= int(flag); \
    } else {                                                                                                 \
        bits |= int(flag);                                                                                   \
    }
        ENGINE_SYSTEM_HOOK(OnFixedStep, SystemHooks::FixedStep)
        ENGINE_SYSTEM_HOOK(OnUpdate, SystemHooks::Update)
        ENGINE_SYSTEM_HOOK(OnLateUpdate, SystemHooks::LateUpdate)
        ENGINE_SYSTEM_HOOK(OnRender, SystemHooks::Render)
        ENGINE_SYSTEM_HOOK(OnEndOfFrame, SystemHooks::EndOfFrame)
        ENGINE_SYSTEM_HOOK(OnComponentDestroyed, SystemHooks::ComponentDestroyed)
        ENGINE_SYSTEM_HOOK(OnSceneUnloading, SystemHooks::SceneUnloading)
#undef ENGINE_SYSTEM_HOOK
        return SystemHooks(bits);
    }
    struct SystemType {
        const std::type_info* type;
        EngineSystem* system;
    };
    void AddSystemEntry(std::unique_ptr<EngineSystem> system, const std::type_info& type, SystemHooks hooks);
    EngineSystem* FindSystemByName(const std::type_info& type) const;

    struct BehaviourList {
        int slot = 0;
        std::vector<Behaviour*> items;
        bool dirty = false;
        void Add(Behaviour* b);
        void Remove(Behaviour* b);
        void Compact();
    };
    void RunStarts();
    void RunFixedSteps();
    void ProcessDestroys();
    void WakeTree(GameObject* go);
    void DeliverEnable(Behaviour* b);
    void DeliverDisable(Behaviour* b, bool deactivating);
    void Teardown(GameObject* go, bool detach);
    void TeardownComponent(Component* c);
    void ForgetBehaviour(Behaviour* b);
    void FreeObject(GameObject* go);
    void CompactLists();

    static Engine* current_;
    TypeRegistry types_;
    TimeState time_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    // Per hook, the systems that override it, in installation order: the frame calls only those.
    std::vector<EngineSystem*> fixedStepSystems_, updateSystems_, lateUpdateSystems_, renderSystems_,
        endOfFrameSystems_, componentDestroyedSystems_, sceneUnloadingSystems_;
    std::vector<SystemType> systemTypes_;  // the latest system added of each type

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<SceneRecord> scenes_;
    int nextSceneHandle_ = 1;
    int activeScene_ = 0;
    int longLivedScene_ = 0;
    int buildDepth_ = 0;
    // Moves whenever an object is activated, deactivated, reparented (both through OnActiveChanged)
    // or torn out of its parent: until it moves, an object found active in the hierarchy stays so.
    uint64_t activityChanges_ = 0;

    BehaviourList all_, update_, late_, fixed_;
    std::vector<Ref<Behaviour>> startQueue_;
    std::vector<Object*> destroyQueue_;
    struct DelayedDestroy {
        double due;
        Ref<Object> target;
    };
    std::vector<DelayedDestroy> delayedDestroys_;

    Invoker invoker_;
    RoutineScheduler routines_{time_};

    bool quitRequested_ = false;
    bool walkingLists_ = false;
};

}  // namespace engine
