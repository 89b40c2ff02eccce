/*
 * Tests an object search and the conditions that narrow its results. GameObjectSelector walks its
 * roots and fills results with components of the requested type; a SelectorCondition linked to it
 * then removes the entries that fail its rule. Culling works on the shared results list, so a new
 * search is needed before an independent condition can be judged. The references in that list can
 * outlive their objects, and several tests destroy objects on purpose to check this. The static
 * helpers for names, filters, bounds and hierarchy are tested apart from any search.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/tools/GameObjectSelector.h"
#include "game/tools/SelectorComponentCondition.h"
#include "game/tools/SelectorImageCondition.h"
#include "game/tools/SelectorMeshFilterCondition.h"
#include "game/tools/SelectorNameCondition.h"
#include "game/tools/SelectorRendererCondition.h"
#include "game/tools/SelectorTagAndLayerCondition.h"
#include "game/tools/SelectorTextCondition.h"
#include "game/tools/SelectorTransformCondition.h"
#include "tests/support/EngineFixture.h"

using engine::Component;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;

namespace {

// Offers short ways to build a hierarchy and to read a result list as names, so expectations can
// be written as plain text in search order.
class GameObjectSelectorTest : public testing_support::EngineTest {
protected:
    GameObject* Make(const std::string& name, Transform* parent = nullptr, const std::string& tag = "Untagged",
                     int layer = 0, Vector3 position = {})
    {
        GameObject* go = GameObject::Create(name);
        go->SetTag(tag);
        go->SetLayer(layer);
        // The parent is set before the local position, and without keeping the world placement, so
        // the given position is relative to the parent.
        if (parent) go->GetTransform()->SetParent(parent, false);
        go->GetTransform()->SetLocalPosition(position);
        return go;
    }

    static std::vector<std::string> Names(const std::vector<Ref<Component>>& list)
    {
        std::vector<std::string> out;
        for (const Ref<Component>& c : list) out.push_back(c ? c->GetGameObject()->GetName() : "<none>");
        return out;
    }
};

TEST_F(GameObjectSelectorTest, SearchCollectsDepthFirstAndSkipsMissingRoots)
{
    GameObject* tool = Make("Tool");
    auto* selector = tool->AddComponent<GameObjectSelector>();
    GameObject* a = Make("A");
    GameObject* a1 = Make("A1", a->GetTransform());
    Make("A11", a1->GetTransform());
    GameObject* a2 = Make("A2", a->GetTransform());
    // A2 is switched off to tell the two includeInactive settings apart; it keeps its place below
    // A.
    a2->SetActive(false);
    GameObject* gone = Make("Gone");
    GameObject* b = Make("B");
    // A11 gets no collider, so it should turn up in the Transform search and be absent from the
    // collider ones.
    for (GameObject* go : {a, a1, a2, b}) go->AddComponent<engine::BoxCollider>();

    // Reset points the selector at its own object, a starting value that the next lines replace.
    selector->Reset();
    EXPECT_EQ(selector->roots.size(), 1u);
    EXPECT_EQ(selector->roots[0].Get(), tool->GetTransform());
    selector->roots = {Ref<Transform>(a->GetTransform()), Ref<Transform>(gone->GetTransform()),
                       Ref<Transform>(b->GetTransform())};
    // Destroyed after being put in the list, so the root at index 1 becomes an empty reference
    // while its slot remains. The search has to report that index and still go on to B at index 2.
    engine::DestroyImmediate(gone);

    struct Case {
        std::string type;
        bool inactive;
        std::vector<std::string> expected;
    };
    // A parent comes before its children and a child's subtree before the next sibling, hence A,
    // A1, A11, A2. Asking for Collider also finds BoxCollider, as a base type matches its derived
    // types; with inactive objects excluded, A2 drops out. An empty type name finds nothing, yet
    // the roots are still checked.
    const Case cases[] = {
        {"Transform", true, {"A", "A1", "A11", "A2", "B"}},
        {"BoxCollider", true, {"A", "A1", "A2", "B"}},
        {"Collider", false, {"A", "A1", "B"}},
        {"", true, {}},
    };
    for (const Case& c : cases) {
        // Without this, the error of an earlier case would satisfy the check at the end of the
        // loop.
        log.Clear();
        selector->targetTypeName = c.type;
        selector->includeInactive = c.inactive;
        EXPECT_EQ(engine::TypeRegistry::Call(selector, "SearchType"), engine::CallStatus::Called);
        EXPECT_EQ(Names(selector->results), c.expected) << c.type;
        EXPECT_TRUE(log.Contains("Null Root Item Elemnt At Index1", engine::LogLevel::Error));
    }
}

TEST_F(GameObjectSelectorTest, ConditionsCullTheSelection)
{
    GameObject* tool = Make("Tool");
    auto* selector = tool->AddComponent<GameObjectSelector>();
    GameObject* root = Make("Root");
    selector->roots = {Ref<Transform>(root->GetTransform())};
    // The tree is Root with OldRow, wall_b and Door below it, and Wall_A below OldRow. Searching
    // for Transform thus gives Root, OldRow, Wall_A, wall_b, Door, the order in which the expected
    // lists are written.
    GameObject* oldRow = Make("OldRow", root->GetTransform());
    // Tags, layers and positions are chosen so that each filter splits the objects: Wall_A is on
    // layer 4, Door on layer 9 and the rest on layer 0. The letter case differs between Wall_A and
    // wall_b to show whether a word match respects it.
    GameObject* wallA = Make("Wall_A", oldRow->GetTransform(), "AirWall", 4, {1, 0, 5});
    GameObject* wallB = Make("wall_b", root->GetTransform(), "Untagged", 0, {2, 3, 5});
    GameObject* door = Make("Door", root->GetTransform(), "Finish", 9, {0, 0, -1});
    // Gives Wall_A a z scale of 2, which no other object has, for the scale case.
    wallA->GetTransform()->SetLocalScale({1, 1, 2});
    wallA->AddComponent<engine::BoxCollider>();
    door->AddComponent<engine::BoxCollider>();

    // Meshes: A and B have two sub-meshes, C one.
    auto twoParts = engine::Mesh::CreatePrimitive(engine::PrimitiveType::Cube);
    twoParts->SetSubMeshCount(2);
    twoParts->name = "BrickWall";
    auto onePart = engine::Mesh::CreatePrimitive(engine::PrimitiveType::Cube);
    onePart->name = "DoorMesh";
    // Root and OldRow get neither mesh nor renderer, so they are absent from the cases of those
    // conditions, which collect their own component type.
    wallA->AddComponent<engine::MeshFilter>()->SetSharedMesh(twoParts);
    wallB->AddComponent<engine::MeshFilter>()->SetSharedMesh(twoParts);
    door->AddComponent<engine::MeshFilter>()->SetSharedMesh(onePart);

    auto brick = std::make_shared<engine::Material>("Standard");
    auto glass = std::make_shared<engine::Material>("Transparent");
    auto tex = engine::Texture2D::Create(2, 2);
    brick->SetTexture("_MainTex", tex);
    wallA->AddComponent<engine::MeshRenderer>()->SetSharedMaterials({brick});
    // This is the one object with two materials, and it shares one with each of the others.
    // Expecting glass therefore keeps wall_b and Door, while requiring several materials keeps
    // wall_b alone.
    wallB->AddComponent<engine::MeshRenderer>()->SetSharedMaterials({brick, glass});
    door->AddComponent<engine::MeshRenderer>()->SetSharedMaterials({glass});

    auto sprite = engine::Sprite::Create(tex, engine::Rect(0, 0, 2, 2), {0.5f, 0.5f});
    wallA->AddComponent<engine::Image>()->SetSprite(sprite);
    // An image without a sprite: it passes a filter that excludes the sprite and fails one that
    // expects it.
    wallB->AddComponent<engine::Image>();
    wallA->AddComponent<engine::Text>()->fontStyle = engine::FontStyle::Bold;
    wallB->AddComponent<engine::Text>();

    // Each case adds a fresh condition, which the editor's reset links to the selector (and, for the
    // conditions that name one, sets the type collected), then configures it.
    auto add = [&]<class T>(std::function<void(T*)> set) {
        // Returns a factory instead of a condition, so each component is created when its case
        // runs rather than while the table is built. The setter is captured by value because the
        // parameter is gone by the time the factory is called. The type has to be given explicitly
        // through operator(), as it cannot be deduced from a lambda passed for a std::function.
        return [tool, set]() -> SelectorCondition* {
            T* c = tool->AddComponent<T>();
            // Reset comes before the setter, so the values of the case are applied on top of the
            // defaults.
            c->Reset();
            set(c);
            return c;
        };
    };
    using Comp = SelectorComponentCondition;
    using Name = SelectorNameCondition;
    using Tag = SelectorTagAndLayerCondition;
    using MeshC = SelectorMeshFilterCondition;
    using Rend = SelectorRendererCondition;
    using Img = SelectorImageCondition;
    using Txt = SelectorTextCondition;
    using Tr = SelectorTransformCondition;
    // The flag picks the comparison with the value: 0 keeps equal ones, 1 greater ones and -1
    // smaller ones. For example, tr(0, -1) on the z position keeps Door at -1 and drops Wall_A and
    // wall_b at 5.
    auto tr = [&](float value, int flag) {
        return add.operator()<Tr>([value, flag](Tr* c) { c->targetValue = value, c->flag = flag; });
    };
    struct Case {
        const char* label;
        std::function<SelectorCondition*()> make;
        std::vector<std::string> expected;
        // Rows that leave this out run the general cull; the transform rows name the axis they
        // compare.
        const char* method = "Cull Result";
    };
    // An object without a parent passes the parent filter, so Root stays; Wall_A stays because
    // "oldrow" matches OldRow regardless of case, and OldRow itself goes because its parent is
    // Root. Layers are bit masks: 1 << 0 excludes the three objects on layer 0, and (1 << 4) | (1
    // << 9) keeps the two on layers 4 and 9. Asking for single and multiple sub-meshes together
    // cancels the count filter. Mesh words respect case, so "brick" does not exclude BrickWall. A
    // flag outside -1 to 1 matches nothing.
    const std::vector<Case> cases = {
        {"has a collider", add.operator()<Comp>([](Comp* c) { c->expectComponent = true; }), {"Wall_A", "Door"}},
        {"has no collider",
         add.operator()<Comp>([](Comp* c) { c->expectComponent = false; }),
         {"Root", "OldRow", "wall_b"}},
        {"parent words", add.operator()<Name>([](Name* c) { c->parentKeyWords = {"oldrow"}; }), {"Root", "Wall_A"}},
        {"except words, empty skipped",
         add.operator()<Name>([](Name* c) {
             // Object names are compared without regard to case, so WALL removes both Wall_A and
             // wall_b. The empty word has to be skipped, because it is contained in any name and
             // would remove everything.
             c->selfExceptWords = {"WALL", ""};
         }),
         {"Root", "OldRow", "Door"}},
        {"expect words",
         add.operator()<Name>([](Name* c) {
             // One matching word is enough to be kept; no name here contains both.
             c->selfExpectWords = {"wall", "door"};
         }),
         {"Wall_A", "wall_b", "Door"}},
        {"except tags",
         add.operator()<Tag>([](Tag* c) {
             // Tags match by part, so Wall excludes the tag AirWall. Again the empty entry must
             // not count as a match.
             c->exceptTags = {"Wall", ""};
         }),
         {"Root", "OldRow", "wall_b", "Door"}},
        {"expect tags",
         add.operator()<Tag>([](Tag* c) {
             // Fin is found in Finish and Air in AirWall, while Untagged contains neither.
             c->expectTags = {"Fin", "Air"};
         }),
         {"Wall_A", "Door"}},
        {"except layers", add.operator()<Tag>([](Tag* c) { c->exceptLayers = 1 << 0; }), {"Wall_A", "Door"}},
        {"expect layers",
         add.operator()<Tag>([](Tag* c) { c->expectLayers = (1 << 4) | (1 << 9); }),
         {"Wall_A", "Door"}},
        {"single sub-mesh", add.operator()<MeshC>([](MeshC* c) { c->requireSingleSubMesh = true; }), {"Door"}},
        {"multi sub-mesh",
         add.operator()<MeshC>([](MeshC* c) { c->requireMultiSubMesh = true; }),
         {"Wall_A", "wall_b"}},
        {"both counts: no count filter",
         add.operator()<MeshC>([](MeshC* c) { c->requireSingleSubMesh = c->requireMultiSubMesh = true; }),
         {"Wall_A", "wall_b", "Door"}},
        {"except mesh", add.operator()<MeshC>([&](MeshC* c) { c->exceptMeshs = {twoParts}; }), {"Door"}},
        {"expect mesh words",
         add.operator()<MeshC>([](MeshC* c) { c->selfExpectWords = {"Brick"}; }),
         {"Wall_A", "wall_b"}},
        {"mesh words are case-sensitive",
         add.operator()<MeshC>([](MeshC* c) { c->selfExceptWords = {"brick"}; }),
         {"Wall_A", "wall_b", "Door"}},
        {"single material",
         add.operator()<Rend>([](Rend* c) { c->requireSingleMatetrial = true; }),
         {"Wall_A", "Door"}},
        {"multi material", add.operator()<Rend>([](Rend* c) { c->requireMultiMatetrial = true; }), {"wall_b"}},
        {"expect material", add.operator()<Rend>([&](Rend* c) { c->expectMaterials = {glass}; }), {"wall_b", "Door"}},
        {"except texture", add.operator()<Rend>([&](Rend* c) { c->exceptTextures = {tex}; }), {"Door"}},
        {"expect shader",
         add.operator()<Rend>([](Rend* c) { c->expectShaders = {"Transparent"}; }),
         {"wall_b", "Door"}},
        {"except sprite", add.operator()<Img>([&](Img* c) { c->exceptSprites = {sprite}; }), {"wall_b"}},
        {"expect sprite", add.operator()<Img>([&](Img* c) { c->expectSprites = {sprite}; }), {"Wall_A"}},
        {"except font style",
         add.operator()<Txt>([](Txt* c) { c->exceptFontsStyle = {engine::FontStyle::Bold}; }),
         {"wall_b"}},
        {"expect font style",
         add.operator()<Txt>([](Txt* c) { c->expectFontsStyle = {engine::FontStyle::Normal}; }),
         {"wall_b"}},
        {"z position equal", tr(5, 0), {"Wall_A", "wall_b"}, "CullTranformLocalPositionZ"},
        {"x position greater", tr(0, 1), {"Wall_A", "wall_b"}, "CullTranformLocalPositionX"},
        {"z position less", tr(0, -1), {"Door"}, "CullTranformLocalPositionZ"},
        {"z scale equal", tr(2, 0), {"Wall_A"}, "CullTranformLocalScaleZ"},
        {"y rotation equal", tr(0, 0), {"Root", "OldRow", "Wall_A", "wall_b", "Door"}, "CullTranformLocalRotationY"},
        {"flag 2 keeps nothing", tr(0, 2), {}, "CullTranformLocalScaleX"},
    };
    for (const Case& c : cases) {
        // The order matters: this default comes first, then a condition that collects its own type
        // replaces it during Reset, and the search below uses whichever is set. Without it, the
        // type chosen by the previous case would remain.
        selector->targetTypeName = "Transform";
        SelectorCondition* cond = c.make();
        EXPECT_EQ(cond->targetSelector.Get(), selector) << c.label;
        // Refills the results, which the previous case had cut down.
        selector->SearchType();
        EXPECT_EQ(engine::TypeRegistry::Call(cond, c.method), engine::CallStatus::Called) << c.label;
        EXPECT_EQ(Names(selector->results), c.expected) << c.label;
        // Removed at once, so the conditions of finished cases do not pile up on the tool object.
        engine::DestroyImmediate(cond);
    }
}

TEST_F(GameObjectSelectorTest, CullingIsSafeWithoutASelectorAndDropsDestroyedResults)
{
    GameObject* tool = Make("Tool");
    auto* selector = tool->AddComponent<GameObjectSelector>();
    GameObject* root = Make("Root");
    GameObject* child = Make("Child", root->GetTransform(), "Untagged", 0, {0, 0, 5});
    Make("Other", root->GetTransform(), "Untagged", 0, {0, 0, 5});
    selector->roots = {Ref<Transform>(root->GetTransform())};
    selector->SearchType();
    // Root, Child and Other; the count has to be right for the comparisons after the destruction
    // to mean anything.
    ASSERT_EQ(selector->results.size(), 3u);
    // The entry for Child stays in the list as an empty reference, to be dealt with by the next
    // cull that runs.
    engine::DestroyImmediate(child);

    // No selector: every entry does nothing and nothing crashes.
    auto* transform = tool->AddComponent<SelectorTransformCondition>();
    auto* name = tool->AddComponent<SelectorNameCondition>();
    for (const char* entry : {"CullTranformLocalPositionZ", "CullTranformLocalRotationX", "CullTranformLocalScaleY"})
        EXPECT_EQ(engine::TypeRegistry::Call(transform, entry), engine::CallStatus::Called);
    name->CullResult();
    name->CullResultWithResearch();
    // Still 3: without a selector to work on, neither the culls nor the renewed search touched the
    // list, not even its empty entry.
    EXPECT_EQ(selector->results.size(), 3u);

    // With a selector, the destroyed result is dropped before comparing.
    transform->targetSelector = selector;
    transform->targetValue = 5;
    transform->CullTranformLocalPositionZ();
    // Child went because it was destroyed and Root because its z is 0, which leaves Other at 5.
    EXPECT_EQ(Names(selector->results), std::vector<std::string>({"Other"}));
}

TEST_F(GameObjectSelectorTest, StaticHelpers)
{
    struct CountCase {
        const char* text;
        int expected;
    };
    // The result is the position of the last colon, provided a whole number follows it: in A:1:2
    // that is 3. Spaces and a sign around the number are accepted. A missing number, a letter or a
    // value too large for an int gives -1, the same as having no colon.
    for (const CountCase& c : {CountCase{"A:1:2", 3},
                               {"A:", -1},
                               {"A:x", -1},
                               {"A", -1},
                               {"Row: -7 ", 3},
                               {"Row:99999999999", -1},
                               {"Row:+4", 3}})
        EXPECT_EQ(GameObjectSelector::indexOfCountId(c.text), c.expected) << c.text;

    using AT = GameObjectSelector::AssetType;
    // The filters built from an asset type have no trailing space, while those built from a type
    // name end in one.
    EXPECT_EQ(GameObjectSelector::GetFilterStr(AT::All), "t:object");
    EXPECT_EQ(GameObjectSelector::GetFilterStr(AT::Prefab), "t:Prefab");
    EXPECT_EQ(GameObjectSelector::GetFilterStr<engine::Material>(), "t:Material ");
    // A qualified name is reduced to its last part, and GameObject then maps to Prefab. Behaviour
    // maps to Script, and a name without a mapping, such as Collider, is used as it is.
    EXPECT_EQ(GameObjectSelector::GetFilterStr("UnityLike.GameObject"), "t:Prefab ");
    EXPECT_EQ(GameObjectSelector::GetFilterStr("Behaviour"), "t:Script ");
    EXPECT_EQ(GameObjectSelector::GetFilterStr("Collider"), "t:Collider ");
    for (AT t : {AT::Mesh, AT::Sprite, AT::AnimationClip}) EXPECT_TRUE(GameObjectSelector::IsSubAssetType(t));
    EXPECT_FALSE(GameObjectSelector::IsSubAssetType(AT::Material));
    EXPECT_TRUE(GameObjectSelector::IsSubAssetType<engine::Mesh>());
    EXPECT_FALSE(GameObjectSelector::IsSubAssetType<engine::BoxCollider>());
    // The bounds are compared axis by axis, so the result may mix both inputs: x comes from the
    // first vector and y from the second.
    EXPECT_EQ(GameObjectSelector::CheckMinPosiiton({1, 5, -2}, {3, 0, 0}), Vector3(1, 0, -2));
    EXPECT_EQ(GameObjectSelector::CheckMaxPosiiton({1, 5, -2}, {3, 0, 0}), Vector3(3, 5, 0));

    GameObject* row = Make("Row:3");
    GameObject* first = Make("First", row->GetTransform());
    GameObject* last = Make("Last", row->GetTransform());
    GameObject* deep = Make("Deep", last->GetTransform());
    GameObject* elsewhere = Make("Elsewhere");
    // The number after the colon is replaced by the count of direct children. Deep lies one level
    // lower and is not counted, so Row:3 becomes Row:2.
    GameObjectSelector::RenameWithChildCount(row);
    EXPECT_EQ(row->GetName(), "Row:2");
    EXPECT_EQ(GameObjectSelector::FirstOrLastChildren(row->GetTransform(), false), first);
    EXPECT_EQ(GameObjectSelector::FirstOrLastChildren(row->GetTransform(), true), last);
    // Deep has no children, so there is nothing to return.
    EXPECT_EQ(GameObjectSelector::FirstOrLastChildren(deep->GetTransform(), true), nullptr);
    // Finds the parent that both transforms share, here the row above First and Last. With no
    // second transform the first is returned unchanged, and with no common parent the answer is
    // null.
    EXPECT_EQ(GameObjectSelector::GetRootParent(first->GetTransform(), deep->GetTransform()), row->GetTransform());
    EXPECT_EQ(GameObjectSelector::GetRootParent(first->GetTransform(), nullptr), first->GetTransform());
    EXPECT_EQ(GameObjectSelector::GetRootParent(first->GetTransform(), elsewhere->GetTransform()), nullptr);
    // Looks upwards from the second argument for a listed transform. Last is the parent of Deep,
    // whereas First is merely a sibling of that parent.
    EXPECT_TRUE(GameObjectSelector::IsParentContain({last->GetTransform()}, deep->GetTransform()));
    EXPECT_FALSE(GameObjectSelector::IsParentContain({first->GetTransform()}, deep->GetTransform()));
    // Done after the hierarchy checks above, which rely on Deep still being below Last.
    GameObjectSelector::SetParent(deep->GetTransform(), elsewhere->GetTransform());
    EXPECT_EQ(deep->GetTransform()->GetParent(), elsewhere->GetTransform());

    GameObject* a = Make("A");
    GameObject* b = Make("B");
    GameObject* c = Make("C");
    GameObject* d = Make("D");
    // Of repeated objects the last occurrence is kept, which decides the order: a, b, a, c, d, b
    // becomes a, c, b, where keeping the first would give a, b, c. The reference to the destroyed
    // d is dropped along the way.
    std::vector<Ref<GameObject>> list = {a, b, a, c, d, b};
    engine::DestroyImmediate(d);
    SelectorCondition::CullDuplicateItems(list);
    // Ends the test on a wrong size, since the lines below index into the list.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].Get(), a);
    EXPECT_EQ(list[1].Get(), c);
    EXPECT_EQ(list[2].Get(), b);
}

}  // namespace
