/*
 * Pins down the order in which behaviours wake, start, update, switch off and die, and what
 * happens when a hook creates, moves or destroys objects in the middle of it. A probe component
 * appends each of its hooks to one shared list and can run a test's own code inside Awake, Start
 * or Update. Tests act, step frames by hand and compare the list, which is emptied each time it is
 * taken. Further tests cover handles, searches, the long-lived scene, the change stamp and
 * application events.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ChangeStamp.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

std::vector<std::string> gEvents;

// Records every hook as "<object>.<hook>" so tests can read the order back.
class Probe : public Behaviour {
public:
    // Each runs after its hook was recorded, so whatever it causes appears later in the list than
    // the hook itself.
    std::function<void(Probe*)> onAwake, onStart, onUpdate;
    void Awake() override
    {
        Rec("Awake");
        if (onAwake) onAwake(this);
    }
    void OnEnable() override { Rec("OnEnable"); }
    void Start() override
    {
        Rec("Start");
        if (onStart) onStart(this);
    }
    void FixedUpdate() override { Rec("FixedUpdate"); }
    void Update() override
    {
        Rec("Update");
        if (onUpdate) onUpdate(this);
    }
    void LateUpdate() override { Rec("LateUpdate"); }
    void OnDisable() override { Rec("OnDisable"); }
    void OnDestroy() override { Rec("OnDestroy"); }
    // The name is read at the time of the call, also in OnDestroy, where the object can still be
    // asked for it.
    void Rec(const char* hook) { gEvents.push_back(GetName() + "." + hook); }
};

class Quiet : public Behaviour {};

class LifecycleTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Eng().Types().Register<Probe, Behaviour>("Probe");
        Eng().Types().Register<Quiet, Behaviour>("Quiet");
        gEvents.clear();
    }
    // The object is active, so Awake and OnEnable have already run when this returns.
    Probe* Make(const std::string& name) { return GameObject::Create(name)->AddComponent<Probe>(); }
    // Returns the events since the last call and empties the list; a bare Take() discards the
    // setup's events.
    static std::vector<std::string> Take()
    {
        auto e = gEvents;
        gEvents.clear();
        return e;
    }
};

TEST_F(LifecycleTest, HooksRunInFrameOrder)
{
    Probe* p = Make("a");
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    // 0.02 s frame = exactly one fixed step.
    Step(1, 0.02);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    Step(1, 0.02);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    Destroy(p->GetGameObject());
    EXPECT_TRUE(Take().empty()) << "destroy is deferred to the end of the frame";
    // A frame of no time runs no fixed step, so FixedUpdate is absent, but Update and LateUpdate
    // still run before the object dies.
    Step(1, 0.0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, ObjectsMadeDuringStartStartInTheSamePhase)
{
    Probe* p = Make("a");
    // The new object's Awake and OnEnable run inside a's Start; its own Start follows before any
    // Update begins.
    p->onStart = [this](Probe*) { Make("b"); };
    Take();
    Step(1, 0.0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "b.Awake", "b.OnEnable", "b.Start", "a.Update", "b.Update",
                                                "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectsMadeDuringUpdateStartNextFrame)
{
    Probe* p = Make("a");
    bool made = false;
    p->onUpdate = [&](Probe*) {
        // Without the flag each later frame would make one more object.
        if (!made) {
            made = true;
            Make("b");
        }
    };
    Take();
    Step(1, 0.0);
    // Until it has started, b gets no frame hooks, so even the LateUpdate of this frame passes it
    // by.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"}));
    Step(1, 0.0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, HandlesReadEmptyAndFindsIgnoreDestroyedAtOnce)
{
    Probe* p = Make("target");
    Ref<Probe> ref(p);
    Ref<GameObject> go(p->GetGameObject());
    // The tag is set so that the search by tag would have found the object before the destroy.
    p->GetGameObject()->SetTag("Player");
    ASSERT_TRUE(ref);
    Destroy(p->GetGameObject());
    // The object is still in memory until the frame ends, but handles and searches treat it as
    // gone from here on.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(go);
    EXPECT_EQ(GameObject::Find("target"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
    Step(1, 0.0);
    EXPECT_FALSE(ref);
    // A new object in the reused slot is not reached through the old handle.
    Probe* q = Make("other");
    EXPECT_FALSE(ref);
    EXPECT_EQ(Ref<Probe>(q).Get(), q);
}

TEST_F(LifecycleTest, SetActiveFalseInsideAwakeDefersTheRest)
{
    GameObject* go = GameObject::Create("a");
    // Switched off first, so that both components are in place before either wakes.
    go->SetActive(false);
    auto* first = go->AddComponent<Probe>();
    auto* second = go->AddComponent<Probe>();
    first->onAwake = [](Probe* self) { self->GetGameObject()->SetActive(false); };
    EXPECT_TRUE(Take().empty()) << "inactive objects are not awakened";
    go->SetActive(true);
    // The first Awake deactivates the object: no OnEnable, and the second waits.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake"}));
    first->onAwake = nullptr;
    go->SetActive(true);
    // Awake runs once in a component's life: the first one only gets the OnEnable it missed, the
    // second gets both hooks.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.OnEnable", "a.Awake", "a.OnEnable"}));
    (void)second;
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenAndReactivatingEnablesThem)
{
    Probe* parent = Make("p");
    Probe* child = Make("c");
    child->GetTransform()->SetParent(parent->GetTransform());
    // Drops the events of the setup, so only the switch below is compared.
    Take();
    parent->GetGameObject()->SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
    EXPECT_FALSE(child->IsActiveAndEnabled());
    // The child is already off through its parent, so this records nothing; it only keeps the
    // child from waking with the parent.
    child->SetEnabled(false);
    parent->GetGameObject()->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"p.OnEnable"}));
    // Its parent is active again, so the component's own switch was the last thing holding it
    // back.
    child->SetEnabled(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnEnable"}));
}

// Waking and shutting down a tree take handles to its components and children first; a hook that
// destroys a later one must leave it out, whether the tree keeps a handful or many of each.
TEST_F(LifecycleTest, WakingATreeSkipsWhatAnEarlierHookDestroyedAtEverySize)
{
    for (int n : {2, 12, 13, 40}) {
        SCOPED_TRACE(n);
        GameObject* root = GameObject::Create("r");
        root->SetActive(false);
        std::vector<Probe*> comps, kids;
        // All components sit on one object and share its name, so their events can only be told
        // apart by their number.
        for (int i = 0; i < n; ++i) comps.push_back(root->AddComponent<Probe>());
        for (int i = 0; i < n; ++i) {
            GameObject* kid = GameObject::Create("c" + std::to_string(i));
            kid->GetTransform()->SetParent(root->GetTransform());
            kids.push_back(kid->AddComponent<Probe>());
        }
        Take();
        comps[0]->onAwake = [&](Probe*) {
            // Both targets come last in their lists, so they are destroyed after the wake has
            // begun but before it reaches them. The destroy is deferred, yet they must be left out
            // at once.
            Destroy(comps.back());
            Destroy(kids.back()->GetGameObject());
        };
        root->SetActive(true);
        std::vector<std::string> woken;
        // The object's own components wake before its children do. For n = 2 the list is r.Awake,
        // r.OnEnable, c0.Awake, c0.OnEnable.
        for (int i = 0; i < n - 1; ++i) woken.insert(woken.end(), {"r.Awake", "r.OnEnable"});
        for (int i = 0; i < n - 1; ++i) {
            const std::string c = "c" + std::to_string(i);
            woken.insert(woken.end(), {c + ".Awake", c + ".OnEnable"});
        }
        EXPECT_EQ(Take(), woken);

        root->SetActive(false);
        std::vector<std::string> disabled(size_t(n - 1), "r.OnDisable");
        for (int i = 0; i < n - 1; ++i) disabled.push_back("c" + std::to_string(i) + ".OnDisable");
        // The destroyed component and child were never enabled, and OnDestroy runs with the frame.
        EXPECT_EQ(Take(), disabled);
        // The children go with the root, and the frame completes the destroy, so the next size
        // starts with an empty scene and list.
        Destroy(root);
        Step(1, 0.0);
        Take();
    }
}

// An Awake that deactivates an ancestor, or moves its object under an inactive parent, stops the
// wake of that object's other components and children; changes that leave it active do not.
TEST_F(LifecycleTest, AnAwakeThatLeavesItsObjectInactiveInTheHierarchyStopsTheWake)
{
    struct Case {
        const char* what;
        std::function<void(GameObject* self, GameObject* parent, GameObject* grand, GameObject* on, GameObject* off)>
            change;
        // True if the second component and the child still wake after the change.
        bool wakesTheRest;
    };
    const std::vector<Case> cases = {
        {"parent deactivated", [](auto*, auto* p, auto*, auto*, auto*) { p->SetActive(false); }, false},
        {"grandparent deactivated", [](auto*, auto*, auto* g, auto*, auto*) { g->SetActive(false); }, false},
        {"moved under an inactive object",
         [](auto* c, auto*, auto*, auto*, auto* off) { c->GetTransform()->SetParent(off->GetTransform()); }, false},
        {"moved under an active object",
         [](auto* c, auto*, auto*, auto* on, auto*) { c->GetTransform()->SetParent(on->GetTransform()); }, true},
        {"another object deactivated", [](auto*, auto*, auto*, auto* on, auto*) { on->SetActive(false); }, true},
        {"parent deactivated and activated again",
         [](auto*, auto* p, auto*, auto*, auto*) {
             p->SetActive(false);
             p->SetActive(true);
         },
         true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        GameObject* grand = GameObject::Create("g");
        // The tree is built under an inactive root, so nothing wakes until the whole chain g, p,
        // c, k is in place.
        grand->SetActive(false);
        GameObject* parent = GameObject::Create("p");
        parent->GetTransform()->SetParent(grand->GetTransform());
        GameObject* self = GameObject::Create("c");
        self->GetTransform()->SetParent(parent->GetTransform());
        auto* first = self->AddComponent<Probe>();
        self->AddComponent<Probe>();
        GameObject* kid = GameObject::Create("k");
        kid->GetTransform()->SetParent(self->GetTransform());
        kid->AddComponent<Probe>();
        GameObject* on = GameObject::Create("on");
        GameObject* off = GameObject::Create("off");
        off->SetActive(false);
        bool changed = false;
        first->onAwake = [&](Probe*) {
            // Guards against a second run of the change should Awake be entered again while the
            // tree is switched.
            if (changed) return;
            changed = true;
            k.change(self, parent, grand, on, off);
        };
        Take();
        grand->SetActive(true);
        const std::vector<std::string> all{"c.Awake", "c.OnEnable", "c.Awake", "c.OnEnable", "k.Awake", "k.OnEnable"};
        // The first component's own OnEnable is missing too, since its object is no longer active
        // when its Awake returns.
        const std::vector<std::string> stopped{"c.Awake"};
        EXPECT_EQ(Take(), k.wakesTheRest ? all : stopped);
        // In the cases that move it, c hangs under `on` or `off` instead of `grand`, so destroying
        // all three roots removes every object.
        for (GameObject* go : {grand, on, off}) Destroy(go);
        Step(1, 0.0);
        Take();
    }
}

TEST_F(LifecycleTest, DestroyInsideUpdateWalkIsSafe)
{
    std::vector<Probe*> all;
    for (int i = 0; i < 5; ++i) all.push_back(Make("p" + std::to_string(i)));
    // The first destroys everyone, itself included; the walk goes on without touching freed objects.
    all[0]->onUpdate = [&](Probe*) {
        for (Probe* p : all) Destroy(p->GetGameObject());
    };
    Step(1, 0.0);
    // The deferred destroys were carried out at the end of that same frame.
    EXPECT_EQ(Eng().ObjectCount(), 0u);
    // Further frames would run into any entry of the dead objects left in the update lists.
    Step(2, 0.0);
}

// Components live in pooled blocks, so one made right after another was destroyed may take its
// block: it must never inherit the old one's place in the frame, and handles to the old one stay
// empty.
TEST_F(LifecycleTest, AComponentMadeWhereADestroyedOneLivedStartsAfresh)
{
    struct Case {
        const char* name;
        // Decides when the old block is given back: before the fresh component is made, or only at
        // the end of the frame.
        bool immediate;                  // DestroyImmediate instead of the deferred Destroy
        std::vector<std::string> frame;  // the frame of the destroy
    };
    // The old one ran before the killer; the fresh one wakes at once and starts next frame. A
    // deferred destroy lets the old one finish its frame.
    const Case cases[] = {
        {"deferred destroy",
         false,
         {"old.Update", "killer.Update", "fresh.Awake", "fresh.OnEnable", "old.LateUpdate", "killer.LateUpdate",
          "old.OnDisable", "old.OnDestroy"}},
        {"immediate destroy",
         true,
         {"old.Update", "killer.Update", "old.OnDisable", "old.OnDestroy", "fresh.Awake", "fresh.OnEnable",
          "killer.LateUpdate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Probe* old = Make("old");
        Probe* killer = Make("killer");
        Step(1, 0.0);
        Take();
        // Taken while the old one lives, so it can later show that it doesn't reach the component
        // that may have taken its place.
        Ref<Probe> oldRef(old);
        Probe* fresh = nullptr;
        killer->onUpdate = [&](Probe*) {
            // The killer lives on for another frame, and its Update must not destroy the old
            // object twice.
            if (fresh) return;
            if (c.immediate)
                DestroyImmediate(old->GetGameObject());
            else
                Destroy(old->GetGameObject());
            fresh = Make("fresh");
        };
        Step(1, 0.0);
        EXPECT_EQ(Take(), c.frame);
        EXPECT_TRUE(oldRef.IsEmpty());
        Step(1, 0.0);
        // The fresh one comes after the killer, though the old one ran before it: its place
        // follows from when it was made, not from where it lies in memory.
        EXPECT_EQ(Take(), (std::vector<std::string>{"fresh.Start", "killer.Update", "fresh.Update", "killer.LateUpdate",
                                                    "fresh.LateUpdate"}));
        EXPECT_TRUE(oldRef.IsEmpty());
        // The new component's own handle works while the old handle stays empty.
        EXPECT_EQ(Ref<Probe>(fresh).Get(), fresh);
        Destroy(fresh->GetGameObject());
        Destroy(killer->GetGameObject());
        Step(1, 0.0);
        Take();
    }
}

TEST_F(LifecycleTest, LongLivedObjectsSurviveAndFindsReachThem)
{
    Probe* p = Make("keeper");
    DontDestroyOnLoad(p->GetGameObject());
    EXPECT_EQ(GameObject::Find("keeper"), p->GetGameObject());
    // Being kept means living in a scene of its own, which is not among those that loads replace.
    EXPECT_EQ(p->GetGameObject()->GetSceneHandle(), Eng().LongLivedSceneHandle());
}

// A root moved to the long-lived scene changes the order whole-scene walks meet roots in, so caches
// kept on the change stamp (the UI's walk, kept searches) must see the stamp move; a second call
// moves nothing.
TEST_F(LifecycleTest, KeepingARootAcrossLoadsMovesTheChangeStamp)
{
    Probe* first = Make("first");
    // A second root is needed, or moving the first could not change the order.
    Make("second");
    const uint64_t before = ChangeStamp::Now();
    DontDestroyOnLoad(first->GetGameObject());
    const uint64_t moved = ChangeStamp::Now();
    EXPECT_GT(moved, before);
    DontDestroyOnLoad(first->GetGameObject());
    // The object is already in the long-lived scene, so caches kept on the stamp stay valid.
    EXPECT_EQ(ChangeStamp::Now(), moved);
}

TEST_F(LifecycleTest, FramesOnlyCallHooksATypeOverrides)
{
    // The type records hold one flag for each frame hook, found at registration; Quiet overrides
    // none of them, so frames have no reason to call it.
    const TypeInfo* quiet = Eng().Types().Find("Quiet");
    const TypeInfo* probe = Eng().Types().Find("Probe");
    ASSERT_TRUE(quiet && probe);
    EXPECT_FALSE(quiet->hasUpdate);
    EXPECT_FALSE(quiet->hasFixedUpdate);
    EXPECT_TRUE(probe->hasUpdate);
    EXPECT_TRUE(probe->hasLateUpdate);
}

TEST_F(LifecycleTest, ApplicationEventsReachActiveBehaviours)
{
    // It counts calls instead of recording names, as only who is reached matters here, not the
    // order.
    struct Listener : Behaviour {
        int pauses = 0, quits = 0;
        void OnApplicationPause(bool) override { ++pauses; }
        void OnApplicationQuit() override { ++quits; }
    };
    Eng().Types().Register<Listener, Behaviour>("Listener");
    auto* a = GameObject::Create("a")->AddComponent<Listener>();
    auto* b = GameObject::Create("b")->AddComponent<Listener>();
    // An inactive object's behaviours are passed over, so b's count stays at zero.
    b->GetGameObject()->SetActive(false);
    Eng().SendApplicationPause(true);
    // Quitting tells the behaviours at once but only marks the engine as asked to quit; the
    // objects are still there to be read below.
    Eng().Quit();
    EXPECT_EQ(a->pauses, 1);
    EXPECT_EQ(a->quits, 1);
    EXPECT_EQ(b->pauses, 0);
    EXPECT_TRUE(Eng().QuitRequested());
}

}  // namespace
