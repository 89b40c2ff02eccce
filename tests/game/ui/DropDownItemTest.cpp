/*
 * Exercises the drop-down on a small hierarchy built by hand, so sizes, sibling order and
 * references are all known to the checks. Init turns a list of entries, or the names of an
 * enumeration, into elements cloned from a template and settles the selected value. Afterwards
 * SetValue, an element's toggle or a real click changes that value, while ToggleFold moves the
 * menu and its mask up to the canvas and back again. The fixture counts value changes through a
 * listener, and the expected errors are read from the log. Folding is animated, so scale and
 * rotation are checked only after enough frames, but the change of parent is checked at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/DropDownItem.h"
#include "game/ui/DropDownItemElement.h"
#include "game/ui/FinalPosition.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using engine::LogLevel;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
using Dir = DropDownItem::DropDownDirction;
using Strings = std::vector<std::string>;

namespace {

// Allows for float rounding in positions, sizes, scales and angles that come out of layout or
// animation.
constexpr float kEps = 1e-3f;

void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
    EXPECT_NEAR(actual.z, expected.z, kEps) << what;
}

/// Canvas / Holder (Before, DropDown (Mask, Face, Arrow, Menu / List / Template)): a face 200x40 and
/// a template element 180x30.
class DropDownTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        canvas = Ui("Canvas", nullptr, Vector2(0, 0));
        canvas->AddComponent<engine::Canvas>();
        holder = Ui("Holder", canvas, Vector2(400, 400));
        // Takes index 0 under Holder, which puts the drop-down at 1 while its Menu child sits at
        // 3. With different numbers, a mix-up of the two indices cannot pass unseen.
        Ui("Before", holder, Vector2(10, 10));
        GameObject* root = Ui("DropDown", holder, Vector2(200, 40));
        // The order of creation sets the sibling indices: Mask 0, Face 1, Arrow 2, Menu 3. The
        // fold tests expect Mask back at 0 and Menu back at 3, so a child added in between changes
        // those numbers.
        mask = Ui("Mask", root, Vector2(0, 0));
        mask->AddComponent<engine::Image>();
        GameObject* face = Element("Face", root, Vector2(200, 40));
        arrow = Ui("Arrow", root, Vector2(20, 20));
        menu = Ui("Menu", root, Vector2(200, 40));
        list = Ui("List", menu, Vector2(200, 100));
        list->AddComponent<engine::CanvasGroup>();
        GameObject* tpl = Element("Template", list, Vector2(180, 30));

        dropDown = root->AddComponent<DropDownItem>();
        // The references are wired by hand here, as no template supplies them; Init and ToggleFold
        // rely on them.
        dropDown->selectValue = face->GetComponent<DropDownItemElement>();
        dropDown->itemPrefab = tpl->GetComponent<DropDownItemElement>();
        dropDown->itemButtonRoot = list->GetComponent<RectTransform>();
        dropDown->menuBgMask = mask->GetComponent<RectTransform>();
        dropDown->foldArrowFlag = arrow->GetComponent<RectTransform>();
        dropDown->_menuRoot = menu->GetTransform();
        dropDown->ValueChangeEvent.AddListener([this](DropDownItem*) { ++changes; });
    }

    // A null parent leaves the object at the root of the scene. The size goes in as a size delta,
    // which is the real size as long as both anchors coincide.
    GameObject* Ui(const std::string& name, GameObject* parent, Vector2 size)
    {
        GameObject* go = GameObject::CreateWithTransform(name, "RectTransform");
        if (parent) go->GetTransform()->SetParent(parent->GetTransform(), false);
        go->GetComponent<RectTransform>()->SetSizeDelta(size);
        return go;
    }
    // Builds the face as well as the template, as both show a text and a check mark through the
    // same component.
    GameObject* Element(const std::string& name, GameObject* parent, Vector2 size)
    {
        GameObject* go = Ui(name, parent, size);
        go->AddComponent<engine::Button>();
        auto* element = go->AddComponent<DropDownItemElement>();
        element->elementText = Ui("Label", go, size)->AddComponent<engine::Text>();
        element->checkImage = Ui("Check", go, Vector2(10, 10))->AddComponent<engine::Image>();
        return go;
    }
    // Lists the element objects by name, which Init takes from the entry's text. A destroyed
    // element appears as "<gone>", so a stale reference gives a readable mismatch and not a crash.
    Strings Names() const
    {
        Strings names;
        for (auto& e : dropDown->itemButtons) names.push_back(e ? e->GetGameObject()->Name() : "<gone>");
        return names;
    }
    static RectTransform* Rect(GameObject* go) { return go->GetComponent<RectTransform>(); }

    GameObject *canvas = nullptr, *holder = nullptr, *mask = nullptr, *arrow = nullptr, *menu = nullptr,
               *list = nullptr;
    DropDownItem* dropDown = nullptr;
    // Number of ValueChangeEvent calls so far. A test that changes the value as preparation sets
    // it back to zero before the part it measures.
    int changes = 0;
};

TEST_F(DropDownTest, InitMakesOneElementPerEntry)
{
    dropDown->Init(Strings{"a", "b", "c", "d", "e"}, "a");
    EXPECT_EQ(Names(), (Strings{"a", "b", "c", "d", "e"}));
    // A copy, because Init changes itemButtons itself. Shrinking from five entries to three must
    // destroy old[3] and old[4]; growing to seven keeps the first three and adds four.
    std::vector<engine::Ref<DropDownItemElement>> old = dropDown->itemButtons;
    dropDown->Init(Strings{"x", "y", "z"}, "x");
    EXPECT_EQ(Names(), (Strings{"x", "y", "z"}));
    EXPECT_FALSE(old[3]);
    EXPECT_FALSE(old[4]);
    dropDown->Init(Strings{"1", "2", "3", "4", "5", "6", "7"}, "1");
    EXPECT_EQ(Names(), (Strings{"1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_EQ(dropDown->itemButtons[6]->GetText(), "7");
    EXPECT_EQ(dropDown->itemButtons[0].Get(), old[0].Get()) << "elements are reused";
    // The template stays inactive so that it does not show up as an extra entry in the list.
    EXPECT_FALSE(dropDown->itemPrefab->GetGameObject()->ActiveSelf());
}

TEST_F(DropDownTest, SelectionOnInitFiresOnlyForAnUnlistedValue)
{
    dropDown->Init(Strings{"a", "b"}, "b");
    EXPECT_EQ(dropDown->Value(), "b");
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(dropDown->itemButtons[1]->IsOn());
    EXPECT_FALSE(dropDown->itemButtons[0]->IsOn());
    EXPECT_EQ(dropDown->selectValue->GetText(), "b");

    // An unlisted value is not kept: the selection becomes empty, the listeners hear of it once
    // and the log names the value.
    dropDown->Init(Strings{"a", "b"}, "q");
    EXPECT_EQ(dropDown->Value(), "");
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(log.Contains("DropDown didn't have a selection of Value(q)", LogLevel::Error));

    dropDown->SetValue("a");
    // SetValue above is mere preparation, so whatever it fired is left out of the count for the
    // two Init calls that follow.
    changes = 0;
    // Without a given selection the old value is looked up in the new list. "a" is kept though it
    // moved from index 0 to 1; with {"c", "d"} it is gone and "c" takes over, and neither call
    // fires the event.
    dropDown->Init(Strings{"c", "a"});
    EXPECT_EQ(dropDown->Value(), "a") << "kept: the list holds it";
    dropDown->Init(Strings{"c", "d"});
    EXPECT_EQ(dropDown->Value(), "c") << "otherwise the first entry";
    EXPECT_EQ(changes, 0);
}

// Expected layout for a 200x40 face and 180x30 elements. Going down, the list covers the face
// first and then three elements: 40 + 3 * 30 = 130 high, with the elements at y -40, -70 and -100.
// Sideways the width is 200 + 3 * 180 = 740. The anchor is the edge the list grows from, and
// foldScale is zero along the axis of growth.
struct LayoutCase {
    Dir direction;
    Vector3 first, step;  // element i sits at first + step * i
    Vector2 rootSize;     // with three entries
    Vector2 anchor;
    Vector3 foldScale;
};

TEST_F(DropDownTest, ListIsLaidOutInItsDirection)
{
    for (const LayoutCase& c : {
             LayoutCase{Dir::Down, {0, -40, 0}, {0, -30, 0}, {200, 130}, {0.5f, 1.0f}, {1, 0, 1}},
             LayoutCase{Dir::Up, {0, 40, 0}, {0, 30, 0}, {200, 130}, {0.5f, 0.0f}, {1, 0, 1}},
             LayoutCase{Dir::Left, {-200, 0, 0}, {-180, 0, 0}, {740, 40}, {1.0f, 0.5f}, {0, 1, 1}},
             LayoutCase{Dir::Right, {200, 0, 0}, {180, 0, 0}, {740, 40}, {0.0f, 0.5f}, {0, 1, 1}},
         }) {
        SCOPED_TRACE(testing::Message() << "direction " << int(c.direction));
        // Has to be set before Init, which does the layout.
        dropDown->direction = c.direction;
        dropDown->itemPrefab->elementRect()->SetSizeDelta(Vector2(180, 30));  // as built: the last case resized it
        dropDown->Init(Strings{"a", "b", "c"}, "a");
        for (int i = 0; i < 3; ++i) {
            RectTransform* rect = dropDown->itemButtons[i]->elementRect();
            ExpectNear(rect->GetAnchoredPosition3D(), c.first + c.step * float(i), "element " + std::to_string(i));
            EXPECT_EQ(rect->GetPivot(), c.anchor);
            EXPECT_TRUE(rect->GetGameObject()->ActiveSelf());
        }
        // Reads the resulting rectangle and not the size delta, so the size is right whatever the
        // anchors are.
        RectTransform* root = Rect(list);
        EXPECT_NEAR(root->GetRect().width, c.rootSize.x, kEps);
        EXPECT_NEAR(root->GetRect().height, c.rootSize.y, kEps);
        EXPECT_EQ(root->GetAnchorMin(), c.anchor);
        EXPECT_EQ(root->GetAnchorMax(), c.anchor);
        EXPECT_EQ(root->GetPivot(), c.anchor);
        ExpectNear(root->GetLocalScale(), c.foldScale, "folded");
    }
}

TEST_F(DropDownTest, OpeningLiftsTheMenuAndFoldingPutsItBack)
{
    dropDown->Init(Strings{"a", "b"}, "a");
    // Lets any folding animation from Init run out, so the arrow is read at rest.
    Step(40);
    ExpectNear(arrow->GetTransform()->GetLocalEulerAngles(), Vector3(0, 0, 90), "folded arrow");

    dropDown->ToggleFold();
    EXPECT_EQ(menu->GetTransform()->GetParent(), canvas->GetTransform());
    // Later siblings are drawn on top, so being the canvas's last child puts the open menu above
    // everything else there.
    EXPECT_EQ(menu->GetTransform()->GetSiblingIndex(), canvas->GetTransform()->ChildCount() - 1);
    EXPECT_EQ(mask->GetTransform()->GetParent(), canvas->GetTransform());
    EXPECT_TRUE(mask->ActiveSelf());
    // The mask is stretched to the canvas's far corner, so it covers the area around the menu.
    EXPECT_EQ(Rect(mask)->GetAnchorMax(), Vector2(1, 1));
    // Twenty frames end inside the half-second swing and the next twenty go past its end, so the
    // first check sees a list in motion and the second one at rest.
    Step(20);
    EXPECT_GT(list->GetTransform()->GetLocalScale().y, 0.0f);
    EXPECT_LT(list->GetTransform()->GetLocalScale().y, 1.0f) << "half a second for a full swing";
    Step(20);
    ExpectNear(list->GetTransform()->GetLocalScale(), Vector3(1, 1, 1), "open");
    EXPECT_NEAR(list->GetComponent<engine::CanvasGroup>()->GetAlpha(), 1.0f, kEps);
    ExpectNear(arrow->GetTransform()->GetLocalEulerAngles(), Vector3(0, 0, 0), "open arrow");

    // With an argument ToggleFold sets the given state, true meaning folded; without one it flips
    // the current state. The checks below follow without a frame in between, so menu and mask must
    // return at once and not when the animation ends.
    dropDown->ToggleFold(true);
    EXPECT_EQ(menu->GetTransform()->GetParent(), dropDown->GetTransform());
    EXPECT_EQ(menu->GetTransform()->GetSiblingIndex(), 3);
    EXPECT_EQ(mask->GetTransform()->GetParent(), dropDown->GetTransform());
    EXPECT_EQ(mask->GetTransform()->GetSiblingIndex(), 0);
    EXPECT_FALSE(mask->ActiveSelf());
}

// The menu root used to go back by the drop-down's own sibling index, and the default menu root
// (the drop-down itself) to become its own child.
TEST_F(DropDownTest, MenuRootReturnsToItsOwnPlaceEveryTime)
{
    dropDown->Init(Strings{"a", "b"}, "a");
    // The second round shows that the remembered place survives a full cycle; an index saved
    // wrongly on opening would drift from one round to the next.
    for (int round = 0; round < 2; ++round) {
        dropDown->ToggleFold(false);
        dropDown->ToggleFold(true);
        EXPECT_EQ(menu->GetTransform()->GetParent(), dropDown->GetTransform());
        EXPECT_EQ(menu->GetTransform()->GetSiblingIndex(), 3);
    }

    // The default menu root: the drop-down itself, second child of its holder.
    menu->GetTransform()->SetParent(nullptr);
    dropDown->_menuRoot.Reset();
    dropDown->oldSiblingIndex = -1;
    dropDown->oldParent.Reset();
    for (int round = 0; round < 2; ++round) {
        dropDown->ToggleFold(false);
        EXPECT_EQ(dropDown->GetTransform()->GetParent(), canvas->GetTransform());
        dropDown->ToggleFold(true);
        EXPECT_EQ(dropDown->GetTransform()->GetParent(), holder->GetTransform());
        EXPECT_EQ(dropDown->GetTransform()->GetSiblingIndex(), 1);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(DropDownTest, ClickingAnElementSelectsItOnce)
{
    dropDown->Init(Strings{"a", "b", "c"}, "a");
    int toggles = 0;
    // Listens on the element itself, apart from the drop-down's own event, so both can be shown to
    // fire exactly once.
    dropDown->itemButtons[1]->toggleEvent.AddListener([&] { ++toggles; });
    dropDown->OnElementToggle(dropDown->itemButtons[1].Get());
    EXPECT_EQ(dropDown->Value(), "b");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(toggles, 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(dropDown->itemButtons[i]->IsOn(), i == 1);
    EXPECT_TRUE(dropDown->itemButtons[1]->checkImage->IsEnabled());
    EXPECT_FALSE(dropDown->itemButtons[0]->checkImage->IsEnabled());

    // Toggling the selected element again changes nothing, so neither event may fire a second
    // time.
    dropDown->OnElementToggle(dropDown->itemButtons[1].Get());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(toggles, 1);

    // The element's own click selects and folds.
    dropDown->ToggleFold(false);
    dropDown->itemButtons[2]->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(dropDown->Value(), "c");
    EXPECT_TRUE(dropDown->foldFlag);
}

TEST_F(DropDownTest, EnumerationValues)
{
    using Type = FinalPosition::PositionType;
    Strings names = DropDownItem::GetEnumStringList<Type>();
    // Count, first and last name together pin down the enumeration's range and order; adding a
    // value to it means updating this test.
    ASSERT_EQ(names.size(), 13u);
    EXPECT_EQ(names.front(), "Money");
    EXPECT_EQ(names.back(), "TokenKeys");

    dropDown->Init(Type::Oil);
    EXPECT_EQ(dropDown->Value(), "Oil");
    // Starts at a value other than Oil, so a call that returned true without writing its result
    // would be noticed.
    Type parsed = Type::Money;
    EXPECT_TRUE(dropDown->TryGetEnumValue(parsed));
    EXPECT_EQ(parsed, Type::Oil);

    // An unlisted value leaves the selection empty, and empty text matches no enumeration name.
    // TryGetEnumValue reports that with false and a log entry, GetEnumValue with a result that is
    // not ok.
    dropDown->SetValue("nope");
    EXPECT_EQ(dropDown->Value(), "");
    EXPECT_FALSE(dropDown->TryGetEnumValue(parsed));
    EXPECT_TRUE(log.Contains("Parse Value() to  EnumType(FinalPosition.PositionType) Exception :", LogLevel::Error));
    EXPECT_FALSE(dropDown->GetEnumValue<Type>().ok());

    // The null entry is reported with its index, 1, by both static calls, and the valid item at
    // index 0 is still set up.
    DropDownItem* items[] = {dropDown, nullptr};
    DropDownItem::AddListener([](DropDownItem*) {}, items);
    EXPECT_TRUE(log.Contains("AddListener items Null Element Item At Index 1 -> ", LogLevel::Error));
    DropDownItem::Init(Type::Gold, items);
    EXPECT_EQ(dropDown->Value(), "Gold");
    EXPECT_TRUE(log.Contains("Init items Null Element Item At Index 1 -> ", LogLevel::Error));
}

}  // namespace
