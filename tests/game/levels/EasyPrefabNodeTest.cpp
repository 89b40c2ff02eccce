/*
 * Builds object trees from a flat list of entries with depths, and captures a built tree back into
 * such a list. Entries are in parent-before-child order, and the depth alone says where each one
 * hangs. The tests fill nodeList, call LoadAsset and inspect the transforms below the root. They
 * cover a round trip through GetNowData, a repeated build, and lists whose depths do not form a
 * tree.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/levels/EasyPrefabNode.h"
#include "game/levels/MissionNode.h"
#include "tests/game/levels/LevelFixture.h"

namespace level_tests {
namespace {

// Depth doubles as the x position, so a built node's place shows which entry it came from. The
// name also goes into exData as nodeName, which is what NameOf reads back.
EasyPrefabNodeData Entry(int depth, const std::string& name)
{
    EasyPrefabNodeData e;
    e.name = name;
    e.depth = depth;
    e.prefab.path = "Node/NoUseNode";
    e.position = engine::Vector3(float(depth), 0, 0);
    e.exData = {{"nodeName", "System.String", name}};
    return e;
}

class EasyPrefabNodeTest : public LevelFixture {
protected:
    EasyPrefabNode* Root(std::vector<EasyPrefabNodeData> list)
    {
        auto* root = engine::GameObject::Create("Root")->AddComponent<EasyPrefabNode>();
        root->nodeList = std::move(list);
        return root;
    }
    static std::string NameOf(engine::Transform* t)
    {
        return t->GetGameObject()->GetComponent<MissionNode>()->nodeName;
    }
};

TEST_F(EasyPrefabNodeTest, DepthsZeroOneOneZeroBuildTwoChildrenAndCaptureBack)
{
    // Depths 0, 1, 1, 0 put b and c under a, and d beside a.
    EasyPrefabNode* root = Root({Entry(0, "a"), Entry(1, "b"), Entry(1, "c"), Entry(0, "d")});
    root->LoadAsset();
    engine::Transform* tr = root->GetTransform();
    ASSERT_EQ(tr->ChildCount(), 2);
    ASSERT_EQ(tr->GetChild(0)->ChildCount(), 2);
    EXPECT_EQ(NameOf(tr->GetChild(0)), "a");
    EXPECT_EQ(NameOf(tr->GetChild(0)->GetChild(1)), "c");
    EXPECT_EQ(NameOf(tr->GetChild(1)), "d");
    EXPECT_FLOAT_EQ(tr->GetChild(0)->GetChild(0)->GetLocalPosition().x, 1.0f);

    Step();  // the nodes' init names their objects after their settings
    // Capture takes an entry's name from assetName, so the first entry comes back as n0 while its
    // nodeName setting is still a.
    for (int i = 0; i < 2; ++i)
        tr->GetChild(i)->GetGameObject()->GetComponent<EasyPrefabNode>()->assetName = "n" + std::to_string(i);
    root->GetNowData();
    ASSERT_EQ(root->nodeList.size(), 4u);
    const int depths[] = {0, 1, 1, 0};
    // True for the first node among its siblings: a leads the root's children and b leads a's; c
    // and d follow a sibling.
    const bool firsts[] = {true, true, false, false};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(root->nodeList[i].depth, depths[i]) << i;
        EXPECT_EQ(root->nodeList[i].isFirsrOfChild, firsts[i]) << i;
        EXPECT_TRUE(root->nodeList[i].prefab.IsEmpty());
    }
    EXPECT_EQ(root->nodeList[0].name, "n0");
    EXPECT_EQ(root->nodeList[0].exData.back().value, "a");
}

TEST_F(EasyPrefabNodeTest, RebuildingRemovesTheFirstTree)
{
    EasyPrefabNode* root = Root({Entry(0, "a"), Entry(0, "b")});
    root->LoadAsset();
    root->LoadAsset();
    // The count is taken after a frame, so the old children may be removed late, but two must
    // remain and not four.
    Step();
    EXPECT_EQ(root->GetTransform()->ChildCount(), 2);
}

TEST_F(EasyPrefabNodeTest, BrokenDepthsSkipTheEntryAndItsSubtree)
{
    // Names are list indices. In 0, 2, 3, 0 the entry at index 1 may be at most 1 deep, so it is
    // logged; index 2 falls with it and adds no second error.
    struct Case {
        std::vector<int> depths;
        std::vector<std::string> roots;  // names of the root's children built
        int errors;
    } cases[] = {
        {{0, 2, 3, 0}, {"0", "3"}, 1},     // too deep: it and its child are skipped
        {{-1, 0, 1, 0}, {"1", "3"}, 1},    // negative: skipped; the next depth-0 entry builds
        {{0, 1, 5, 1, 0}, {"0", "4"}, 1},  // deep inside a subtree: the sibling at 1 still builds
        {{1, 0}, {"1"}, 1},                // a first entry that is not 0
    };
    for (const auto& c : cases) {
        std::vector<EasyPrefabNodeData> list;
        for (size_t i = 0; i < c.depths.size(); ++i) list.push_back(Entry(c.depths[i], std::to_string(i)));
        // The error count runs on across the cases, so each one compares against its own starting
        // value.
        const int before = Errors();
        EasyPrefabNode* root = Root(list);
        root->LoadAsset();
        engine::Transform* tr = root->GetTransform();
        ASSERT_EQ(tr->ChildCount(), int(c.roots.size()));
        for (size_t i = 0; i < c.roots.size(); ++i) EXPECT_EQ(NameOf(tr->GetChild(int(i))), c.roots[i]);
        EXPECT_EQ(Errors() - before, c.errors);
        engine::DestroyImmediate(root->GetGameObject());
    }
}

}  // namespace
}  // namespace level_tests
