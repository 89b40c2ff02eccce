#include "engine/core/Engine.h"

#include <algorithm>
#include <array>
#include <typeinfo>
#include <unordered_set>

#include "engine/core/Assert.h"
#include "engine/core/ChangeStamp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

Engine* Engine::current_ = nullptr;

namespace {

// Handles taken before a wake-up or shut-down pass calls hooks that may destroy what it walks. Most
// objects have a handful of components and children, kept on the stack; more go to the heap.
template <class T, std::size_t N = 12>
class RefSnapshot {
public:
    explicit RefSnapshot(std::size_t n) : size_(n)
    {
        if (n > N) heap_.resize(n);
    }
    RefSnapshot(const RefSnapshot&) = delete;
    RefSnapshot& operator=(const RefSnapshot&) = delete;
    Ref<T>* begin() { return size_ > N ? heap_.data() : local_.data(); }
    Ref<T>* end() { return begin() + size_; }
    Ref<T>& operator[](std::size_t i) { return begin()[i]; }

private:
    std::size_t size_;
    std::array<Ref<T>, N> local_;
    std::vector<Ref<T>> heap_;
};

// The registry's records of the transform types new objects are made with, for one engine: the
// lookup hashes the type's name, and every object asks for one of the same few. Only records found
// are kept, a record never changes once registered, and the list is emptied whenever an engine is
// made and when its engine is gone.
struct TransformTypes {
    const Engine* owner = nullptr;
    const std::type_info* cpp[2] = {};
    const TypeInfo* info[2] = {};
};
TransformTypes gTransformTypes;

}  // namespace

void Engine::BehaviourList::Add(Behaviour* b)
{
    b->listIndex_[slot] = uint32_t(items.size());
    items.push_back(b);
}

void Engine::BehaviourList::Remove(Behaviour* b)
{
    size_t i = b->listIndex_[slot];
    if (i < items.size() && items[i] == b) {
        items[i] = nullptr;
        dirty = true;
    }
    b->listIndex_[slot] = UINT32_MAX;
}

void Engine::BehaviourList::Compact()
{
    if (!dirty) return;
    size_t out = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i]) continue;
        items[i]->listIndex_[slot] = uint32_t(out);
        items[out++] = items[i];
    }
    items.resize(out);
    dirty = false;
}

Engine::Engine()
{
    // A new engine may stand where a gone one stood: nothing it kept applies.
    gTransformTypes = {};
    if (current_) Log::Error("A second engine was created while one is running; the newer one takes over.");
    current_ = this;
    TypeRegistry::SetCurrent(&types_);
    all_.slot = 0;
    update_.slot = 1;
    late_.slot = 2;
    fixed_.slot = 3;
    types_.Register<Component>("Component");
    types_.Register<Behaviour, Component>("Behaviour");
    types_.Register<Transform, Component>("Transform");
    longLivedScene_ = CreateScene("DontDestroyOnLoad", -1);
    activeScene_ = CreateScene("Untitled", -1);
}

Engine::~Engine()
{
    ProcessDestroys();
    // Scenes tear down in load order, the long-lived one last.
    std::vector<int> handles;
    for (auto& s : scenes_)
        if (s.handle != longLivedScene_) handles.push_back(s.handle);
    handles.push_back(longLivedScene_);
    for (int h : handles) UnloadScene(h);
    routines_.Clear();
    systemTypes_.clear();
    // Newest first; a system going away is no longer called while the older ones still are.
    while (!systems_.empty()) {
        EngineSystem* last = systems_.back().get();
        for (auto* list : {&fixedStepSystems_, &updateSystems_, &lateUpdateSystems_, &renderSystems_,
                           &endOfFrameSystems_, &componentDestroyedSystems_, &sceneUnloadingSystems_})
            std::erase(*list, last);
        systems_.pop_back();
    }
    if (current_ == this) current_ = nullptr;
    if (TypeRegistry::Current() == &types_) TypeRegistry::SetCurrent(nullptr);
    // Last, since the teardown's hooks may still make objects.
    if (gTransformTypes.owner == this) gTransformTypes = {};
}

// ---------------------------------------------------------------- systems

void Engine::AddSystemEntry(std::unique_ptr<EngineSystem> system, const std::type_info& type, SystemHooks hooks)
{
    EngineSystem* raw = system.get();
    systems_.push_back(std::move(system));
    const auto has = [hooks](SystemHooks hook) { return (uint8_t(hooks) & uint8_t(hook)) != 0; };
    if (has(SystemHooks::FixedStep)) fixedStepSystems_.push_back(raw);
    if (has(SystemHooks::Update)) updateSystems_.push_back(raw);
    if (has(SystemHooks::LateUpdate)) lateUpdateSystems_.push_back(raw);
    if (has(SystemHooks::Render)) renderSystems_.push_back(raw);
    if (has(SystemHooks::EndOfFrame)) endOfFrameSystems_.push_back(raw);
    if (has(SystemHooks::ComponentDestroyed)) componentDestroyedSystems_.push_back(raw);
    if (has(SystemHooks::SceneUnloading)) sceneUnloadingSystems_.push_back(raw);
    // A second system of one type takes the first one's place in lookups.
    for (SystemType& s : systemTypes_)
        if (*s.type == type) {
            s = {&type, raw};
            return;
        }
    systemTypes_.push_back({&type, raw});
}

EngineSystem* Engine::FindSystemByName(const std::type_info& type) const
{
    for (const SystemType& s : systemTypes_)
        if (*s.type == type) return s.system;
    return nullptr;
}

// ---------------------------------------------------------------- frame

void Engine::Step(double unscaledDelta)
{
    // 1. Clocks: the driver's delta, scaled by the time scale.
    if (unscaledDelta < 0) unscaledDelta = 0;
    time_.unscaledDeltaTime = float(unscaledDelta);
    time_.deltaTime = float(unscaledDelta * time_.timeScale);
    time_.unscaledTime += unscaledDelta;
    time_.realtime += unscaledDelta;
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    // 2. Start, then 3. the fixed steps (FixedUpdate, the systems' step: physics and its callbacks).
    RunStarts();
    RunFixedSteps();

    // 4. Update on every started, enabled behaviour, in a stable order.
    walkingLists_ = true;
    for (size_t i = 0, n = update_.items.size(); i < n; ++i) {
        Behaviour* b = update_.items[i];
        if (b && b->RunsInFrame()) b->Update();
    }
    walkingLists_ = false;

    // 5. Delayed calls by name that are due, routines waiting on a frame or on time, then the
    //    systems' update (in installation order: audio, animation, render, net, platform, tweens,
    //    UI layout and pointer events).
    invoker_.RunDue(time_.time, time_.frameCount);
    routines_.ResumeDue(false);
    for (EngineSystem* s : updateSystems_) s->OnUpdate();

    // 6. LateUpdate, the systems' late update (late tweens, UI layout again), then rendering.
    walkingLists_ = true;
    for (size_t i = 0, n = late_.items.size(); i < n; ++i) {
        Behaviour* b = late_.items[i];
        if (b && b->RunsInFrame()) b->LateUpdate();
    }
    walkingLists_ = false;
    for (EngineSystem* s : lateUpdateSystems_) s->OnLateUpdate();
    for (EngineSystem* s : renderSystems_) s->OnRender();

    // 7. End of frame: routines waiting for it, the systems' end (scene loads, input scripts,
    //    captures), then timed and deferred destroys and the lists compacted.
    routines_.ResumeDue(true);
    for (EngineSystem* s : endOfFrameSystems_) s->OnEndOfFrame();

    if (!delayedDestroys_.empty()) {
        std::vector<Object*> due;
        std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) {
            if (d.due > time_.time) return !d.target;  // drop entries whose target is gone
            if (Object* o = d.target.Get()) due.push_back(o);
            return true;
        });
        for (Object* o : due) Destroy(o, 0);
    }
    if (!destroyQueue_.empty()) ProcessDestroys();
    CompactLists();
}

void Engine::RunFor(double seconds, double frameDelta)
{
    if (frameDelta <= 0) frameDelta = 1.0 / 60.0;
    double elapsed = 0;
    while (elapsed + 1e-9 < seconds && !quitRequested_) {
        double dt = std::min(frameDelta, seconds - elapsed);
        Step(dt);
        elapsed += dt;
    }
}

void Engine::RunStarts()
{
    // Behaviours enabled during this phase (made by another Start) start in the same phase.
    while (!startQueue_.empty()) {
        std::vector<Ref<Behaviour>> queue;
        queue.swap(startQueue_);
        for (auto& ref : queue) {
            Behaviour* b = ref.Get();
            if (!b) continue;
            b->flags_.startQueued = false;
            if (b->flags_.started || !b->flags_.enableDelivered || !b->flags_.enabled) continue;
            b->flags_.started = true;
            b->Start();
        }
    }
}

void Engine::RunFixedSteps()
{
    time_.fixedAccumulator += std::min<double>(time_.deltaTime, time_.maximumDeltaTime);
    const double step = time_.fixedDeltaTime > 0 ? time_.fixedDeltaTime : 0.02;
    while (time_.fixedAccumulator + 1e-7 >= step) {
        time_.fixedAccumulator -= step;
        time_.fixedTime += step;
        time_.inFixedStep = true;
        walkingLists_ = true;
        for (size_t i = 0, n = fixed_.items.size(); i < n; ++i) {
            Behaviour* b = fixed_.items[i];
            if (b && b->RunsInFrame()) b->FixedUpdate();
        }
        walkingLists_ = false;
        for (EngineSystem* s : fixedStepSystems_) s->OnFixedStep(float(step));
        time_.inFixedStep = false;
    }
    if (time_.fixedAccumulator < 0) time_.fixedAccumulator = 0;
}

void Engine::CompactLists()
{
    if (walkingLists_) return;
    all_.Compact();
    update_.Compact();
    late_.Compact();
    fixed_.Compact();
    routines_.Compact();
}

// ---------------------------------------------------------------- scenes

int Engine::CreateScene(std::string name, int buildIndex)
{
    SceneRecord s;
    s.handle = nextSceneHandle_++;
    s.name = std::move(name);
    s.buildIndex = buildIndex;
    scenes_.push_back(std::move(s));
    ChangeStamp::Raise();
    return scenes_.back().handle;
}

SceneRecord* Engine::GetScene(int handle)
{
    for (auto& s : scenes_)
        if (s.handle == handle) return &s;
    return nullptr;
}

void Engine::SetActiveScene(int handle)
{
    if (GetScene(handle) && handle != longLivedScene_) activeScene_ = handle;
}

std::vector<SceneRecord*> Engine::LoadedScenes()
{
    std::vector<SceneRecord*> out;
    for (auto& s : scenes_)
        if (s.handle != longLivedScene_) out.push_back(&s);
    if (SceneRecord* ll = GetScene(longLivedScene_)) out.push_back(ll);
    return out;
}

void Engine::UnloadScene(int handle)
{
    SceneRecord* scene = GetScene(handle);
    if (!scene) return;
    ProcessDestroys();
    for (EngineSystem* s : sceneUnloadingSystems_) s->OnSceneUnloading(handle);
    scene = GetScene(handle);
    if (!scene) return;
    // The roots leave the scene's list first, so tearing each down does not search the list.
    std::vector<Ref<GameObject>> roots(scene->roots.begin(), scene->roots.end());
    scene->roots.clear();
    for (auto& r : roots) {
        if (GameObject* go = r.Get()) Destroy(go, 0);
    }
    ProcessDestroys();
    std::erase_if(scenes_, [handle](const SceneRecord& s) { return s.handle == handle; });
    ChangeStamp::Raise();
    if (activeScene_ == handle) {
        activeScene_ = 0;
        for (auto& s : scenes_)
            if (s.handle != longLivedScene_) {
                activeScene_ = s.handle;
                break;
            }
        if (activeScene_ == 0 && current_ == this && handle != longLivedScene_)
            activeScene_ = CreateScene("Untitled", -1);
    }
}

// ---------------------------------------------------------------- objects

GameObject* Engine::NewObject(std::string name, std::unique_ptr<Transform> transform, int sceneHandle)
{
    auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = go.get();
    raw->engineIndex_ = objects_.size();
    objects_.push_back(std::move(go));
    // Most objects carry a few components: room for them at once, not grown one by one.
    raw->components_.reserve(4);
    if (!transform) transform = std::make_unique<Transform>();
    const std::type_info& cpp = typeid(*transform);
    TransformTypes& known = gTransformTypes;
    if (known.owner != this) known = {this};
    const TypeInfo* type = known.cpp[0] == &cpp ? known.info[0] : known.cpp[1] == &cpp ? known.info[1] : nullptr;
    if (!type && (type = types_.Get(cpp))) {
        known.cpp[1] = known.cpp[0];
        known.info[1] = known.info[0];
        known.cpp[0] = &cpp;
        known.info[0] = type;
    }
    raw->transform_ = static_cast<Transform*>(raw->AttachComponent(std::move(transform), type));
    int scene = sceneHandle ? sceneHandle : activeScene_;
    if (!GetScene(scene)) scene = activeScene_;
    raw->sceneHandle_ = scene;
    GetScene(scene)->roots.push_back(raw);
    return raw;
}

void Engine::EndBuild(const std::vector<GameObject*>& roots)
{
    ENGINE_ASSERT(buildDepth_ > 0, "EndBuild without a matching BeginBuild");
    if (buildDepth_ > 0) --buildDepth_;
    if (buildDepth_ > 0) return;
    RefSnapshot<GameObject> refs(roots.size());
    for (std::size_t i = 0; i < roots.size(); ++i) refs[i] = roots[i];
    for (auto& r : refs)
        if (GameObject* go = r.Get()) WakeTree(go);
}

void Engine::OnComponentAttached(GameObject* owner, Component* component)
{
    ChangeStamp::Raise();
    if (auto* b = AsBehaviour(component)) {
        const TypeInfo* t = component->type_;
        all_.Add(b);
        if (!t || t->hasUpdate) update_.Add(b);
        if (!t || t->hasLateUpdate) late_.Add(b);
        if (!t || t->hasFixedUpdate) fixed_.Add(b);
    }
    if (buildDepth_ > 0 || !owner->ActiveInHierarchy()) return;
    Ref<Component> ref(component);
    component->awakened_ = true;
    if (auto* b = AsBehaviour(component)) {
        b->Awake();
        if (ref && b->flags_.enabled && owner->ActiveInHierarchy()) DeliverEnable(b);
    }
}

void Engine::WakeTree(GameObject* go)
{
    if (go->IsDestroyed() || !go->ActiveInHierarchy()) return;
    // The walk up the parents is repeated only after some object's activity or parent changed.
    uint64_t seen = activityChanges_;
    bool active = true;
    auto stillActive = [&] {
        if (seen != activityChanges_) {
            seen = activityChanges_;
            active = go->ActiveInHierarchy();
        }
        return active && !go->IsDestroyed();
    };
    Ref<GameObject> self(go);
    RefSnapshot<Component> comps(go->components_.size());
    for (std::size_t i = 0; i < go->components_.size(); ++i) comps[i] = go->components_[i].get();
    for (auto& ref : comps) {
        // A hook may deactivate or destroy the object: the rest then wait for the next activation.
        if (!self || !stillActive()) return;
        Component* c = ref.Get();
        if (!c) continue;
        if (!c->awakened_) {
            c->awakened_ = true;
            if (auto* b = AsBehaviour(c)) b->Awake();
        }
        if (!ref || !self || !stillActive()) continue;
        if (auto* b = AsBehaviour(c); b && b->flags_.enabled) DeliverEnable(b);
    }
    if (!self || !stillActive()) return;
    const auto& kids = go->transform_->children_;
    RefSnapshot<GameObject> children(kids.size());
    for (std::size_t i = 0; i < kids.size(); ++i) children[i] = kids[i]->GetGameObject();
    for (auto& ch : children)
        if (GameObject* c = ch.Get()) WakeTree(c);
}

void Engine::DeliverEnable(Behaviour* b)
{
    if (b->flags_.enableDelivered) return;
    b->flags_.enableDelivered = true;
    Ref<Behaviour> ref(b);
    b->OnEnable();
    if (ref && !b->flags_.started && !b->flags_.startQueued) {
        b->flags_.startQueued = true;
        startQueue_.emplace_back(b);
    }
}

void Engine::DeliverDisable(Behaviour* b, bool deactivating)
{
    if (!b->flags_.enableDelivered) return;
    b->flags_.enableDelivered = false;
    if (deactivating) StopRoutinesOf(b);
    b->OnDisable();
}

void Engine::OnActiveChanged(GameObject* root, bool wasActiveInHierarchy)
{
    ++activityChanges_;
    ChangeStamp::Raise();
    if (buildDepth_ > 0) return;  // objects being built wake together when the build ends
    bool now = root->ActiveInHierarchy();
    if (now == wasActiveInHierarchy) return;
    if (now) {
        WakeTree(root);
        return;
    }
    // Deactivation: every behaviour below that had been enabled gets OnDisable, parents first.
    std::vector<Ref<GameObject>> stack{Ref<GameObject>(root)};
    while (!stack.empty()) {
        GameObject* go = stack.back().Get();
        stack.pop_back();
        if (!go) continue;
        RefSnapshot<Component> comps(go->components_.size());
        for (std::size_t i = 0; i < go->components_.size(); ++i) comps[i] = go->components_[i].get();
        for (auto& ref : comps)
            if (auto* b = AsBehaviour(ref.Get())) {
                StopRoutinesOf(b);
                DeliverDisable(b, true);
            }
        auto& ch = go->transform_->children_;
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.emplace_back((*it)->GetGameObject());
    }
}

void Engine::OnEnabledChanged(Behaviour* b)
{
    ChangeStamp::Raise();
    GameObject* go = b->GetGameObject();
    if (!b->awakened_ || b->IsDestroyed() || !go->ActiveInHierarchy()) return;
    if (b->flags_.enabled)
        DeliverEnable(b);
    else
        DeliverDisable(b, false);
}

void Engine::Destroy(Object* target, float delay)
{
    if (!target || target->IsDestroyed()) return;
    ChangeStamp::Raise();
    if (delay > 0) {
        delayedDestroys_.push_back({time_.time + delay, Ref<Object>(target)});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        std::vector<GameObject*> stack{go};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            for (auto& c : g->components_) {
                if (c->IsDestroyed()) continue;
                // Stop first: stopping finds the routines through the owner's live handle.
                if (auto* b = AsBehaviour(c.get())) StopRoutinesOf(b);
                c->MarkDestroyed();
            }
            g->MarkDestroyed();
            for (Transform* t : g->transform_->children_) stack.push_back(t->GetGameObject());
        }
        destroyQueue_.push_back(go);
        return;
    }
    auto* c = dynamic_cast<Component*>(target);
    if (!c) return;
    if (c == c->GetGameObject()->GetTransform()) {
        Log::Error("Destroying the transform component is not permitted; destroy the game object instead.", c);
        return;
    }
    if (auto* b = AsBehaviour(c)) StopRoutinesOf(b);
    c->MarkDestroyed();
    destroyQueue_.push_back(c);
}

void Engine::DestroyImmediate(Object* target)
{
    if (!target || target->IsDestroyed()) return;
    Destroy(target, 0);
    ProcessDestroys();
}

void Engine::ProcessDestroys()
{
    while (!destroyQueue_.empty()) {
        ChangeStamp::Raise();
        std::vector<Object*> queue;
        queue.swap(destroyQueue_);
        // Components whose object goes too are torn down with it; drop them before anything is freed.
        std::vector<GameObject*> objects;
        std::vector<Component*> components;
        for (Object* o : queue) {
            if (auto* go = dynamic_cast<GameObject*>(o))
                objects.push_back(go);
            else if (auto* c = static_cast<Component*>(o); !c->GetGameObject()->IsDestroyed())
                components.push_back(c);
        }
        // An object inside another destroyed subtree goes with its ancestor.
        std::unordered_set<const GameObject*> queued(objects.begin(), objects.end());
        std::vector<GameObject*> roots;
        for (GameObject* go : objects) {
            bool inside = false;
            for (Transform* p = go->transform_->parent_; p && !inside; p = p->parent_)
                inside = queued.count(p->GetGameObject()) != 0;
            if (!inside) roots.push_back(go);
        }
        for (Component* c : components) {
            TeardownComponent(c);
            GameObject* owner = c->GetGameObject();
            auto& list = owner->components_;
            auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
            if (it != list.end()) {
                std::unique_ptr<Component> dead = std::move(*it);
                list.erase(it);
                ++owner->componentsVersion_;
            }
        }
        for (GameObject* go : roots) {
            Teardown(go, true);
            FreeObject(go);
        }
    }
}

void Engine::TeardownComponent(Component* c)
{
    if (auto* b = AsBehaviour(c)) {
        DeliverDisable(b, true);
        if (b->awakened_) b->OnDestroy();
        ForgetBehaviour(b);
    }
    for (EngineSystem* s : componentDestroyedSystems_) s->OnComponentDestroyed(c);
}

void Engine::Teardown(GameObject* go, bool detach)
{
    // OnDisable over the whole subtree first, then OnDestroy, both parents first.
    std::vector<GameObject*> order;
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        order.push_back(g);
        auto& ch = g->transform_->children_;
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->GetGameObject());
    }
    for (GameObject* g : order)
        for (auto& c : g->components_)
            if (auto* b = AsBehaviour(c.get())) DeliverDisable(b, true);
    for (GameObject* g : order)
        for (auto& c : g->components_)
            if (auto* b = AsBehaviour(c.get()); b && b->awakened_) {
                b->awakened_ = false;
                b->OnDestroy();
            }
    for (GameObject* g : order)
        for (auto& c : g->components_) {
            if (auto* b = AsBehaviour(c.get())) ForgetBehaviour(b);
            for (EngineSystem* s : componentDestroyedSystems_) s->OnComponentDestroyed(c.get());
        }
    if (!detach) return;
    ++activityChanges_;
    if (Transform* p = go->transform_->parent_) {
        p->RemoveChild(go->transform_);
        go->transform_->parent_ = nullptr;
        go->transform_->MarkWorldStale();
    } else if (SceneRecord* scene = GetScene(go->sceneHandle_)) {
        std::erase(scene->roots, go);
    }
}

void Engine::ForgetBehaviour(Behaviour* b)
{
    all_.Remove(b);
    update_.Remove(b);
    late_.Remove(b);
    fixed_.Remove(b);
}

void Engine::FreeObject(GameObject* go)
{
    // Children first, so that no freed object is reached through a parent.
    std::vector<Transform*> children = go->transform_->children_;
    for (Transform* t : children) {
        t->parent_ = nullptr;
        FreeObject(t->GetGameObject());
    }
    go->transform_->children_.clear();
    size_t i = go->engineIndex_;
    std::unique_ptr<GameObject> dead = std::move(objects_[i]);
    if (i + 1 != objects_.size()) {
        objects_[i] = std::move(objects_.back());
        objects_[i]->engineIndex_ = i;
    }
    objects_.pop_back();
}

void Engine::DontDestroyOnLoad(GameObject* target)
{
    if (!target || target->IsDestroyed()) return;
    GameObject* root = target->transform_->GetRoot()->GetGameObject();
    if (root->sceneHandle_ == longLivedScene_) return;
    if (SceneRecord* from = GetScene(root->sceneHandle_)) std::erase(from->roots, root);
    root->sceneHandle_ = longLivedScene_;
    GetScene(longLivedScene_)->roots.push_back(root);
    // The roots' order is what whole-scene walks and searches meet: caches of them must see it move.
    ChangeStamp::Raise();
}

std::vector<GameObject*> Engine::AllObjects(bool includeInactive)
{
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    // One walk stack for every root. A child is reached only through a parent that is active in the
    // hierarchy, so its own flag says the rest; a root asks the whole way up.
    std::vector<GameObject*> stack;
    for (SceneRecord* scene : LoadedScenes()) {
        for (GameObject* root : scene->roots) {
            if (root->IsDestroyed() || (!includeInactive && !root->ActiveInHierarchy())) continue;
            stack.push_back(root);
            while (!stack.empty()) {
                GameObject* g = stack.back();
                stack.pop_back();
                out.push_back(g);
                for (auto it = g->transform_->children_.rbegin(); it != g->transform_->children_.rend(); ++it) {
                    GameObject* child = (*it)->GetGameObject();
                    if (child->IsDestroyed() || (!includeInactive && !child->activeSelf_)) continue;
                    stack.push_back(child);
                }
            }
        }
    }
    return out;
}

// ---------------------------------------------------------------- application events

void Engine::SendApplicationPause(bool paused)
{
    std::vector<Ref<Behaviour>> refs(all_.items.begin(), all_.items.end());
    for (auto& r : refs)
        if (Behaviour* b = r.Get(); b && b->IsActiveAndEnabled()) b->OnApplicationPause(paused);
}

void Engine::SendApplicationFocus(bool focused)
{
    std::vector<Ref<Behaviour>> refs(all_.items.begin(), all_.items.end());
    for (auto& r : refs)
        if (Behaviour* b = r.Get(); b && b->IsActiveAndEnabled()) b->OnApplicationFocus(focused);
}

void Engine::Quit()
{
    if (quitRequested_) return;
    quitRequested_ = true;
    std::vector<Ref<Behaviour>> refs(all_.items.begin(), all_.items.end());
    for (auto& r : refs)
        if (Behaviour* b = r.Get(); b && b->IsActiveAndEnabled()) b->OnApplicationQuit();
}

}  // namespace engine
