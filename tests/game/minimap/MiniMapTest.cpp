/*
 * Drives the minimap through whole frames: a test builds a panel from bare rect transforms, puts
 * markers or tiles into the world, steps, and reads back where their icons landed. World x and z
 * become panel x and y, after scale and offset, and icons flagged to stay visible are held inside
 * four edge transforms. Icons are created and placed during frames, so a Step stands between a
 * change and the check on it. The last fixture repeats the edge check on templates loaded from the
 * content folder.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/RectTransform.h"
#include "game/minimap/MiniMap.h"
#include "game/minimap/MiniMapKuai.h"
#include "game/minimap/MiniMapPoint.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class MiniMapTest : public testing_support::EngineTest {
protected:
    // The position is set after parenting, so it is relative to the parent. A null parent leaves
    // the object a root, which is how the panel itself is made.
    RectTransform* Rect(const std::string& name, Transform* parent, Vector2 at = {})
    {
        GameObject* go = GameObject::CreateWithTransform(name, "RectTransform");
        if (parent) go->GetTransform()->SetParent(parent, false);
        auto* r = RectTransform::Of(go->GetTransform());
        r->SetAnchoredPosition(at);
        return r;
    }

    /// A minimap 200 x 200 around the origin: edges at y = +-100 and x = +-100.
    MiniMap* Panel()
    {
        RectTransform* root = Rect("MiniMapPanel", nullptr);
        auto* mini = root->GetGameObject()->AddComponent<MiniMap>();
        mini->map = Rect("Map", root);
        mini->center = Rect("Center", root);
        // The order matters: top, bottom, left, right. Tests below move or read the right edge as
        // limits[3].
        mini->limits = {Rect("Top", root, {0, 100}), Rect("Bottom", root, {0, -100}), Rect("Left", root, {-100, 0}),
                        Rect("Right", root, {100, 0})};
        return mini;
    }

    // The yaw is in degrees about the vertical axis. Position, yaw, alwaysShow and type are all in
    // place before the object is activated, so the minimap meets a finished marker.
    MiniMapPoint* Marker(const std::string& name, Vector3 at, float yaw = 0.0f, bool always = false,
                         MiniMapPoint::MiniPointType type = MiniMapPoint::MiniPointType::Other)
    {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);  // set up before it registers
        go->GetTransform()->SetPosition(at);
        go->GetTransform()->SetEulerAngles({0, yaw, 0});
        auto* p = go->AddComponent<MiniMapPoint>();
        p->alwaysShow = always;
        p->type = type;
        go->SetActive(true);
        return p;
    }

    // Gives null while the marker has no icon, so tests can assert on it before reading a
    // position.
    static RectTransform* Icon(MiniMapPoint* p)
    {
        return p->inMiniMapUI ? RectTransform::Of(p->inMiniMapUI.Get()) : nullptr;
    }
};

TEST_F(MiniMapTest, MarkersProjectAndAlwaysShownOnesStayInside)
{
    // In the first case x is 100 * 0.5 + 10 = 60 and y is 50 * 0.5 + 0 = 25; the marker's height
    // of 7 plays no part. A marker that is not always shown keeps its place beyond the edge, x =
    // 1000, while an always-shown one is cut on each axis by itself, so (-300, -400) ends in the
    // corner (-100, -100).
    struct Case {
        const char* what;
        Vector3 world;
        float yaw;
        float scale;
        Vector2 offset;
        bool always;
        bool useRange;
        Vector2 expected;  // icon position on the panel
    } cases[] = {
        {"scaled and offset", {100, 7, 50}, 0, 0.5f, {10, 0}, false, false, {60, 25}},
        {"outside, not always shown", {1000, 0, 50}, 0, 1, {0, 0}, false, false, {1000, 50}},
        {"outside, right edge", {1000, 0, 50}, 0, 1, {0, 0}, true, false, {100, 50}},
        {"outside, bottom left corner", {-300, 0, -400}, 0, 1, {0, 0}, true, false, {-100, -100}},
        {"outside, circle", {300, 0, 400}, 0, 1, {0, 0}, true, true, {60, 80}},
        {"inside, circle", {30, 0, 40}, 0, 1, {0, 0}, true, true, {30, 40}},
    };
    MiniMap* mini = Panel();
    Step();
    // The range comes from the edges 100 away from the middle and serves as the radius in the
    // circle cases: (300, 400) is 500 long, so it shrinks by 100 / 500 to (60, 80) and keeps its
    // direction. The point (30, 40) is only 50 long and stays.
    EXPECT_FLOAT_EQ(mini->range, 100.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mini->scale = c.scale;
        mini->centeroffset = c.offset;
        mini->useRange = c.useRange;
        MiniMapPoint* p = Marker("Task", c.world, c.yaw, c.always);
        Step();
        RectTransform* icon = Icon(p);
        ASSERT_NE(icon, nullptr);
        EXPECT_NEAR(icon->GetPosition().x, c.expected.x, 1e-3f);
        EXPECT_NEAR(icon->GetPosition().y, c.expected.y, 1e-3f);
        // The marker has to be gone before the next case, and the map must be left without
        // children; a leftover icon would show up in this count.
        DestroyImmediate(p->GetGameObject());
        Step();
        EXPECT_EQ(mini->map->ChildCount(), 0);
    }
}

TEST_F(MiniMapTest, PlayerIconTurnsAndScrollsTheMap)
{
    MiniMap* mini = Panel();
    mini->followPlayer = true;
    mini->isAngleFollowPlayer = true;
    // The task is created before the car, so creation order alone would put its icon first and the
    // sibling check at the end would fail.
    MiniMapPoint* task = Marker("Task", {10, 0, 10});
    MiniMapPoint* car = Marker("Car", {40, 0, -20}, 90.0f, false, MiniMapPoint::MiniPointType::Player);
    Step();
    RectTransform* icon = Icon(car);
    ASSERT_NE(icon, nullptr);
    // A yaw of 90 turns the icon by -90 about z, which reads back as 270.
    EXPECT_NEAR(icon->GetLocalEulerAngles().z, 270.0f, 1e-3f);
    // The map moves by the negated player position, (40, -20) to (-40, 20), which brings the
    // player's icon to the middle of the panel.
    EXPECT_NEAR(Vector2::Distance(mini->map->GetAnchoredPosition(), {-40, 20}), 0.0f, 1e-3f);
    // Turning the x axis shows the direction without depending on how the angle is written: +90
    // takes (1, 0, 0) to (0, 1, 0), while -90 would give y = -1.
    Vector3 turn = mini->center->GetLocalRotation() * Vector3(1, 0, 0);
    EXPECT_NEAR(turn.y, 1.0f, 1e-3f);  // turned by +90 against the icon's -90
    // The player's icon is first among the marker icons.
    EXPECT_LT(icon->GetSiblingIndex(), Icon(task)->GetSiblingIndex());
}

// An icon is turned again only when its marker turns: a marker that turns turns its icon, an icon
// turned from outside is turned back, and an always-shown icon that moves back inside the edges is
// placed where its marker is.
TEST_F(MiniMapTest, IconsFollowTurnsAndMovesAfterStandingStill)
{
    MiniMap* mini = Panel();
    MiniMapPoint* task = Marker("Task", {1000, 0, 50}, 30.0f, true);
    // Several frames without any change, so the steps that follow start from a marker already at
    // rest.
    Step(3);
    RectTransform* icon = Icon(task);
    ASSERT_NE(icon, nullptr);
    EXPECT_NEAR(icon->GetLocalEulerAngles().z, 330.0f, 1e-3f);
    EXPECT_NEAR(icon->GetPosition().x, 100.0f, 1e-3f);  // held at the right edge

    task->GetTransform()->SetEulerAngles({0, 60, 0});
    Step();
    EXPECT_NEAR(icon->GetLocalEulerAngles().z, 300.0f, 1e-3f);
    // Only the icon is turned here, the marker keeps its yaw of 60. The next frame must notice the
    // difference and put 360 - 60 = 300 back.
    icon->SetLocalEulerAngles({0, 0, 10});
    Step();
    EXPECT_NEAR(icon->GetLocalEulerAngles().z, 300.0f, 1e-3f);

    task->GetTransform()->SetPosition({20, 0, 30});
    Step();
    EXPECT_NEAR(icon->GetPosition().x, 20.0f, 1e-3f);
    EXPECT_NEAR(icon->GetPosition().y, 30.0f, 1e-3f);
    // The marker stands still at x = 20 and only the edge moves, to x = 10. Placement therefore
    // cannot depend on marker movement alone; the icon has to be held at the new edge.
    mini->limits[3]->SetAnchoredPosition({10, 0});  // the right edge moves in over the icon
    Step();
    EXPECT_NEAR(icon->GetPosition().x, 10.0f, 1e-3f);

    // The whole panel moves: its edges and the map under it move along.
    RectTransform::Of(mini->GetGameObject()->GetTransform())->SetAnchoredPosition({50, 0});
    Step();
    // The right edge is now at 10 + 50 = 60 and the marker's own place at 20 + 50 = 70, so the
    // icon is still held at the edge.
    EXPECT_NEAR(icon->GetPosition().x, 60.0f, 1e-3f);
    EXPECT_NEAR(icon->GetPosition().y, 30.0f, 1e-3f);
    task->GetTransform()->SetPosition({-20, 0, 30});
    Step();
    EXPECT_NEAR(icon->GetPosition().x, 30.0f, 1e-3f);  // inside: where the marker is, 50 over
}

TEST_F(MiniMapTest, RegistrationFollowsEnablingWithOneIconEach)
{
    MiniMapPoint* early = Marker("Early", {0, 0, 0});
    Step();  // starts before any minimap exists
    MiniMap* mini = Panel();
    MiniMapPoint* car = Marker("Car", {5, 0, 5});
    Step();
    // A marker that started without a minimap is not picked up when one appears later; it gets its
    // icon only after being enabled again, as done below.
    EXPECT_FALSE(early->inMiniMapUI);
    // A second registration is refused with null and adds no icon, so the child count stays at 1.
    EXPECT_EQ(mini->AddPoint(car), nullptr);  // already registered
    EXPECT_EQ(mini->map->ChildCount(), 1);

    // Repeated rounds would show entries or icons piling up, since each round has to take the old
    // ones away before adding new ones.
    for (int i = 0; i < 3; ++i) {
        car->GetGameObject()->SetActive(false);
        Step();
        car->GetGameObject()->SetActive(true);
        Step();
    }
    // Here the component is switched and not its object, and both changes fall between two frames.
    // That is enough to register the early marker with the minimap that now exists.
    early->SetEnabled(false);
    early->SetEnabled(true);
    Step();
    EXPECT_EQ(mini->points.size(), 2u);
    EXPECT_EQ(mini->map->ChildCount(), 2);
    EXPECT_TRUE(early->inMiniMapUI);
}

// Gone entries leave the list as it is walked: the survivors keep their order, and one after a
// gap is still placed (and moved again) in the same frame.
TEST_F(MiniMapTest, GoneEntriesLeaveWhileTheRestArePlaced)
{
    MiniMap* mini = Panel();
    mini->scale = 1;
    MiniMapPoint* first = Marker("First", {10, 0, 20});
    MiniMapPoint* last = Marker("Last", {30, 0, 40});
    Step();
    ASSERT_EQ(mini->points.size(), 2u);
    // Handles that read empty between the two, as a marker freed without leaving would leave.
    mini->points.insert(mini->points.begin() + 1, Ref<MiniMapPoint>());
    // The list now reads first, empty, empty, last. Two gaps side by side catch a walk that steps
    // over the next entry after removing one.
    mini->points.insert(mini->points.begin() + 1, Ref<MiniMapPoint>());
    last->GetTransform()->SetPosition({-50, 0, 60});
    Step();
    ASSERT_EQ(mini->points.size(), 2u);
    EXPECT_EQ(mini->points[0].Get(), first);
    EXPECT_EQ(mini->points[1].Get(), last);
    EXPECT_NEAR(Icon(first)->GetPosition().x, 10, 1e-3f);
    EXPECT_NEAR(Icon(first)->GetPosition().y, 20, 1e-3f);
    EXPECT_NEAR(Icon(last)->GetPosition().x, -50, 1e-3f);
    EXPECT_NEAR(Icon(last)->GetPosition().y, 60, 1e-3f);
}

TEST_F(MiniMapTest, TileLiesUnderTheIconsAtItsWorldPlace)
{
    MiniMap* mini = Panel();
    // The car's icon is on the map before the tile comes, so the tile's image has to be put below
    // it and not just appended.
    MiniMapPoint* car = Marker("Car", {0, 0, 0});
    Step();
    GameObject* go = GameObject::Create("Block");
    go->GetTransform()->SetPosition({200, 0, -130});
    go->GetTransform()->SetEulerAngles({0, 30, 0});
    auto* tile = go->AddComponent<MiniMapKuai>();
    tile->offset = {5, 5};
    Step();
    ASSERT_TRUE(tile->inMiniMapUI);
    auto* rect = RectTransform::Of(tile->inMiniMapUI.Get());
    // Siblings are drawn in order, so index 0 lies under the other icons.
    EXPECT_EQ(rect->GetSiblingIndex(), 0);
    EXPECT_NEAR(Vector2::Distance(rect->GetSizeDelta(), {130, 130}), 0.0f, 1e-4f);
    // The tile's own offset is added to its world place: 200 + 5 = 205 and -130 + 5 = -125.
    EXPECT_NEAR(rect->GetPosition().x, 205.0f, 1e-3f);
    EXPECT_NEAR(rect->GetPosition().y, -125.0f, 1e-3f);
    EXPECT_NEAR(rect->GetLocalEulerAngles().z, 330.0f, 1e-3f);
    EXPECT_NEAR(Vector2::Distance(RectTransform::Of(car->inMiniMapUI.Get())->GetSizeDelta(), {32, 32}), 0.0f, 1e-4f);

    // Deactivating the tile takes its image off the map and leaves the car's icon alone;
    // activating it again brings one image back.
    go->SetActive(false);
    Step();
    EXPECT_EQ(mini->map->ChildCount(), 1);
    go->SetActive(true);
    Step();
    EXPECT_EQ(mini->map->ChildCount(), 2);
}

}  // namespace

namespace {

// Points the engine at the content folder outside the test content, so that Resources finds the
// templates used below.
class MiniMapContentTest : public testing_support::EngineTest {
protected:
    std::string ContentDir() const override { return testing_support::TestContentDir() + "/../../content"; }
};

TEST_F(MiniMapContentTest, PanelTemplateClampsMarkersToItsEdges)
{
    GameObject* panel = Resources::Instantiate("MiniMap/MiniMapPanel");
    ASSERT_NE(panel, nullptr);
    GameObject* marker = Resources::Instantiate("MiniMap/TaskMarker");
    GameObject* tile = Resources::Instantiate("MiniMap/MapTile");
    ASSERT_NE(marker, nullptr);
    ASSERT_NE(tile, nullptr);
    // All three templates must load without a logged error, which would otherwise pass unnoticed
    // as long as the objects are not null.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    marker->GetTransform()->SetPosition({500, 0, 0});
    auto* mini = panel->GetComponent<MiniMap>();
    mini->followPlayer = false;
    Step();
    // This range follows from the template's own edges, unlike the 100 of the panels built in
    // code.
    EXPECT_NEAR(mini->range, 114.0f, 1e-3f);
    auto* icon = RectTransform::Of(marker->GetComponent<MiniMapPoint>()->inMiniMapUI.Get());
    ASSERT_NE(icon, nullptr);
    // Compared with the edge's actual position and not a fixed number, because the template's
    // panel need not sit at the origin. The marker at x = 500 is far beyond it.
    EXPECT_NEAR(icon->GetPosition().x, mini->limits[3]->GetPosition().x, 1e-3f);
    EXPECT_NEAR(Vector2::Distance(icon->GetSizeDelta(), {32, 32}), 0.0f, 1e-4f);
    auto* tileImage = RectTransform::Of(tile->GetComponent<MiniMapKuai>()->inMiniMapUI.Get());
    ASSERT_NE(tileImage, nullptr);
    EXPECT_NEAR(Vector2::Distance(tileImage->GetSizeDelta(), {130, 130}), 0.0f, 1e-4f);
}

}  // namespace
