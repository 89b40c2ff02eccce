// The pointer ray reuses the last walk only while nothing it depends on has changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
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
    };
    return table;
}

class UiSystemRayTest : public UiTest, public testing::WithParamInterface<size_t> {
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

}  // namespace
}  // namespace ui_test
