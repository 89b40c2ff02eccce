/*
 * Checks the tools that rearrange a scene: UI anchors, stored object paths, template lists, copied
 * placements, material swaps and objects that replace themselves. The tests build a small
 * hierarchy with Make or Rect, fill the tool's public fields, run its operation and compare the
 * hierarchy afterwards. Several operations go through TypeRegistry::Call, which also checks that
 * they are registered under that name. Failures are expected as logged errors with the data left
 * in place, so many checks read the fixture's log.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/tools/GameObjectSelector.h"
#include "game/tools/GetColorTool.h"
#include "game/tools/MaterialReplace.h"
#include "game/tools/RectTransformInfoViewer.h"
#include "game/tools/Replace.h"
#include "game/tools/SceneObjectPrefabList.h"
#include "game/tools/SceneObjectPrefabReplace.h"
#include "game/tools/SearchLocalTransform.h"
#include "game/tools/SelectorRendererCondition.h"
#include "game/tools/TransformInfo.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Ref;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

class LayoutToolsTest : public testing_support::EngineTest {
protected:
    GameObject* Make(const std::string& name, Transform* parent = nullptr)
    {
        GameObject* go = GameObject::Create(name);
        if (parent) go->GetTransform()->SetParent(parent, false);
        return go;
    }
    // Builds a UI element with a centred pivot. The size is added to the span between the anchors:
    // with anchors from 0 to 1 a size of {0, 0} fills the parent, while with equal anchors it is
    // the element's own size.
    RectTransform* Rect(const std::string& name, RectTransform* parent, Vector2 min, Vector2 max, Vector2 pos,
                        Vector2 size)
    {
        GameObject* go = GameObject::CreateWithTransform(name, "RectTransform");
        auto* rt = static_cast<RectTransform*>(go->GetTransform());
        if (parent) rt->SetParent(parent, false);
        rt->SetAnchorMin(min);
        rt->SetAnchorMax(max);
        rt->SetPivot({0.5f, 0.5f});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return rt;
    }
};

TEST_F(LayoutToolsTest, AnchorsCollapseOntoThePivotKeepingPlaceAndSize)
{
    RectTransform* parent = Rect("Parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    struct Case {
        Vector2 min, max, pos, size;
        Vector2 expected;
    };
    // The parent is 200 by 100. Stretched and moved by 50, the pivot lies at 100 + 50 = 150, and
    // 150 / 200 is 0.75. Anchored in the corner at (20, 30), it lies at 20 / 200 = 0.1 and 30 /
    // 100 = 0.3.
    const Case cases[] = {
        {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}},
        {{0, 0}, {1, 1}, {50, 0}, {0, 0}, {0.75f, 0.5f}},
        {{0, 0}, {0, 0}, {20, 30}, {10, 10}, {0.1f, 0.3f}},
    };
    for (const Case& c : cases) {
        RectTransform* rt = Rect("E", parent, c.min, c.max, c.pos, c.size);
        Vector2 got = RectTransformInfoViewer::CaculateInParentAnchor(rt);
        EXPECT_NEAR(got.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(got.y, c.expected.y, 1e-5f);
        engine::DestroyImmediate(rt->GetGameObject());
    }
    EXPECT_EQ(RectTransformInfoViewer::CaculateAnchorPosition(10, 0, 0, 1, 0.5f), 0.5f);
    EXPECT_EQ(RectTransformInfoViewer::CaculateInParentAnchor(parent), Vector2(0.5f, 0.5f));  // no rect parent

    // The viewer reads the layout each frame; the axis operations touch only their axis.
    RectTransform* rt = Rect("Element", parent, {0, 0}, {1, 1}, {50, -10}, {-100, -40});
    auto* viewer = rt->GetGameObject()->AddComponent<RectTransformInfoViewer>();
    viewer->Reset();
    Step();
    // Taken as a copy, so the expected values below stay the same whatever the operations do to
    // the viewer's own record.
    const Vector2 anchor = viewer->valueInfo.inParentAnchor;
    EXPECT_NEAR(anchor.x, 0.75f, 1e-5f);
    EXPECT_NEAR(anchor.y, 0.4f, 1e-5f);
    const engine::Rect before = rt->GetRect();
    const Vector2 worldBefore = rt->ScreenCenter();
    EXPECT_EQ(engine::TypeRegistry::Call(viewer, "SetVerticalToParentAnchor"), engine::CallStatus::Called);
    // The vertical operation brings both y anchors to 0.4 and the y offset from -10 to 0; the x
    // anchors stay at 0 and 1 and the x offset at 50.
    EXPECT_EQ(rt->GetAnchorMin(), Vector2(0, anchor.y));
    EXPECT_EQ(rt->GetAnchorMax(), Vector2(1, anchor.y));
    EXPECT_EQ(rt->GetAnchoredPosition(), Vector2(50, 0));
    viewer->SetHorizontalToParentAnchor();
    EXPECT_EQ(rt->GetAnchorMin(), anchor);
    EXPECT_EQ(rt->GetAnchorMax(), anchor);
    // With both anchors on one point the parent's span no longer adds to the size, so the size
    // delta has to go from (-100, -40) to (100, 60) for the element to look the same.
    EXPECT_NEAR(rt->GetRect().width, before.width, 1e-4f);
    EXPECT_NEAR(rt->GetRect().height, before.height, 1e-4f);
    EXPECT_NEAR(rt->ScreenCenter().x, worldBefore.x, 1e-3f);
    EXPECT_NEAR(rt->ScreenCenter().y, worldBefore.y, 1e-3f);

    // A null target is refused with one logged error for each call, and the test goes on.
    RectTransformInfoViewer::SetToParentAnchorBothAxis(nullptr, {0, 0});
    RectTransformInfoViewer::SetToParentAnchorByAxis(nullptr, {0, 0}, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("SetToParentAnchorByAxis Null targetRect value", engine::LogLevel::Error));
}

TEST_F(LayoutToolsTest, SearchLocalRefindsObjectsByRewrittenPaths)
{
    GameObject* tool = Make("Tool");
    auto* search = tool->AddComponent<SearchLocalTransform>();
    GameObject* oldRoot = Make("Old", tool->GetTransform());
    GameObject* oldDoor = Make("Door", oldRoot->GetTransform());
    GameObject* newRoot = Make("New", tool->GetTransform());
    GameObject* newDoor = Make("Door", newRoot->GetTransform());
    GameObject* outside = Make("Outside");

    // A path is relative to the tool's object. The outside object and the empty reference both
    // give an empty string instead of being left out, so the two lists keep matching by index.
    search->targetList = {Ref<Transform>(oldDoor->GetTransform()), Ref<Transform>(outside->GetTransform()),
                          Ref<Transform>()};
    EXPECT_EQ(engine::TypeRegistry::Call(search, "FreshPathList"), engine::CallStatus::Called);
    EXPECT_EQ(search->childPathList, std::vector<std::string>({"Old/Door", "", ""}));

    // An entry from elsewhere (a copy of the old layout) is found by its rewritten path.
    GameObject* copyRoot = Make("Copy");
    GameObject* copyDoor = Make("Door", Make("Old", copyRoot->GetTransform())->GetTransform());
    copyDoor->GetTransform()->SetLocalPosition({3, 0, 0});
    copyDoor->SetActive(false);
    search->targetList = {Ref<Transform>(copyDoor->GetTransform()), Ref<Transform>(oldDoor->GetTransform()),
                          Ref<Transform>(outside->GetTransform())};
    // The three entries cover a path that needs rewriting, a target already in the right place and
    // a path that leads nowhere.
    search->childPathList = {"Old/Door", "Old/Door", "Missing"};
    // The lists are paired by index. "Old" becomes "New", which turns "Old/Door" into "New/Door";
    // the second old string has no partner and must do no harm.
    search->oldStrings = {"Old", ""};
    search->newStrings = {"New"};
    // With this flag on, the found object also takes over the active state of the one it replaces,
    // so the new door ends up switched off.
    search->trackActiveValue = true;
    search->SearchLocal();
    EXPECT_EQ(search->targetList[0].Get(), newDoor->GetTransform());
    EXPECT_EQ(search->childPathList[0], "New/Door");
    EXPECT_EQ(newDoor->GetTransform()->GetLocalPosition(), Vector3(3, 0, 0));
    EXPECT_FALSE(newDoor->ActiveSelf());
    EXPECT_EQ(search->targetList[1].Get(), oldDoor->GetTransform());  // already under the tool: skipped
    EXPECT_EQ(search->childPathList[1], "Old/Door");
    // When nothing is found the old reference is kept, so a failed search does not lose the entry.
    EXPECT_EQ(search->targetList[2].Get(), outside->GetTransform());
    EXPECT_TRUE(log.Contains("Tool Can not find Missing", engine::LogLevel::Error));

    // Keeping positions leaves the found object's placement alone.
    newDoor->GetTransform()->SetLocalPosition({0, 0, 0});
    search->targetList = {Ref<Transform>(copyDoor->GetTransform())};
    search->childPathList = {"Old/Door"};
    search->SearchLocalAndKeepPosition();
    EXPECT_EQ(search->targetList[0].Get(), newDoor->GetTransform());
    EXPECT_EQ(newDoor->GetTransform()->GetLocalPosition(), Vector3(0, 0, 0));

    // Two paths for one target break the pairing by index, which has to be reported as an error.
    search->childPathList.push_back("extra");
    search->SearchLocal();
    EXPECT_TRUE(log.Contains("Error Path List Count", engine::LogLevel::Error));
}

TEST_F(LayoutToolsTest, TemplateListSortsAndFindsTheLastOfAName)
{
    GameObject* go = Make("Prefabs");
    auto* list = go->AddComponent<SceneObjectPrefabList>();
    // A template's name is the part of its path after the last slash, so "B/Tree" and "C/Tree"
    // share the name "Tree".
    list->prefabs = {{"B/Tree"}, {""}, {"A/Rock"}, {"C/Tree"}, {"Bush"}};
    EXPECT_EQ(list->GetPrefab("Tree")->path, "C/Tree");
    // The lookup is case-sensitive, and a miss gives null.
    EXPECT_EQ(list->GetPrefab("tree"), nullptr);
    EXPECT_EQ(engine::TypeRegistry::Call(list, "SortPrefabList"), engine::CallStatus::Called);
    // Sorting drops the entry with the empty path, so five become four. The order goes by name,
    // not by path: "Bush" comes before "A/Rock", and the two trees end up next to each other at 2
    // and 3, where the clash is reported.
    ASSERT_EQ(list->prefabs.size(), 4u);
    EXPECT_EQ(list->prefabs[0].path, "Bush");
    EXPECT_EQ(list->prefabs[1].path, "A/Rock");
    EXPECT_TRUE(log.Contains("PrefabsError name Conflict with element index 2 and 3", engine::LogLevel::Error));
}

TEST_F(LayoutToolsTest, PlacementCopyMaterialSwapColourTextAndSavedPlacement)
{
    GameObject* parent = Make("Parent");
    Make("First", parent->GetTransform());
    GameObject* source = Make("Source", parent->GetTransform());
    source->GetTransform()->SetLocalPosition({1, 2, 3});
    source->GetTransform()->SetLocalRotation(engine::Quaternion::Euler(0, 90, 0));
    source->GetTransform()->SetLocalScale({2, 2, 2});
    // Both flags are passed the same value: false copies name and scale from the source, true
    // leaves the target its own.
    for (bool ignoreScale : {false, true}) {
        GameObject* target = Make("FromTemplate");
        target->GetTransform()->SetLocalScale({5, 5, 5});
        SceneObjectPrefabReplace::CopyTransformInfo(source, target, ignoreScale, ignoreScale);
        EXPECT_EQ(target->GetName(), ignoreScale ? "FromTemplate" : "Source");
        EXPECT_EQ(target->GetTransform()->GetParent(), parent->GetTransform());
        // The target takes over the source's index 1, after "First". Destroying it at the end of
        // the round lets the source move back to 1 for the next one.
        EXPECT_EQ(target->GetTransform()->GetSiblingIndex(), 1);
        EXPECT_EQ(target->GetTransform()->GetLocalPosition(), Vector3(1, 2, 3));
        EXPECT_EQ(target->GetTransform()->GetLocalScale(), ignoreScale ? Vector3(5, 5, 5) : Vector3(2, 2, 2));
        engine::DestroyImmediate(target);
    }

    // Replacements chain: with old A, B and new B, C, an A ends as C; a missing counterpart is skipped.
    GameObject* tool = Make("Tool");
    auto* replace = tool->AddComponent<MaterialReplace>();
    // Reset is what gives the object its selector and sets the type to look for, so it has to run
    // before the selector is fetched.
    replace->Reset();
    ASSERT_TRUE(replace->selector);
    auto* selector = tool->GetComponent<GameObjectSelector>();
    ASSERT_TRUE(selector);
    EXPECT_EQ(selector->targetTypeName, "Renderer");
    auto a = std::make_shared<engine::Material>("A");
    auto b = std::make_shared<engine::Material>("B");
    auto c = std::make_shared<engine::Material>("C");
    auto d = std::make_shared<engine::Material>("D");
    auto* r = Make("Wall", tool->GetTransform())->AddComponent<engine::MeshRenderer>();
    r->SetSharedMaterials({a, b, d});
    // Traced by pair: A to B turns {A, B, D} into {B, B, D}, then B to C turns that into {C, C,
    // D}. D is third in the old list, where the new list has no entry, and stays.
    replace->oldMaterials = {a, b, d};
    replace->newMaterials = {b, c};
    // The wall was added after Reset, so the selector has to search again before Replace can reach
    // its renderer.
    selector->SearchType();
    EXPECT_EQ(engine::TypeRegistry::Call(replace, "Replace"), engine::CallStatus::Called);
    EXPECT_EQ(r->GetSharedMaterials(), (std::vector<std::shared_ptr<engine::Material>>{c, c, d}));

    auto* colour = tool->AddComponent<GetColorTool>();
    colour->nowColor = engine::Color(1, 0.5f, 0, 1);
    EXPECT_EQ(engine::TypeRegistry::Call(colour, "SaveColor"), engine::CallStatus::Called);
    colour->nowColor = engine::Color(0.999f, 0, 0.2f, 0);
    colour->AddColor();
    // Channels are cut to whole numbers, not rounded: 0.5 * 255 = 127.5 gives 127 and 0.999 * 255
    // = 254.7 gives 254. AddColor appends to what SaveColor wrote, and every entry ends with a
    // space.
    EXPECT_EQ(colour->colors, "255,127,0,255 254,0,51,0 ");

    TransformInfo info;
    source->GetTransform()->SetPosition({4, 5, 6});
    info.SaveInfo(source->GetTransform());
    GameObject* other = Make("Other");
    info.LoadInfo(other->GetTransform());
    EXPECT_EQ(other->GetTransform()->GetPosition(), Vector3(4, 5, 6));
    EXPECT_NEAR(other->GetTransform()->GetEulerAngles().y, 90.0f, 1e-3f);
    // Passing no transform must simply return.
    info.LoadInfo(nullptr);
}

TEST_F(LayoutToolsTest, ReplaceSwapsItselfForTheTemplate)
{
    GameObject* parent = Make("Parent");
    GameObject* holder = GameObject::Create("Holder");
    // Kept inactive until the template is set, because the component starts its work on
    // activation.
    holder->SetActive(false);
    holder->GetTransform()->SetParent(parent->GetTransform(), false);
    holder->GetTransform()->SetPosition({7, 0, 1});
    holder->AddComponent<Replace>()->replaceObj = {"Test/Box"};
    // A Ref turns empty when its object is destroyed, so it can be tested afterwards where a raw
    // pointer would dangle.
    engine::Ref<GameObject> held(holder);
    holder->SetActive(true);
    EXPECT_TRUE(log.Contains("xdcfds"));
    // The log line appears on activation, but the swap is checked after a frame has run.
    Step();
    EXPECT_FALSE(held) << "the holder is gone once the template took its place";
    EXPECT_EQ(GameObject::Find("Holder"), nullptr);
    // The new object is named after the last part of "Test/Box" and hangs under the holder's
    // parent, at the holder's place.
    Transform* box = parent->GetTransform()->Find("Box");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->GetPosition(), Vector3(7, 0, 1));

    // Without a template the object stays where it is.
    GameObject* lone = GameObject::Create("Lone");
    lone->SetActive(false);
    lone->AddComponent<Replace>();
    lone->SetActive(true);
    Step();
    EXPECT_TRUE(GameObject::Find("Lone"));
    EXPECT_TRUE(log.Contains("Replace: no template", engine::LogLevel::Error));
}

}  // namespace
