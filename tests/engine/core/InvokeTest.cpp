/*
 * Checks calls made by method name: delayed, repeated and cancelled ones, then direct calls and
 * field access through the type registry. The fixture registers a counter type, whose Reflect
 * names what can be reached by text, and puts one on an object. Delayed calls run only while the
 * test steps frames, so the counter is read before and after each step.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class Counter : public Behaviour {
public:
    int ticks = 0;
    int withValue = 0;
    void Tick() { ++ticks; }
    void Add(int v) { withValue += v; }
    void ScheduleNow() { Invoke("Tick", 0); }
    // Names are matched against this list: a method left out of it can't be called by name, and
    // withValue can only be read directly here.
    static void Reflect(TypeBuilder<Counter>& t)
    {
        t.Field("ticks", &Counter::ticks).Method("Tick", &Counter::Tick).Method("Add", &Counter::Add);
    }
};

class InvokeTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Eng().Types().Register<Counter, Behaviour>("Counter");
        c = GameObject::Create("c")->AddComponent<Counter>();
    }
    // The engine owns the component; the pointer must not be followed once a frame has run after
    // its object's Destroy.
    Counter* c = nullptr;
};

TEST_F(InvokeTest, ZeroDelayNeverRunsInsideTheCall)
{
    c->Invoke("Tick", 0);
    EXPECT_EQ(c->ticks, 0);
    EXPECT_TRUE(c->IsInvoking("Tick"));
    Step();
    EXPECT_EQ(c->ticks, 1);
    // A negative delay acts like zero: the call waits for the next frame.
    c->Invoke("Tick", -1);
    EXPECT_EQ(c->ticks, 1);
    Step();
    EXPECT_EQ(c->ticks, 2);
    EXPECT_FALSE(c->IsInvoking());
}

TEST_F(InvokeTest, DelaysRunOnScaledTimeAndStandStillAtScaleZero)
{
    c->Invoke("Tick", 0.5f);
    Step(20, 0.02);  // 0.4 s
    EXPECT_EQ(c->ticks, 0);
    Time::SetTimeScale(0);
    Step(100, 0.02);
    EXPECT_EQ(c->ticks, 0) << "a frozen clock holds delayed calls";
    Time::SetTimeScale(1);
    // Six more steps bring the scaled time to 0.4 + 0.12 = 0.52 s, past the delay of 0.5; the 2 s
    // spent at scale zero count for nothing.
    Step(6, 0.02);
    EXPECT_EQ(c->ticks, 1);
}

TEST_F(InvokeTest, RepeatingCancelAndTargetGone)
{
    c->InvokeRepeating("Tick", 0.1f, 0.1f);
    Step(31, 0.01);  // 0.31 s: fires at 0.1, 0.2, 0.3
    EXPECT_EQ(c->ticks, 3);
    c->CancelInvoke("Tick");
    EXPECT_FALSE(c->IsInvoking("Tick"));
    Step(50, 0.01);
    EXPECT_EQ(c->ticks, 3);

    c->InvokeRepeating("Tick", 0, 0.1f);
    Ref<Counter> ref(c);
    Destroy(c->GetGameObject());
    Step(30, 0.01);  // nothing may reach the destroyed component
    EXPECT_FALSE(ref);
}

TEST_F(InvokeTest, UnknownMethodLogsAnErrorNamingIt)
{
    c->Invoke("Nope", 0);
    Step();
    EXPECT_TRUE(log.Contains("Counter.Nope couldn't be called", LogLevel::Error));
}

TEST_F(InvokeTest, FieldsAndMethodsByName)
{
    EXPECT_EQ(TypeRegistry::Call(c, "Tick"), CallStatus::Called);
    Value five(5);
    EXPECT_EQ(TypeRegistry::Call(c, "Add", &five), CallStatus::Called);
    Value text("x");
    EXPECT_EQ(TypeRegistry::Call(c, "Add", &text), CallStatus::WrongArgument);
    EXPECT_EQ(TypeRegistry::Call(c, "Missing"), CallStatus::NoSuchMethod);
    EXPECT_EQ(c->withValue, 5);
    // The one tick comes from the direct call at the top of this test.
    EXPECT_EQ(TypeRegistry::GetField(c, "ticks").AsInt(), 1);
    EXPECT_EQ(TypeRegistry::SetField(c, "ticks", Value(7)), CallStatus::Called);
    EXPECT_EQ(c->ticks, 7);
    EXPECT_EQ(Eng().Types().Find("Counter")->FindField("ticks")->typeName, "int");
    // Blanks around the number are ignored, and reading it back gives the plain form.
    EXPECT_EQ(TypeRegistry::SetFieldText(c, "ticks", " 12 "), CallStatus::Called);
    EXPECT_EQ(TypeRegistry::GetFieldText(c, "ticks"), "12");
    EXPECT_EQ(TypeRegistry::SetFieldText(c, "ticks", "twelve"), CallStatus::WrongArgument);
    // Text that is no number is refused and leaves the field as it was.
    EXPECT_EQ(c->ticks, 12);
    EXPECT_EQ(TypeRegistry::ParseText("Vector3", "(1, 2.5, -3)"), Value(Vector3(1, 2.5f, -3)));
    EXPECT_EQ(TypeRegistry::ParseText("Color", "RGBA(1, 0, 0, 1)"), Value(Color(1, 0, 0, 1)));
    EXPECT_EQ(TypeRegistry::ParseText("bool", "True"), Value(true));
    Destroy(c->GetGameObject());
    // Destruction waits for the end of the frame, so the pointer can still be passed, but the
    // component already counts as gone.
    EXPECT_EQ(TypeRegistry::Call(c, "Tick"), CallStatus::TargetGone);
}

}  // namespace
