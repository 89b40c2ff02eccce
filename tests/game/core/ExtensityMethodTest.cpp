/*
 * Tests the static helpers of ExtensityMethod and ExtensionMethod: number grouping, object paths,
 * subtree and component searches, layer masks and list handling. The grouping test needs no
 * engine; the rest share a small object tree built anew for each test, with one inactive branch to
 * tell the search modes apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/ExtensionMethod.h"
#include "game/core/ExtensityMethod.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using ExtensityMethodLibrary::ExtensionMethod;
using ExtensityMethodLibrary::ExtensityMethod;

namespace {

// Has no behaviour of its own; it only gives the component searches something to find by name.
class Marker : public engine::Behaviour {};

TEST(ToSeparatedNumber, GroupsLeftwardsFromThePointAndNeverBeforeTheFirstDigit)
{
    struct Case {
        const char* text;
        int group;
        const char* separator;
        const char* expected;
    };
    // Digits are counted leftwards from the point, and a sign is not a digit: "-123456" is split
    // once, and the next boundary, right behind the minus, gets no separator. Digits after the
    // point stay as they are. A group of 0 leaves the text unchanged, while -1 splits after each
    // digit like a group of 1.
    const Case cases[] = {
        {"1234567", 3, ",", "1,234,567"}, {"1234.56", 3, ",", "1,234.56"},  {"123", 3, ",", "123"},
        {"-123", 3, ",", "-123"},         {"-1234", 3, ",", "-1,234"},      {"-123456", 3, ",", "-123,456"},
        {"+999", 3, ",", "+999"},         {"12500", 3, ",", "12,500"},      {"1000000", 3, " ", "1 000 000"},
        {"1234567", 4, ".", "123.4567"},  {"0.123456", 3, ",", "0.123456"}, {"12345", 0, ",", "12345"},
        {"1234", -1, ",", "1,2,3,4"},     {"-12", 1, "'", "-1'2"},          {"", 3, ",", ""},
        {"1234", 2, "", "1234"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExtensityMethod::ToSeparatedNumber(c.text, c.group, c.separator), c.expected)
            << c.text << " by " << c.group;
}

class ObjectTreeTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The searches take the type as a string, so it has to be registered under that name.
        Eng().Types().Register<Marker, engine::Behaviour>("Marker");
        // a / b / c, a / d (inactive) / e, a / f
        a = GameObject::Create("a");
        b = Child("b", a);
        c = Child("c", b);
        d = Child("d", a);
        e = Child("e", d);
        f = Child("f", a);
        // b gets no Marker, so finding c proves that a search goes on through objects without a
        // match.
        for (GameObject* go : {a, c, d, e, f}) go->AddComponent<Marker>();
        // Only d is switched off; e is left out of active-only searches because its parent is
        // inactive.
        d->SetActive(false);
    }
    GameObject* Child(const char* name, GameObject* parent)
    {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->SetParent(parent->GetTransform());
        return go;
    }
    static std::vector<std::string> Names(const std::vector<engine::Component*>& list)
    {
        std::vector<std::string> out;
        // GetName on a component gives the name of its object, so the results read as tree nodes.
        for (auto* comp : list) out.push_back(comp->GetName());
        return out;
    }
    GameObject *a, *b, *c, *d, *e, *f;
};

TEST_F(ObjectTreeTest, PathsAndSubtreeTests)
{
    // The flag adds the topmost object to the path. For a itself both forms give "a", so the path
    // is never empty.
    const std::tuple<GameObject*, bool, const char*> cases[] = {
        {c, false, "b/c"}, {c, true, "a/b/c"}, {b, false, "b"}, {b, true, "a/b"}, {a, false, "a"}, {a, true, "a"},
    };
    for (auto [go, root, path] : cases) EXPECT_EQ(ExtensityMethod::GetPath(go->GetTransform(), root), path);

    EXPECT_TRUE(ExtensionMethod::HasChildNode(a->GetTransform(), c->GetTransform()));
    // An object counts as part of its own subtree.
    EXPECT_TRUE(ExtensionMethod::HasChildNode(b->GetTransform(), b->GetTransform()));
    EXPECT_FALSE(ExtensionMethod::HasChildNode(b->GetTransform(), f->GetTransform()));
    EXPECT_FALSE(ExtensionMethod::HasChildNode(a->GetTransform(), nullptr));
}

TEST_F(ObjectTreeTest, ComponentSearchIsPreOrderAndSkipsInactiveSubtrees)
{
    using Names_ = std::vector<std::string>;
    // The walk goes a, b, c, d, e, f. Without inactive objects, d is skipped along with e beneath
    // it, leaving a, c and f.
    EXPECT_EQ(Names(ExtensityMethod::GetComponentsInChildren(a, "Marker", false)), Names_({"a", "c", "f"}));
    EXPECT_EQ(Names(ExtensityMethod::GetComponentsInChildren(a, "Marker", true)), Names_({"a", "c", "d", "e", "f"}));
    EXPECT_TRUE(ExtensityMethod::GetComponentsInChildren(d, "Marker", false).empty());
    EXPECT_EQ(ExtensityMethod::GetComponentInChildren(b, "Marker", false)->GetName(), "c");
    EXPECT_EQ(ExtensityMethod::GetComponentInChildren(d, "Marker", false), nullptr);
    EXPECT_EQ(ExtensityMethod::GetComponentInChildren(d, "Marker", true)->GetName(), "d");
    EXPECT_EQ(ExtensityMethod::GetComponentInChildren(a, "Nothing", true), nullptr);

    EXPECT_TRUE(ExtensityMethod::GetComponentsInChildren(a, "", true).empty());
    EXPECT_TRUE(log.Contains("is NUll", engine::LogLevel::Error));
    // Cleared so that the next check sees only its own call; the error logged just above would
    // otherwise make it fail.
    log.Clear();
    EXPECT_EQ(ExtensityMethod::GetComponentInChildren(d, "", false), nullptr);
    EXPECT_FALSE(log.Contains("is NUll")) << "an inactive root gives none before the name is checked";
    EXPECT_EQ(ExtensityMethod::GetComponentInChildren(a, "", false), nullptr);
    EXPECT_TRUE(log.Contains("is NUll"));
}

TEST_F(ObjectTreeTest, LayerMasksIncludeTheHighestBit)
{
    const std::tuple<int, int32_t, bool> cases[] = {
        {0, 1, true},
        {0, 2, false},
        {5, 1 << 5, true},
        {5, ~(1 << 5), false},
        {31, int32_t(0x80000000u), true},
        {31, 0x7fffffff, false},
        {31, -1, true},
    };
    for (auto [layer, mask, in] : cases) {
        c->SetLayer(layer);
        EXPECT_EQ(ExtensityMethod::IsInLayerMask(c, mask), in) << layer << " in " << mask;
    }
}

TEST_F(ObjectTreeTest, ListsDropDestroyedEntriesAndSortByName)
{
    std::vector<engine::Ref<GameObject>> list = {f, b, a, c};
    engine::Destroy(f);
    // Called without a Step in between, so an entry has to read as null as soon as its object is
    // destroyed. The others keep their order: b, a, c.
    ExtensityMethod::ClearNullItem(list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].Get(), b);
    EXPECT_EQ(list[2].Get(), c);
    for (auto& r : list) engine::Destroy(r.Get());
    ExtensityMethod::ClearNullItem(list);
    EXPECT_TRUE(list.empty());

    std::vector<GameObject*> named;
    for (const char* n : {"beta", "Alpha", "alpha", "Gamma", "b"}) named.push_back(GameObject::Create(n));
    // Captures the list by reference, so each call shows the current order.
    auto order = [&] {
        std::string s;
        for (auto* go : named) s += go->Name() + " ";
        return s;
    };
    ExtensityMethod::SortByName(named, false);
    // Case is ignored first, and the lower-case name leads on a tie: "alpha" before "Alpha". Plain
    // byte order would have put "Alpha" and "Gamma" ahead of the rest. The descending sort gives
    // the exact reverse.
    EXPECT_EQ(order(), "alpha Alpha b beta Gamma ");
    ExtensityMethod::SortByName(named, true);
    EXPECT_EQ(order(), "Gamma beta b Alpha alpha ");
}

}  // namespace
