/*
 * Runs wrong calls into the engine and expects each to end the process with a message that matches
 * a pattern. The cases are plain data, handed together to a shared helper, and their lambdas
 * capture nothing: they reach the engine through Engine::Current(), which the fixture has set up.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "tests/support/DeathCases.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class PlainBase : public Behaviour {};
// Its base is left unregistered in the case that registers it, which is what that case needs.
class PlainDerived : public PlainBase {};
class Unused : public Behaviour {};
class IdleSystem : public EngineSystem {};

class AssertTest : public testing_support::EngineTest {};

TEST_F(AssertTest, WrongCallsAbortWithWhereAndWhy)
{
    // With the checks compiled out there is no abort to wait for, and the calls would run on with
    // arguments they forbid.
    if (!ENGINE_ASSERTS_CHECKED) GTEST_SKIP() << "assertions are compiled out in this build";
    const testing_support::DeathCase cases[] = {
        {"empty Ref through ->",
         [] {
             Ref<GameObject> gone;
             (void)gone->Name();
         },
         "Ref.h:[0-9]+: assertion failed: target: a Ref was dereferenced"},
        {"destroyed Ref through *",
         [] {
             // This handle did have a target, unlike the empty one above, so both ways of being
             // empty are covered.
             GameObject* go = GameObject::Create("gone");
             Ref<GameObject> ref(go);
             Engine::Current()->DestroyImmediate(go);
             (void)(*ref).Name();
         },
         "a Ref was dereferenced after its target was destroyed"},
        {"EndBuild without BeginBuild", [] { Engine::Current()->EndBuild({}); },
         "EndBuild without a matching BeginBuild"},
        {"routine without an owner", [] { Engine::Current()->StartRoutine(nullptr, Routine()); },
         "a routine needs an owning behaviour"},
        {"delayed call without a target", [] { Engine::Current()->ScheduleInvoke(nullptr, "Tick", 0, -1); },
         "a delayed call needs a target behaviour"},
        {"AddSystem without a system", [] { Engine::Current()->AddSystem(std::unique_ptr<IdleSystem>()); },
         "AddSystem needs a system"},
        {"type before its base", [] { Engine::Current()->Types().Register<PlainDerived, PlainBase>("PlainDerived"); },
         "registered before its base type"},
        {"one name, two types",
         [] {
             // The first use of the name is accepted; the abort comes from the second, which
             // brings another C++ type.
             Engine::Current()->Types().Register<Unused, Behaviour>("Unused");
             Engine::Current()->Types().Register<PlainBase, Behaviour>("Unused");
         },
         "registered again for another C\\+\\+ type"},
    };
    testing_support::ExpectDeaths(cases);
}

}  // namespace
