/*
 * Builds small trees of sibling and child nodes, starts or completes one node by hand, and reads
 * the active flags and object names to see where control went. No frame is stepped: a completion
 * starts its follower within the same call, so the results can be read at once. Starting and
 * finishing a node rewrite its object's name, which is why the tests hold on to pointers instead
 * of finding nodes by name.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/levels/MissionNode.h"
#include "tests/game/levels/LevelFixture.h"

namespace level_tests {
namespace {

using Jump = MissionNode::JumpType;

class MissionNodeTest : public LevelFixture {
protected:
    // Creation order under the parent is the sibling order that NEXT, BACK and JUMP count in, so
    // the order of Node calls matters.
    MissionNode* Node(const std::string& name, engine::GameObject* parent = nullptr)
    {
        auto* go = engine::GameObject::Create(name);
        if (parent) go->GetTransform()->SetParent(parent->GetTransform(), false);
        auto* n = go->AddComponent<MissionNode>();
        n->nodeName = name;
        return n;
    }
    static std::string Name(MissionNode* n) { return n->GetGameObject()->Name(); }
};

TEST_F(MissionNodeTest, ParallelParentStartsAllAndACompletingChildCompletesItFirst)
{
    auto* group = engine::GameObject::Create("g");
    MissionNode* parent = Node("p", group);
    parent->isParent = parent->isParallel = true;
    MissionNode* next = Node("next", group);
    MissionNode* a = Node("a", parent->GetGameObject());
    MissionNode* b = Node("b", parent->GetGameObject());
    // The flag sits on the first child, so the parent is completed while b is still running.
    a->isCompleteParent = true;
    parent->MissionStart();
    EXPECT_TRUE(a->isActive && b->isActive);
    EXPECT_EQ(Name(parent), "p--Running...");
    a->MissionComplete();
    // The parent hands over on its level; a's own NEXT then restarts b, which was running anyway.
    EXPECT_EQ(Name(a), "a--Done");
    EXPECT_EQ(Name(parent), "p--Done");
    EXPECT_TRUE(next->isActive);
    EXPECT_TRUE(b->isActive);
}

TEST_F(MissionNodeTest, SerialParentStartsOnlyItsFirstChild)
{
    MissionNode* parent = Node("p");
    parent->isParent = true;
    MissionNode* a = Node("a", parent->GetGameObject());
    MissionNode* b = Node("b", parent->GetGameObject());
    // Only b carries the flag, so completing a merely moves on to b and leaves the parent open.
    b->isCompleteParent = true;
    parent->MissionStart();
    EXPECT_TRUE(a->isActive);
    EXPECT_FALSE(b->isActive);
    a->MissionComplete();
    EXPECT_TRUE(b->isActive);
    b->MissionComplete();  // last child: completes the parent, its own NEXT finds no sibling
    EXPECT_EQ(Name(parent), "p--Done");
    EXPECT_FALSE(a->isActive);
}

TEST_F(MissionNodeTest, JumpTargets)
{
    struct Case {
        Jump type;
        int jumpTo;
        int from;
        int started;  // -1: none
    } cases[] = {
        {Jump::NEXT, 0, 1, 2}, {Jump::NEXT, 0, 2, -1}, {Jump::BACK, 0, 0, -1},  {Jump::BACK, 0, 2, 1},
        {Jump::JUMP, 0, 2, 0}, {Jump::JUMP, 3, 0, -1}, {Jump::JUMP, -1, 1, -1},
    };
    // Nothing wraps around: NEXT from the last node and BACK from the first start no one. JUMP
    // takes an index from 0, so with three nodes both 3 and -1 are out of range and start no one
    // either.
    for (const auto& c : cases) {
        auto* group = engine::GameObject::Create("g");
        MissionNode* nodes[3] = {Node("n0", group), Node("n1", group), Node("n2", group)};
        nodes[c.from]->jumpType = c.type;
        nodes[c.from]->JumpTo = c.jumpTo;
        // The node is completed without having been started, so all three are inactive beforehand
        // and an active one can only be the jump's target.
        nodes[c.from]->MissionComplete();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(nodes[i]->isActive, i == c.started) << int(c.type) << " from " << c.from << " node " << i;
        engine::DestroyImmediate(group);
    }
}

TEST_F(MissionNodeTest, AutoCompleteChainRunsThroughInOneCall)
{
    auto* group = engine::GameObject::Create("g");
    std::vector<MissionNode*> nodes;
    for (int i = 0; i < 5; ++i) {
        nodes.push_back(Node("n" + std::to_string(i), group));
        // The first four finish as soon as they start; the fifth does not and so ends the chain,
        // still running.
        nodes.back()->isAutoComplete = i < 4;
    }
    nodes[0]->MissionStart();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Name(nodes[size_t(i)]), "n" + std::to_string(i) + "--Done");
    EXPECT_EQ(Name(nodes[4]), "n4--Running...");
}

TEST_F(MissionNodeTest, AutoCompletingLoopIsStoppedWithALogLine)
{
    auto* group = engine::GameObject::Create("g");
    MissionNode* a = Node("a", group);
    MissionNode* b = Node("b", group);
    a->isAutoComplete = b->isAutoComplete = true;
    b->jumpType = Jump::BACK;
    a->MissionStart();  // a -> b -> a -> ... within one call
    // The cut is reported once for the whole chain, not once per round, and neither node is left
    // active.
    EXPECT_EQ(Lines("mission chain of"), 1);
    EXPECT_FALSE(a->isActive || b->isActive);
}

}  // namespace
}  // namespace level_tests
