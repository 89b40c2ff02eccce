/*
 * Checks which systems a frame and a scene unload call, in what order, and how a system is found
 * again by type. The test systems append a line to one shared list for each hook call, and the
 * tests compare the whole list, so an extra, absent or misplaced call fails. The list outlives a
 * test, so it is cleared right before each measured action.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

std::vector<std::string> gCalls;

// Overrides every hook and records each call as "<name>.<hook>".
class AllHooks : public EngineSystem {
public:
    explicit AllHooks(std::string name) : name_(std::move(name)) {}
    void OnFixedStep(float) override { Rec("fixed"); }
    void OnUpdate() override { Rec("update"); }
    void OnLateUpdate() override { Rec("late"); }
    void OnRender() override { Rec("render"); }
    void OnEndOfFrame() override { Rec("end"); }
    void OnComponentDestroyed(Component*) override { Rec("destroyed"); }
    void OnSceneUnloading(int) override { Rec("unloading"); }

private:
    void Rec(const char* hook) { gCalls.push_back(name_ + "." + hook); }
    std::string name_;
};

class UpdateOnly : public EngineSystem {
public:
    void OnUpdate() override { gCalls.push_back("updateOnly.update"); }
};

// Its hooks are reached only through the base type it is added as.
class Quiet : public EngineSystem {};
// Added through a pointer to Quiet, it shows that hooks are judged by the object's real type while
// lookups go by the type it was added as.
class Loud : public Quiet {
public:
    void OnRender() override { gCalls.push_back("loud.render"); }
    void OnComponentDestroyed(Component*) override { gCalls.push_back("loud.destroyed"); }
};

// A frame calls each system's hooks in installation order, skipping the hooks a system's type
// leaves to the base, and only those: a system added as a base type keeps all of its own.
TEST(EngineSystemTest, FramesCallTheHooksEachSystemOverrides)
{
    Engine engine;
    engine.AddSystem(std::make_unique<AllHooks>("a"));
    engine.AddSystem(std::make_unique<UpdateOnly>());
    engine.AddSystem(std::unique_ptr<Quiet>(std::make_unique<Loud>()));
    engine.AddSystem(std::make_unique<AllHooks>("b"));
    const int scene = engine.CreateScene("extra", -1);
    // The unload needs something to destroy: the object's transform is its only component, so each
    // listening system hears of one destruction.
    GameObject* go = engine.NewObject("thing", nullptr, scene);
    gCalls.clear();
    // A frame of exactly one fixed step gives each OnFixedStep a single call. Hooks run phase by
    // phase, so every system's update comes before the first late update.
    engine.Step(engine.GetTimeState().fixedDeltaTime);
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"a.fixed", "b.fixed", "a.update", "updateOnly.update", "b.update", "a.late",
                                        "b.late", "a.render", "loud.render", "b.render", "a.end", "b.end"}));
    gCalls.clear();
    engine.UnloadScene(scene);
    // Systems hear of the unload while the scene's objects still exist, and of the destroyed
    // component afterwards.
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"a.unloading", "b.unloading", "a.destroyed", "loud.destroyed", "b.destroyed"}));
    (void)go;
}

TEST(EngineSystemTest, LookupsFindTheLatestSystemOfATypeAndNothingForOthers)
{
    Engine engine;
    EXPECT_EQ(engine.GetSystem<UpdateOnly>(), nullptr);
    auto* first = engine.AddSystem(std::make_unique<UpdateOnly>());
    auto* quiet = engine.AddSystem(std::unique_ptr<Quiet>(std::make_unique<Loud>()));
    EXPECT_EQ(engine.GetSystem<UpdateOnly>(), first);
    EXPECT_EQ(engine.GetSystem<Quiet>(), quiet);
    EXPECT_EQ(engine.GetSystem<Loud>(), nullptr) << "found by the type it was added as";
    auto* second = engine.AddSystem(std::make_unique<UpdateOnly>());
    // The later system hides the earlier one from lookups but does not replace it, as the frame
    // below shows.
    EXPECT_EQ(engine.GetSystem<UpdateOnly>(), second);
    gCalls.clear();
    engine.Step(0);
    // Loud was installed between the two others, yet comes last because rendering follows the
    // whole update phase.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"updateOnly.update", "updateOnly.update", "loud.render"}))
        << "both still run";
}

}  // namespace
