// The pointer ray reuses the last walk only while nothing it depends on has changed.
#include <gtest/gtest.h>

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
using engine::ChangeStamp;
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
};

struct Change {
    const char* name;
    Vector2 probe;
    const char* hitBefore;  // topmost hit at the probe; "" for none
    const char* hitAfter;
    void (*apply)(Scene&);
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

TEST_F(UiSceneTest, SameValueWritesLeaveTheStampAndRealChangesRaiseIt)
{
    for (const Write& w : Writes()) {
        Scene s = Build();
        RectTransform* r = s.front->GetRectTransform();
        Step();
        ASSERT_EQ(Top(kCentre), "Front");
        uint64_t before = ChangeStamp::Now();
        w.same(r);
        EXPECT_EQ(ChangeStamp::Now(), before) << w.name;
        w.changed(r);
        EXPECT_NE(ChangeStamp::Now(), before) << w.name;
        engine::Destroy(s.canvas->GetGameObject());
        engine::Destroy(s.other->GetGameObject());
        Step();
    }
}

// A layout group re-laying out children that did not change, in both passes of a frame, keeps the
// frame's walk for the next frame's rays.
TEST_F(UiSceneTest, UnchangedLayoutKeepsTheWalk)
{
    Scene s = Build();
    s.holder->GetGameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    Step();
    Step();
    uint64_t before = ChangeStamp::Now();
    Step();
    EXPECT_EQ(ChangeStamp::Now(), before);
    s.front->GetRectTransform()->SetSizeDelta({300, 300});
    EXPECT_NE(ChangeStamp::Now(), before);
}

}  // namespace
}  // namespace ui_test
