// The pointer ray reuses the last walk while nothing it depends on has changed, and places again only
// what changed.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/ChangeStamp.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiFixture.h"

namespace ui_test {
namespace {

using engine::Canvas;
using engine::CanvasGroup;
using engine::GameObject;
using engine::Image;
using engine::RectMask2D;
using engine::RectTransform;
using engine::UiSystem;
using engine::Vector2;

// Two overlapping images under a group and a mask on one canvas; each change is made between two rays
// with no frame in between, and the second ray must see it.
struct Scene {
    Canvas* canvas;
    Canvas* other;  // a second root canvas, drawn below
    RectTransform* holder;
    CanvasGroup* group;
    RectMask2D* mask;
    Image* back;
    Image* front;
    Image* below;
    Image* hidden;  // inactive until a change shows it
};

struct Change {
    const char* name;
    Vector2 probe;
    const char* hitBefore;  // topmost hit at the probe; "" for none
    const char* hitAfter;
    void (*apply)(Scene&);
    void (*prepare)(Scene&) = nullptr;  // made before the first ray
};

const Vector2 kCentre(960, 540);

const std::vector<Change>& Changes()
{
    static const std::vector<Change> table = {
        {"moved", kCentre, "Front", "Back",
         [](Scene& s) {
             s.front->GetRectTransform()->SetAnchoredPosition({300, 0});
         }},
        {"resized",
         {1000, 540},
         "Front",
         "Back",
         [](Scene& s) {
             s.front->GetRectTransform()->SetSizeDelta({10, 10});
         }},
        {"local position", kCentre, "Front", "Back",
         [](Scene& s) {
             s.front->GetTransform()->SetLocalPosition({400, 0, 0});
         }},
        {"scaled",
         {1000, 540},
         "Front",
         "Back",
         [](Scene& s) {
             s.front->GetTransform()->SetLocalScale({0.01f, 0.01f, 1});
         }},
        {"deactivated", kCentre, "Front", "Back", [](Scene& s) { s.front->GetGameObject()->SetActive(false); }},
        {"graphic disabled", kCentre, "Front", "Back", [](Scene& s) { s.front->SetEnabled(false); }},
        {"reordered", kCentre, "Front", "Back", [](Scene& s) { s.back->GetTransform()->SetAsLastSibling(); }},
        {"reparented", kCentre, "Front", "Back",
         [](Scene& s) { s.front->GetTransform()->SetParent(s.other->GetTransform(), true); }},
        {"destroyed", kCentre, "Front", "Back", [](Scene& s) { engine::Destroy(s.front->GetGameObject()); }},
        // A 200-pixel square turned by 45 degrees no longer reaches this corner of its upright shape.
        {"rotated",
         {1055, 630},
         "Front",
         "Back",
         [](Scene& s) {
             s.front->GetTransform()->SetLocalEulerAngles({0, 0, 45});
         }},
        {"parent rotated",
         {1055, 630},
         "Front",
         "Back",
         [](Scene& s) {
             s.holder->GetTransform()->SetLocalEulerAngles({0, 0, 45});
         }},
        // Turned over about a pivot on its left edge, it covers the other side.
        {"mirrored",
         {860, 540},
         "Back",
         "Front",
         [](Scene& s) {
             s.front->GetTransform()->SetLocalScale({-1, 1, 1});
         },
         [](Scene& s) {
             s.front->GetRectTransform()->SetPivot({0, 0.5f});
         }},
        {"moved onto the left edge",
         {50, 540},
         "Below",
         "Front",
         [](Scene& s) {
             s.front->GetRectTransform()->SetAnchoredPosition({-960, 0});
         }},
        {"parent moved", kCentre, "Front", "Back",
         [](Scene& s) {
             s.holder->SetAnchoredPosition({250, 0});
         }},
        {"moved with its parent",
         {1310, 540},
         "Below",
         "Front",
         [](Scene& s) {
             s.front->GetRectTransform()->SetAnchoredPosition({100, 0});
             s.holder->SetAnchoredPosition({250, 0});
         }},
        {"mask resized with its parent",
         {1000, 540},
         "Front",
         "Below",
         [](Scene& s) {
             s.holder->SetSizeDelta({-1900, 0});
         }},
        {"activated", {460, 540}, "Below", "Hidden", [](Scene& s) { s.hidden->GetGameObject()->SetActive(true); }},
        // The move of an element no walk reaches is dropped by a ray, and the activation walks it anew.
        {"moved while hidden then shown",
         {960, 940},
         "Below",
         "Hidden",
         [](Scene& s) {
             s.hidden->GetRectTransform()->SetAnchoredPosition({0, 400});
             UiSystem::Current()->CurrentWalk();
             s.hidden->GetGameObject()->SetActive(true);
         }},
        // A ray at the same point again finds the same hit only while nothing under the point changed.
        {"not a target", kCentre, "Front", "Back", [](Scene& s) { s.front->raycastTarget = false; }},
        {"a target again", kCentre, "Back", "Front", [](Scene& s) { s.front->raycastTarget = true; },
         [](Scene& s) { s.front->raycastTarget = false; }},
        {"moved in under the point",
         {1300, 540},
         "Below",
         "Front",
         [](Scene& s) {
             s.front->GetRectTransform()->SetAnchoredPosition({340, 0});
         }},
        {"turned in under the point",
         {1100, 540},
         "Below",
         "Front",
         [](Scene& s) {
             s.front->GetTransform()->SetLocalEulerAngles({0, 0, 0});
         },
         [](Scene& s) {
             s.back->GetGameObject()->SetActive(false);
             s.front->GetRectTransform()->SetSizeDelta({400, 20});
             s.front->GetTransform()->SetLocalEulerAngles({0, 0, 45});
         }},
        {"canvas destroyed", kCentre, "Front", "Below", [](Scene& s) { engine::Destroy(s.canvas->GetGameObject()); }},
        {"new graphic",
         {100, 100},
         "Below",
         "Holder",
         [](Scene& s) { s.holder->GetGameObject()->AddComponent<Image>(); }},
        {"group lets through", kCentre, "Front", "Below", [](Scene& s) { s.group->blocksRaycasts = false; }},
        {"mask padded",
         {960, 700},
         "Back",
         "Below",
         [](Scene& s) {
             s.mask->padding = {500, 500, 500, 500};
         }},
        {"canvas order", kCentre, "Front", "Below", [](Scene& s) { s.other->sortingOrder = 5; }},
        {"screen resized", kCentre, "Front", "Below", [](Scene&) { engine::Screen::SetResolution(3840, 2160); }},
        {"canvas disabled", kCentre, "Front", "Below", [](Scene& s) { s.canvas->SetEnabled(false); }},
        {"new canvas on top", kCentre, "Front", "Top",
         [](Scene&) {
             GameObject* go = GameObject::CreateWithTransform("Top", "RectTransform");
             go->AddComponent<Canvas>()->sortingOrder = 10;
             go->AddComponent<Image>();
         }},
        // Twice the scale makes Front 400 pixels wide, reaching the probe.
        {"scaler reference changed",
         {1150, 540},
         "Back",
         "Front",
         [](Scene& s) {
             s.canvas->GetComponent<engine::CanvasScaler>()->referenceResolution = {960, 540};
         }},
        {"scaler switched off",
         {1150, 540},
         "Front",
         "Back",
         [](Scene& s) { s.canvas->GetComponent<engine::CanvasScaler>()->SetEnabled(false); },
         [](Scene& s) {
             s.canvas->GetComponent<engine::CanvasScaler>()->referenceResolution = {960, 540};
         }},
        {"scaler destroyed",
         {1150, 540},
         "Front",
         "Back",
         [](Scene& s) { engine::Destroy(s.canvas->GetComponent<engine::CanvasScaler>()); },
         [](Scene& s) {
             s.canvas->GetComponent<engine::CanvasScaler>()->referenceResolution = {960, 540};
         }},
        {"canvas scale factor",
         {1150, 540},
         "Back",
         "Front",
         [](Scene& s) { s.canvas->scaleFactor = 2; },
         [](Scene& s) { engine::DestroyImmediate(s.canvas->GetComponent<engine::CanvasScaler>()); }},
        {"scaler replaced",
         {1150, 540},
         "Back",
         "Front",
         [](Scene& s) {
             engine::DestroyImmediate(s.canvas->GetComponent<engine::CanvasScaler>());
             auto* scaler = s.canvas->GetGameObject()->AddComponent<engine::CanvasScaler>();
             scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
             scaler->referenceResolution = {960, 540};
         }},
    };
    return table;
}

class UiSceneTest : public UiTest {
protected:
    Scene Build()
    {
        Scene s{};
        s.other = MakeCanvas("Other", -1, {1920, 1080});
        s.below = MakeImage(s.other, "Below", {0, 0}, {1920, 1080});
        s.canvas = MakeCanvas("Canvas", 0, {1920, 1080});
        s.holder = MakeRect(s.canvas, "Holder", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        s.group = s.holder->GetGameObject()->AddComponent<CanvasGroup>();
        s.mask = s.holder->GetGameObject()->AddComponent<RectMask2D>();
        s.back = MakeImage(s.holder, "Back", {0, 0}, {600, 600});
        s.front = MakeImage(s.holder, "Front", {0, 0}, {200, 200});
        s.hidden = MakeImage(s.holder, "Hidden", {-500, 0}, {100, 100});
        s.hidden->GetGameObject()->SetActive(false);
        return s;
    }

    static std::string Top(Vector2 p)
    {
        engine::RaycastResult r = UiSystem::Current()->Raycast(p);
        return r.IsValid() ? r.gameObject.Get()->Name() : "";
    }
};

class UiSystemRayTest : public UiSceneTest, public testing::WithParamInterface<size_t> {};

TEST_P(UiSystemRayTest, ChangeBetweenTwoRaysIsSeen)
{
    const Change& c = Changes()[GetParam()];
    Scene s = Build();
    if (c.prepare) c.prepare(s);
    Step();
    EXPECT_EQ(Top(c.probe), c.hitBefore) << c.name;
    EXPECT_EQ(Top(c.probe), c.hitBefore) << c.name << " (reused walk)";
    c.apply(s);
    EXPECT_EQ(Top(c.probe), c.hitAfter) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Changes, UiSystemRayTest, testing::Range(size_t(0), Changes().size()),
                         [](const testing::TestParamInfo<size_t>& info) {
                             std::string n = Changes()[info.param].name;
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

// Each setter first writes back the value the element already holds, which must leave the stamp (and
// so the last walk) alone, then writes a new value, which must raise it.
struct Write {
    const char* name;
    void (*same)(RectTransform*);
    void (*changed)(RectTransform*);
};

const std::vector<Write>& Writes()
{
    static const std::vector<Write> table = {
        {"anchored position", [](RectTransform* r) { r->SetAnchoredPosition(r->GetAnchoredPosition()); },
         [](RectTransform* r) {
             r->SetAnchoredPosition({1, 0});
         }},
        {"size delta", [](RectTransform* r) { r->SetSizeDelta(r->GetSizeDelta()); },
         [](RectTransform* r) {
             r->SetSizeDelta({201, 200});
         }},
        {"anchor min", [](RectTransform* r) { r->SetAnchorMin(r->GetAnchorMin()); },
         [](RectTransform* r) {
             r->SetAnchorMin({0.4f, 0.5f});
         }},
        {"anchor max", [](RectTransform* r) { r->SetAnchorMax(r->GetAnchorMax()); },
         [](RectTransform* r) {
             r->SetAnchorMax({0.6f, 0.5f});
         }},
        {"pivot", [](RectTransform* r) { r->SetPivot(r->GetPivot()); },
         [](RectTransform* r) {
             r->SetPivot({0, 0});
         }},
        {"offset min", [](RectTransform* r) { r->SetOffsetMin(r->GetOffsetMin()); },
         [](RectTransform* r) {
             r->SetOffsetMin({-101, -100});
         }},
        {"offset max", [](RectTransform* r) { r->SetOffsetMax(r->GetOffsetMax()); },
         [](RectTransform* r) {
             r->SetOffsetMax({101, 100});
         }},
        {"size with anchors", [](RectTransform* r) { r->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, 200); },
         [](RectTransform* r) { r->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, 150); }},
        {"local position", [](RectTransform* r) { r->SetLocalPosition(r->GetLocalPosition()); },
         [](RectTransform* r) { r->SetLocalPosition(r->GetLocalPosition() + engine::Vector3(0, 0, 1)); }},
        {"local scale", [](RectTransform* r) { r->SetLocalScale(r->GetLocalScale()); },
         [](RectTransform* r) {
             r->SetLocalScale({2, 2, 1});
         }},
        {"local rotation", [](RectTransform* r) { r->SetLocalRotation(r->GetLocalRotation()); },
         [](RectTransform* r) {
             r->SetLocalEulerAngles({0, 0, 90});
         }},
    };
    return table;
}

// Counted from the last whole walk: whole walks since and elements placed since.
struct Work {
    uint64_t walks, placed;
};

Work WorkSince(const UiSystem::WalkCounts& before)
{
    UiSystem::Current()->CurrentWalk();
    const UiSystem::WalkCounts& now = UiSystem::Current()->Counts();
    return {now.walks - before.walks, now.placed - before.placed};
}

TEST_F(UiSceneTest, SameValueWritesLeaveTheWalkAndRealChangesPlaceTheElementAlone)
{
    for (const Write& w : Writes()) {
        Scene s = Build();
        RectTransform* r = s.front->GetRectTransform();
        Step();
        ASSERT_EQ(Top(kCentre), "Front");
        const UiSystem::WalkCounts before = UiSystem::Current()->Counts();
        w.same(r);
        Work same = WorkSince(before);
        EXPECT_EQ(same.walks, 0u) << w.name;
        EXPECT_EQ(same.placed, 0u) << w.name;
        w.changed(r);
        Work changed = WorkSince(before);
        EXPECT_EQ(changed.walks, 0u) << w.name;
        EXPECT_EQ(changed.placed, 1u) << w.name;
        engine::Destroy(s.canvas->GetGameObject());
        engine::Destroy(s.other->GetGameObject());
        Step();
    }
}

// A turning needle costs its own subtree, not the canvas; a frame that changes nothing costs nothing.
TEST_F(UiSceneTest, AChangedElementPlacesItsSubtreeOnly)
{
    Scene s = Build();
    Step();
    Step();
    UiSystem::WalkCounts before = UiSystem::Current()->Counts();
    Step();
    Work idle = WorkSince(before);
    EXPECT_EQ(idle.walks, 0u);
    EXPECT_EQ(idle.placed, 0u);

    before = UiSystem::Current()->Counts();
    s.holder->GetTransform()->SetLocalEulerAngles({0, 0, 10});
    s.front->GetTransform()->SetLocalEulerAngles({0, 0, 20});  // inside the holder's subtree: placed once
    Step();
    Work turned = WorkSince(before);
    EXPECT_EQ(turned.walks, 0u);
    EXPECT_EQ(turned.placed, 3u);  // the holder, Back and Front; the hidden image is not walked

    // A change outside the UI (a plain object moving) leaves the walk alone.
    before = UiSystem::Current()->Counts();
    GameObject* car = GameObject::Create("Car");
    Step();
    before = UiSystem::Current()->Counts();
    car->GetTransform()->SetLocalPosition({5, 0, 0});
    Step();
    Work moved = WorkSince(before);
    EXPECT_EQ(moved.walks, 0u);
    EXPECT_EQ(moved.placed, 0u);
}

// A moved element's subtree follows it; what changed below it in the same frame, and what stretches
// with a resized parent, is placed anew rather than kept.
TEST_F(UiSceneTest, AMovedElementsSubtreeFollowsWithItsOwnChanges)
{
    Scene s = Build();
    Image* fill = MakeImage(s.holder, "Fill", {0, 0}, {0, 0});
    RectTransform* fillRect = fill->GetRectTransform();
    fillRect->SetAnchorMin({0, 0});
    fillRect->SetAnchorMax({1, 1});
    fillRect->SetSizeDelta({-1000, -600});
    fill->raycastTarget = false;
    Step();
    auto entry = [](const engine::Graphic* g) {
        for (const UiSystem::Element& e : UiSystem::Current()->CurrentWalk())
            if (e.graphic == g) return e;
        return UiSystem::Element{};
    };
    RectTransform* holder = s.holder;
    holder->SetAnchoredPosition({300, 0});
    Step();
    EXPECT_EQ(Top({1260, 540}), "Front");
    EXPECT_EQ(entry(fill).rect, engine::Rect(-460, -240, 920, 480));

    holder->SetAnchoredPosition({0, 100});
    s.front->GetRectTransform()->SetAnchoredPosition({-300, 0});
    Step();
    EXPECT_EQ(Top({660, 640}), "Front") << "moved with its parent in the same frame";
    EXPECT_EQ(Top({960, 640}), "Back");

    holder->SetSizeDelta({200, 0});
    Step();
    EXPECT_EQ(entry(fill).rect, engine::Rect(-560, -240, 1120, 480)) << "stretched with its parent";
    EXPECT_EQ(entry(s.back).rect, engine::Rect(-300, -300, 600, 600));
}

// A layout group re-laying out children that did not change, in both passes of a frame, keeps the
// frame's walk for the next frame's rays; a child that changes is laid out and hit where it now is.
TEST_F(UiSceneTest, LayoutKeepsTheWalkUntilAChildChanges)
{
    Scene s = Build();
    auto* row = s.holder->GetGameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    row->childControlWidth = false;
    row->childControlHeight = false;
    Step();
    Step();
    const UiSystem::WalkCounts before = UiSystem::Current()->Counts();
    Step();
    Work idle = WorkSince(before);
    EXPECT_EQ(idle.walks, 0u);
    EXPECT_EQ(idle.placed, 0u);
    // Back (600 wide) then Front (200 wide) from the holder's upper-left corner.
    EXPECT_EQ(Top({700, 1000}), "Front");
    s.back->GetRectTransform()->SetSizeDelta({100, 600});
    Step();
    EXPECT_EQ(Top({700, 1000}), "Below");
    EXPECT_EQ(Top({200, 1000}), "Front");
}

// Frames with no ray place moved elements without their reach; the next ray and the next reader of
// the list see them as a whole walk would.
TEST_F(UiSceneTest, ElementsMovedInFramesWithoutRaysAreReachedWhereTheyAre)
{
    Scene s = Build();
    Step();
    RectTransform* front = s.front->GetRectTransform();
    front->SetAnchoredPosition({300, 0});
    Step();
    front->SetAnchoredPosition({340, 0});
    Step();
    auto bounds = [&] {
        for (const UiSystem::Element& e : UiSystem::Current()->CurrentWalk())
            if (e.graphic == s.front) return e.bounds;
        return engine::Rect{};
    };
    const engine::Rect kept = bounds();
    UiSystem::Current()->Walk();
    EXPECT_EQ(kept, bounds());
    s.back->GetRectTransform()->SetAnchoredPosition({-50, 0});
    Step();
    EXPECT_EQ(Top({1300, 540}), "Front");
    EXPECT_EQ(Top({630, 540}), "Back");
}

// Changes that move the change stamp: those that leave every element and setting the walk reached
// keep its list, and the list must be what a whole walk gives; the others walk again.
struct StampChange {
    const char* name;
    bool keepsWalk;
    void (*apply)(Scene&);
    void (*prepare)(Scene&) = nullptr;
};

bool SameEntry(const UiSystem::Element& a, const UiSystem::Element& b)
{
    auto bits = [](const engine::Rect& r, const engine::Rect& q) { return std::memcmp(&r, &q, sizeof r) == 0; };
    return a.graphic == b.graphic && bits(a.rect, b.rect) && std::memcmp(a.m, b.m, sizeof a.m) == 0 &&
           bits(a.clip, b.clip) && a.clipped == b.clipped && a.blocked == b.blocked &&
           a.sortingOrder == b.sortingOrder && bits(a.bounds, b.bounds);
}

TEST_F(UiSceneTest, AStampMovedOutsideTheWalksShapeKeepsItsList)
{
    static GameObject* car = nullptr;
    const StampChange table[] = {
        {"3D object created", true, [](Scene&) { GameObject::Create("Car"); }},
        {"3D object hidden", true, [](Scene&) { car->SetActive(false); },
         [](Scene&) { car = GameObject::Create("Car"); }},
        {"3D object moved under another", true,
         [](Scene&) { car->GetTransform()->SetParent(GameObject::Create("Road")->GetTransform()); },
         [](Scene&) { car = GameObject::Create("Car"); }},
        {"hidden and shown again", true,
         [](Scene& s) {
             s.front->GetGameObject()->SetActive(false);
             s.front->GetGameObject()->SetActive(true);
         }},
        {"moved as a 3D object is made", true,
         [](Scene& s) {
             s.front->GetRectTransform()->SetAnchoredPosition({120, 40});
             s.holder->SetAnchoredPosition({-30, 10});
             GameObject::Create("Car");
         }},
        // Reached in the same order, one level deeper: it follows its new parent's offset.
        {"moved under its sibling", false,
         [](Scene& s) { s.front->GetTransform()->SetParent(s.back->GetTransform(), false); },
         [](Scene& s) {
             s.back->GetRectTransform()->SetAnchoredPosition({150, 0});
         }},
        {"shown", false, [](Scene& s) { s.hidden->GetGameObject()->SetActive(true); }},
        {"graphic disabled", false, [](Scene& s) { s.front->SetEnabled(false); }},
        {"group added", false, [](Scene& s) { s.front->GetGameObject()->AddComponent<CanvasGroup>(); }},
        {"group removed", false, [](Scene& s) { engine::DestroyImmediate(s.group); }},
        {"mask added", false, [](Scene& s) { s.back->GetGameObject()->AddComponent<RectMask2D>(); }},
        {"nested canvas", false,
         [](Scene& s) {
             auto* c = s.back->GetGameObject()->AddComponent<Canvas>();
             c->overrideSorting = true;
             c->sortingOrder = -5;
         }},
        {"siblings swapped", false, [](Scene& s) { s.back->GetTransform()->SetAsLastSibling(); }},
        // Their sorting orders, not the scene's order, decide which is drawn first.
        {"root canvases swapped", true, [](Scene& s) { s.canvas->GetTransform()->SetAsFirstSibling(); }},
    };
    for (const StampChange& c : table) {
        Scene s = Build();
        if (c.prepare) c.prepare(s);
        Step();
        ASSERT_EQ(Top(kCentre), "Front") << c.name;
        const uint64_t stamp = engine::ChangeStamp::Now();
        const UiSystem::WalkCounts before = UiSystem::Current()->Counts();
        c.apply(s);
        ASSERT_NE(engine::ChangeStamp::Now(), stamp) << c.name;
        const std::vector<UiSystem::Element> kept = UiSystem::Current()->CurrentWalk();
        EXPECT_EQ(UiSystem::Current()->Counts().walks - before.walks, c.keepsWalk ? 0u : 1u) << c.name;
        const std::vector<UiSystem::Element> whole = UiSystem::Current()->Walk();
        ASSERT_EQ(kept.size(), whole.size()) << c.name;
        for (size_t i = 0; i < kept.size(); ++i) EXPECT_TRUE(SameEntry(kept[i], whole[i])) << c.name << " entry " << i;
        engine::Destroy(s.canvas->GetGameObject());
        engine::Destroy(s.other->GetGameObject());
        Step();
    }
}

// Frames without any layout group skip the layout passes; a group added later lays its children out
// in the next frame.
TEST_F(UiSceneTest, ALayoutGroupAddedAfterFramesWithoutOneLaysOutAtTheNextFrame)
{
    Scene s = Build();
    Step();
    EXPECT_EQ(Top({700, 1000}), "Below");
    auto* row = s.holder->GetGameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    row->childControlWidth = false;
    row->childControlHeight = false;
    Step();
    EXPECT_EQ(Top({700, 1000}), "Front");
}

// A scrolled list: rows under a moving content, with images two levels down, a row turned, a row
// with its own mask, a canvas scaled by a fraction so that offsets round. Each change is made in the
// frame, and the partial walk's list must be a whole walk's, entry by entry and bit for bit, with and
// without a ray kept at a point.
struct ListScene {
    RectTransform* content;
    RectTransform* rows[4];
    Image* icons[4];
    Image* badges[4];  // below each icon
    Image* clipped;    // inside row 3's own mask
};

struct ListChange {
    const char* name;
    void (*apply)(ListScene&);
};

TEST_F(UiSceneTest, AMovedListIsPlacedAsAWholeWalkWouldPlaceIt)
{
    const ListChange table[] = {
        {"content moved",
         [](ListScene& l) {
             l.content->SetAnchoredPosition({0, 137.3f});
         }},
        {"content moved twice",
         [](ListScene& l) {
             l.content->SetAnchoredPosition({0, 11.1f});
             l.content->SetAnchoredPosition({0.3f, 211.7f});
         }},
        {"content moved and a row moved",
         [](ListScene& l) {
             l.content->SetAnchoredPosition({0, 90.9f});
             l.rows[1]->SetAnchoredPosition({13.7f, -120.1f});
         }},
        {"content moved and a badge moved",
         [](ListScene& l) {
             l.content->SetAnchoredPosition({0, -33.3f});
             l.badges[2]->GetRectTransform()->SetAnchoredPosition({7.1f, 3.3f});
         }},
        {"content moved and an icon resized",
         [](ListScene& l) {
             l.content->SetAnchoredPosition({0, 45.5f});
             l.icons[0]->GetRectTransform()->SetSizeDelta({77, 31});
         }},
        {"content moved and a row turned further",
         [](ListScene& l) {
             l.content->SetAnchoredPosition({0, 61.7f});
             l.rows[2]->SetLocalEulerAngles({0, 0, 40});
         }},
        {"content moved and an icon scaled",
         [](ListScene& l) {
             l.content->SetAnchoredPosition({0, 61.7f});
             l.icons[1]->GetTransform()->SetLocalScale({1.5f, 0.5f, 1});
         }},
        {"content resized",
         [](ListScene& l) {
             l.content->SetSizeDelta({-30, 900});
         }},
        {"content turned",
         [](ListScene& l) {
             l.content->SetLocalEulerAngles({0, 0, 3});
         }},
        {"content scaled",
         [](ListScene& l) {
             l.content->SetLocalScale({0.9f, 0.9f, 1});
         }},
        {"content moved by its local position",
         [](ListScene& l) {
             l.content->SetLocalPosition(l.content->GetLocalPosition() + engine::Vector3(0.7f, 19.9f, 0));
         }},
    };
    for (const bool withRay : {false, true}) {
        for (const ListChange& c : table) {
            Canvas* canvas = MakeCanvas("List", 0, {1280, 720});
            RectTransform* view = MakeRect(canvas, "View", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-200, -100});
            view->GetGameObject()->AddComponent<RectMask2D>();
            ListScene l{};
            l.content = MakeRect(view, "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000});
            for (int i = 0; i < 4; ++i) {
                const std::string n = std::to_string(i);
                l.rows[i] =
                    MakeRect(l.content, "Row" + n, {0, 1}, {1, 1}, {0.5f, 1}, {0, -150.0f * float(i)}, {0, 140});
                l.icons[i] = MakeImage(l.rows[i], "Icon" + n, {-100.3f + 3.1f * float(i), 0.7f}, {90, 90});
                l.badges[i] = MakeImage(l.icons[i], "Badge" + n, {30.1f, 30.3f}, {20, 20});
            }
            l.rows[2]->SetLocalEulerAngles({0, 0, 10});
            l.rows[3]->GetGameObject()->AddComponent<RectMask2D>();
            l.clipped = MakeImage(l.rows[3], "Clipped", {250.5f, 0}, {300, 60});
            Step();
            if (withRay) Top({700.5f, 420.5f});
            const UiSystem::WalkCounts before = UiSystem::Current()->Counts();
            c.apply(l);
            Step();
            if (withRay) Top({700.5f, 420.5f});
            const std::vector<UiSystem::Element> kept = UiSystem::Current()->CurrentWalk();
            EXPECT_EQ(UiSystem::Current()->Counts().walks, before.walks) << c.name;
            const std::vector<UiSystem::Element> whole = UiSystem::Current()->Walk();
            ASSERT_EQ(kept.size(), whole.size()) << c.name;
            for (size_t i = 0; i < kept.size(); ++i)
                EXPECT_TRUE(SameEntry(kept[i], whole[i])) << c.name << (withRay ? " with a ray" : "") << " entry " << i;
            engine::Destroy(canvas->GetGameObject());
            Step();
        }
    }
}

}  // namespace
}  // namespace ui_test
