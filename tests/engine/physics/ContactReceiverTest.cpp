#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

/// Contact callbacks heard by every hook, in order; a run of stays is noted once.
struct HookLog {
    std::vector<std::string> lines;
    std::map<std::string, std::string> last;

    void Note(const std::string& label, const std::string& event)
    {
        if (event == "stay" && last[label] == "stay") return;
        last[label] = event;
        lines.push_back(label + ":" + event);
    }
};

/// Notes each contact callback under its label; runs `act` once on the first `actOn` event.
class Hook : public Behaviour {
public:
    std::string label;
    HookLog* log = nullptr;
    std::string actOn;
    std::function<void()> act;

    void OnTriggerEnter(Collider*) override { Hear("enter"); }
    void OnTriggerStay(Collider*) override { Hear("stay"); }
    void OnTriggerExit(Collider*) override { Hear("exit"); }
    void OnCollisionEnter(const Collision&) override { Hear("enter"); }
    void OnCollisionStay(const Collision&) override { Hear("stay"); }
    void OnCollisionExit(const Collision&) override { Hear("exit"); }

private:
    void Hear(const std::string& event)
    {
        log->Note(label, event);
        if (act && event == actOn) {
            auto run = std::move(act);
            act = nullptr;
            run();
        }
    }
};

/// Hears enters only: a side with nothing else hears no stays.
class EnterOnly : public Behaviour {
public:
    int entered = 0;
    void OnTriggerEnter(Collider*) override { ++entered; }
    void OnCollisionEnter(const Collision&) override { ++entered; }
};

struct Scene {
    GameObject* fixedSide = nullptr;  // the static zone or floor: where the hooks go
    GameObject* mover = nullptr;      // the body that comes, goes and comes back
    HookLog log;
    std::map<std::string, Hook*> hooks;

    Hook* Add(GameObject* go, const std::string& label, std::string actOn = {}, std::function<void()> act = nullptr)
    {
        auto* h = go->AddComponent<Hook>();
        h->label = label;
        h->log = &log;
        h->actOn = std::move(actOn);
        h->act = std::move(act);
        hooks[label] = h;
        return h;
    }
    Hook* Add(const std::string& label, std::string actOn = {}, std::function<void()> act = nullptr)
    {
        return Add(fixedSide, label, std::move(actOn), std::move(act));
    }
};

}  // namespace

// Enter, stay and exit, leaving and coming back, with receivers added, destroyed and freed inside
// callbacks and between steps. A receiver added inside a batch of callbacks hears the next batch; one
// destroyed hears nothing more; a side hears stays and the exit only after its enter.
TEST_F(PhysicsTest, ReceiversChangedAroundCallbacks)
{
    struct Case {
        const char* name;
        bool trigger;
        std::function<void(Scene&)> setup;    // before the first step
        std::function<void(Scene&)> between;  // after two steps in touch
        std::vector<std::string> expected;
    };
    auto none = [](Scene&) {};
    const std::vector<std::string> plain = {"A:enter", "A:stay", "A:exit", "A:enter", "A:stay"};
    const std::vector<std::string> lateB = {"A:enter", "A:stay",  "B:stay", "A:exit", "B:exit",
                                            "A:enter", "B:enter", "A:stay", "B:stay"};
    std::vector<Case> cases;
    for (bool trigger : {true, false}) {
        cases.push_back({"plain", trigger, [](Scene& s) { s.Add("A"); }, none, plain});
        cases.push_back(
            {"added inside enter", trigger, [](Scene& s) { s.Add("A", "enter", [&s] { s.Add("B"); }); }, none, lateB});
        cases.push_back(
            {"added inside stay", trigger, [](Scene& s) { s.Add("A", "stay", [&s] { s.Add("B"); }); }, none, lateB});
        cases.push_back(
            {"added between steps", trigger, [](Scene& s) { s.Add("A"); }, [](Scene& s) { s.Add("B"); }, lateB});
        cases.push_back({"added inside exit",
                         trigger,
                         [](Scene& s) { s.Add("A", "exit", [&s] { s.Add("B"); }); },
                         none,
                         {"A:enter", "A:stay", "A:exit", "A:enter", "B:enter", "A:stay", "B:stay"}});
        cases.push_back({"later one destroyed inside enter", trigger,
                         [](Scene& s) {
                             s.Add("A", "enter", [&s] { Destroy(s.hooks["B"]); });
                             s.Add("B");
                         },
                         none, plain});
        cases.push_back({"earlier one destroyed inside enter",
                         trigger,
                         [](Scene& s) {
                             s.Add("B");
                             s.Add("A", "enter", [&s] { Destroy(s.hooks["B"]); });
                         },
                         none,
                         {"B:enter", "A:enter", "A:stay", "A:exit", "A:enter", "A:stay"}});
        cases.push_back({"freed between steps and replaced",
                         trigger,
                         [](Scene& s) { s.Add("A"); },
                         [](Scene& s) {
                             DestroyImmediate(s.hooks["A"]);
                             s.Add("B");
                         },
                         {"A:enter", "A:stay", "B:stay", "B:exit", "B:enter", "B:stay"}});
        cases.push_back({"on the mover's body object", trigger, [](Scene& s) { s.Add(s.mover, "A"); },
                         [](Scene& s) { s.Add(s.mover, "B"); }, lateB});
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.trigger ? " (trigger)" : " (collision)"));
        Scene s;
        const Vector3 inside = TouchingSides(c.trigger, s.fixedSide, s.mover);
        c.setup(s);
        Step(2, kStep);
        c.between(s);
        LeaveAndComeBack(s.mover, inside);
        EXPECT_EQ(s.log.lines, c.expected);
        DestroyImmediate(s.fixedSide);
        DestroyImmediate(s.mover);
        Step(1, kStep);
    }
}

// A pair whose stays neither side hears is passed over while that holds; whatever makes a side hear
// them (a listener added to either object, or the collider moved under a body whose object listens) is heard from the
// next batch on, as when both sides are asked every step.
TEST_F(PhysicsTest, StaysHeardOnceASideListensAgain)
{
    Eng().Types().Register<EnterOnly, Behaviour>("EnterOnly");
    Eng().Types().Register<Hook, Behaviour>("Hook");
    struct Case {
        const char* name;
        std::function<void(Scene&, GameObject&)> between;  // after four steps in touch; gets a spare object
    };
    const std::vector<Case> cases = {
        {"added to the still side", [](Scene& s, GameObject&) { s.Add("B"); }},
        {"added to the mover", [](Scene& s, GameObject&) { s.Add(s.mover, "B"); }},
        {"still side moved under a listening body",
         [](Scene& s, GameObject& holder) {
             holder.AddComponent<Rigidbody>()->SetIsKinematic(true);
             s.Add(&holder, "B");
             s.fixedSide->GetTransform()->SetParent(holder.GetTransform());
         }},
    };
    auto run = [&](const Case& c, bool trigger, bool remember) {
        PhysicsSystem::SetStaySilenceForTesting(remember);
        Scene s;
        const Vector3 inside = TouchingSides(trigger, s.fixedSide, s.mover);
        GameObject* holder = GameObject::Create("Holder");
        s.fixedSide->AddComponent<EnterOnly>();
        s.mover->AddComponent<EnterOnly>();
        const uint64_t skipped = PhysicsSystem::SilentStaysSkippedForTesting();
        Step(4, kStep);
        if (remember) {
            EXPECT_GT(PhysicsSystem::SilentStaysSkippedForTesting(), skipped);
        }
        c.between(s, *holder);
        LeaveAndComeBack(s.mover, inside);
        DestroyImmediate(s.fixedSide);
        DestroyImmediate(s.mover);
        DestroyImmediate(holder);
        Step(1, kStep);
        PhysicsSystem::SetStaySilenceForTesting(true);
        return s.log.lines;
    };
    for (const Case& c : cases) {
        for (bool trigger : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (trigger ? " (trigger)" : " (collision)"));
            const std::vector<std::string> asked = run(c, trigger, false);
            EXPECT_EQ(run(c, trigger, true), asked);
            EXPECT_NE(std::find(asked.begin(), asked.end(), "B:stay"), asked.end());
        }
    }
}
