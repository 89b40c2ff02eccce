#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float tol)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class CameraTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Screen::SetResolution(1280, 720);
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        cam = go->AddComponent<Camera>();
    }
    Camera* cam = nullptr;
};

// The main camera is the enabled camera tagged MainCamera that comes first by depth, the earliest
// made of equal depths.
TEST_F(CameraTest, MainIsTheFirstTaggedCameraByDepth)
{
    auto make = [](const char* name, float depth, bool tagged) {
        GameObject* go = GameObject::Create(name);
        if (tagged) go->SetTag("MainCamera");
        auto* c = go->AddComponent<Camera>();
        c->SetDepth(depth);
        return c;
    };
    cam->SetDepth(1);
    make("Front", -5, false);
    Camera* second = make("Second", -1, true);
    Camera* third = make("Third", -1, true);
    EXPECT_EQ(Camera::Main(), second);
    second->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), third);
    third->GetGameObject()->SetTag("Untagged");
    EXPECT_EQ(Camera::Main(), cam);
    cam->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    cam->SetEnabled(true);
    cam->GetGameObject()->SetActive(false);  // a camera on an inactive object is left out too
    EXPECT_EQ(Camera::Main(), nullptr);
    make("Late", 3, true);
    EXPECT_EQ(Camera::Main()->GetGameObject()->GetName(), "Late");
}

TEST_F(CameraTest, PerspectiveProjectsKnownPointsAndBack)
{
    ASSERT_EQ(Camera::Main(), cam);
    float t = std::tan(30.0f * Mathf::Deg2Rad);  // half of the 60 degree field of view
    float aspect = 1280.0f / 720.0f;
    struct Case {
        Vector3 world, screen;
    } cases[] = {
        {{0, 0, 10}, {640, 360, 10}},
        {{0, 10 * t, 10}, {640, 720, 10}},
        {{-10 * t * aspect, -10 * t, 10}, {0, 0, 10}},
        {{2.5f * t * aspect, 0, 5}, {960, 360, 5}},
    };
    for (const Case& c : cases) {
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, 1e-2f);
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world, 1e-3f);
    }
    ExpectNear(cam->WorldToViewportPoint({0, 10 * t, 10}), {0.5f, 1.0f, 10}, 1e-5f);

    // Turned to look along +x from (0, 0, -10): depth is measured along the new forward axis.
    cam->GetTransform()->SetPosition({0, 0, -10});
    cam->GetTransform()->SetEulerAngles({0, 90, 0});
    ExpectNear(cam->WorldToScreenPoint({5, 0, -10}), {640, 360, 5}, 1e-2f);
    ExpectNear(cam->WorldToScreenPoint({5, 0, -10 - 5 * t * aspect}), {1280, 360, 5}, 1e-2f);

    Ray r = cam->ScreenPointToRay({960, 540, 0});
    Vector3 p = r.GetPoint(20);
    Vector3 back = cam->WorldToScreenPoint(p);
    EXPECT_NEAR(back.x, 960, 1e-2);
    EXPECT_NEAR(back.y, 540, 1e-2);
}

TEST_F(CameraTest, OrthographicViewportRectAndRays)
{
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(5);
    float halfWidth = 5 * 1280.0f / 720.0f;
    ExpectNear(cam->WorldToScreenPoint({halfWidth, 5, 3}), {1280, 720, 3}, 1e-2f);
    ExpectNear(cam->WorldToScreenPoint({0, -2.5f, 40}), {640, 180, 40}, 1e-2f);
    ExpectNear(cam->ScreenToWorldPoint({320, 540, 7}), {-halfWidth / 2, 2.5f, 7}, 1e-3f);
    Ray r = cam->ScreenPointToRay({320, 540, 0});
    ExpectNear(r.direction, {0, 0, 1}, 1e-6f);
    ExpectNear(r.origin, {-halfWidth / 2, 2.5f, cam->GetNearClipPlane()}, 1e-3f);

    // The right half of the screen: the viewport is 640 x 720, so the aspect narrows.
    cam->SetRect(Rect(0.5f, 0, 0.5f, 1));
    EXPECT_EQ(cam->GetPixelRect(), Rect(640, 0, 640, 720));
    float narrow = 5 * 640.0f / 720.0f;
    ExpectNear(cam->WorldToScreenPoint({0, 0, 1}), {960, 360, 1}, 1e-2f);
    ExpectNear(cam->WorldToScreenPoint({narrow, 0, 1}), {1280, 360, 1}, 1e-2f);
}

// A camera keeps its pose and projection between queries; each change before the next query must
// show in it as in a camera made afresh where the first one stands.
TEST_F(CameraTest, ProjectionsFollowEachChangeOfPoseParentsAndSettings)
{
    GameObject* rig = GameObject::Create("Rig");
    GameObject* other = GameObject::Create("Other");
    other->GetTransform()->SetPosition({-30, 4, 2});
    cam->GetTransform()->SetParent(rig->GetTransform(), false);
    cam->GetTransform()->SetLocalPosition({0, 2, -6});
    struct Case {
        const char* name;
        void (*change)(Camera*, GameObject* rig, GameObject* other);
    };
    const Case cases[] = {
        {"the parent moved",
         [](Camera*, GameObject* r, GameObject*) {
             r->GetTransform()->SetPosition({3, 0, 1});
         }},
        {"the parent turned",
         [](Camera*, GameObject* r, GameObject*) {
             r->GetTransform()->SetEulerAngles({0, 40, 0});
         }},
        {"the camera moved",
         [](Camera* c, GameObject*, GameObject*) {
             c->GetTransform()->SetLocalPosition({1, 1, -9});
         }},
        {"the camera turned",
         [](Camera* c, GameObject*, GameObject*) {
             c->GetTransform()->SetLocalEulerAngles({10, -5, 0});
         }},
        {"a wider view", [](Camera* c, GameObject*, GameObject*) { c->SetFieldOfView(90); }},
        {"a smaller screen", [](Camera*, GameObject*, GameObject*) { Screen::SetResolution(800, 600); }},
        {"an aspect of its own", [](Camera* c, GameObject*, GameObject*) { c->SetAspect(2.5f); }},
        {"half the screen", [](Camera* c, GameObject*, GameObject*) { c->SetRect(Rect(0.5f, 0, 0.5f, 1)); }},
        {"another parent",
         [](Camera* c, GameObject*, GameObject* o) { c->GetTransform()->SetParent(o->GetTransform(), false); }},
        {"orthographic", [](Camera* c, GameObject*, GameObject*) { c->SetOrthographic(true); }},
    };
    const Vector3 points[] = {{0, 0, 10}, {4, -2, 25}, {-12, 3, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Vector3& p : points) cam->WorldToScreenPoint(p);  // what the camera may keep
        c.change(cam, rig, other);

        GameObject* freshObject = GameObject::Create("Fresh");
        Transform* ft = freshObject->GetTransform();
        ft->SetPosition(cam->GetTransform()->GetPosition());
        ft->SetRotation(cam->GetTransform()->GetRotation());
        auto* fresh = freshObject->AddComponent<Camera>();
        fresh->SetFieldOfView(cam->GetFieldOfView());
        fresh->SetOrthographic(cam->GetOrthographic());
        fresh->SetRect(cam->GetRect());
        fresh->SetAspect(cam->GetAspect());
        for (const Vector3& p : points) {
            ExpectNear(cam->WorldToScreenPoint(p), fresh->WorldToScreenPoint(p), 1e-2f);
            ExpectNear(cam->WorldToViewportPoint(p), fresh->WorldToViewportPoint(p), 1e-5f);
        }
        Destroy(freshObject);
    }
}

struct Watcher : public Behaviour, public VisibilityReceiver {
    int seen = 0, lost = 0;
    void OnBecameVisible() override { ++seen; }
    void OnBecameInvisible() override { ++lost; }
};

TEST_F(CameraTest, RenderersBecomeVisibleAndInvisibleByFrustumMaskAndCullDistance)
{
    Eng().Types().Register<Watcher, Behaviour>("Watcher");
    GameObject* box = CreatePrimitive(PrimitiveType::Cube);
    auto* watcher = box->AddComponent<Watcher>();
    auto* renderer = box->GetComponent<MeshRenderer>();
    box->GetTransform()->SetPosition({0, 0, -5});  // behind the camera
    Step();
    EXPECT_FALSE(renderer->IsVisible());
    EXPECT_EQ(watcher->seen, 0);

    box->GetTransform()->SetPosition({0, 0, 50});
    Step();
    EXPECT_TRUE(renderer->IsVisible());
    EXPECT_EQ(watcher->seen, 1);

    box->SetLayer(8);
    std::vector<float> distances(32, 0.0f);
    distances[8] = 30.0f;
    cam->SetLayerCullDistances(distances);
    Step();
    EXPECT_FALSE(renderer->IsVisible());
    EXPECT_EQ(watcher->lost, 1);

    box->GetTransform()->SetPosition({0, 0, 20});
    Step();
    EXPECT_EQ(watcher->seen, 2);
    cam->SetCullingMask(~(1 << 8));
    Step();
    EXPECT_EQ(watcher->lost, 2);
    cam->SetCullingMask(-1);
    Step();
    renderer->SetEnabled(false);  // disabling counts as leaving the view
    EXPECT_EQ(watcher->lost, 3);
    EXPECT_EQ(renderer->GetBounds().Size(), Vector3(1, 1, 1));
}

// Headless, renderers nothing listens to are left out of the frame's pass and work their visibility
// out when it is read; a receiver added later is told of changes again from the next frame.
// Headless, and with a renderer that draws only when a picture is taken, renderers nobody listens to
// work their visibility out when it is read; listeners are told each change either way.
TEST_F(CameraTest, RenderersWithoutReceiversWorkOutTheirVisibilityWhenRead)
{
    Eng().Types().Register<Watcher, Behaviour>("Watcher");
    for (bool attached : {false, true}) {
        SCOPED_TRACE(attached ? "renderer attached" : "headless");
        if (attached) {
            ASSERT_TRUE(Eng().GetSystem<RenderSystem>()->EnsureRenderer());
        }
        GameObject* box = CreatePrimitive(PrimitiveType::Cube);
        auto* renderer = box->GetComponent<MeshRenderer>();
        box->GetTransform()->SetPosition({0, 0, -5});
        Step();
        EXPECT_FALSE(renderer->IsVisible());
        box->GetTransform()->SetPosition({0, 0, 50});
        Step();
        EXPECT_TRUE(renderer->IsVisible());
        box->SetActive(false);
        EXPECT_FALSE(renderer->IsVisible());
        box->SetActive(true);

        auto* watcher = box->AddComponent<Watcher>();
        Step();
        EXPECT_EQ(watcher->seen, 1);
        box->GetTransform()->SetPosition({0, 0, -5});
        Step();
        EXPECT_EQ(watcher->lost, 1);
        DestroyImmediate(box);
    }
}

// While nothing draws, a renderer nobody listens to keeps the answer it worked out at its first read
// after a pass until the next pass, whatever moves in between; a pass makes it work it out again.
TEST_F(CameraTest, UnheardRenderersAnswerForThePassTheyWereReadAfter)
{
    GameObject* box = CreatePrimitive(PrimitiveType::Cube);
    auto* renderer = box->GetComponent<MeshRenderer>();
    box->GetTransform()->SetPosition({0, 0, 50});
    Step();
    EXPECT_TRUE(renderer->IsVisible());
    cam->GetTransform()->SetRotation(Quaternion::LookRotation({0, 0, -1}));  // looks away
    EXPECT_TRUE(renderer->IsVisible());                                      // read again in the same frame
    Step();
    EXPECT_FALSE(renderer->IsVisible());
    cam->GetTransform()->SetRotation(Quaternion::Identity());
    Step();
    box->GetTransform()->SetPosition({0, 0, -5});  // out of view after the pass, not yet read
    EXPECT_FALSE(renderer->IsVisible());
    box->GetTransform()->SetPosition({0, 0, 50});
    Step();
    renderer->SetEnabled(false);
    EXPECT_FALSE(renderer->IsVisible());
    renderer->SetEnabled(true);
    EXPECT_FALSE(renderer->IsVisible());  // enabled again: told at the next pass
    Step();
    EXPECT_TRUE(renderer->IsVisible());
}

struct Adder : public Behaviour, public VisibilityReceiver {
    GameObject* other = nullptr;
    void OnBecameVisible() override
    {
        if (other && !other->GetComponent<Watcher>()) other->AddComponent<Watcher>();
    }
};

// The pass reaches only renderers with listeners while nothing draws; a listener added anywhere (late,
// on an object that had none, or by another listener during the pass) or removed is heard from the
// same pass the full walk would reach it; with every frame drawn, every renderer is worked out.
TEST_F(CameraTest, ListenersAreFoundAsTheyComeAndGo)
{
    Eng().Types().Register<Watcher, Behaviour>("Watcher");
    Eng().Types().Register<Adder, Behaviour>("Adder");
    GameObject* first = CreatePrimitive(PrimitiveType::Cube);
    GameObject* second = CreatePrimitive(PrimitiveType::Cube);
    GameObject* plain = CreatePrimitive(PrimitiveType::Cube);
    for (GameObject* go : {first, second, plain}) go->GetTransform()->SetPosition({0, 0, -5});
    auto* early = first->AddComponent<Watcher>();
    Step(3);
    // A listener on the first object adds one to the second as the pass tells it: the second,
    // passed after it, hears in the same pass.
    auto* adder = first->AddComponent<Adder>();
    adder->other = second;
    Step();
    for (GameObject* go : {first, second, plain}) go->GetTransform()->SetPosition({0, 0, 50});
    Step();
    EXPECT_EQ(early->seen, 1);
    auto* late = second->GetComponent<Watcher>();
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->seen, 1);

    // A listener added to the object with none, without anything else changing.
    auto* third = plain->AddComponent<Watcher>();
    Step();
    plain->GetTransform()->SetPosition({0, 0, -5});
    Step();
    EXPECT_EQ(third->lost, 1);

    // Removed listeners hear nothing more; the others still do.
    DestroyImmediate(late);
    DestroyImmediate(second->GetComponent<MeshRenderer>());
    first->GetTransform()->SetPosition({0, 0, -5});
    Step();
    EXPECT_EQ(early->lost, 1);

    // Drawing every frame: the plain renderer is worked out by the pass itself.
    GameObject* unheard = CreatePrimitive(PrimitiveType::Cube);
    unheard->GetTransform()->SetPosition({0, 0, 50});
    auto* system = Eng().GetSystem<RenderSystem>();
    ASSERT_TRUE(system->EnsureRenderer());
    system->drawEveryFrame = true;
    Step();
    unheard->GetTransform()->SetPosition({0, 0, -5});
    EXPECT_TRUE(unheard->GetComponent<MeshRenderer>()->IsVisible());  // as the pass left it
    plain->GetTransform()->SetPosition({0, 0, 50});
    Step();
    EXPECT_FALSE(unheard->GetComponent<MeshRenderer>()->IsVisible());
    EXPECT_EQ(third->seen, 2);
    system->drawEveryFrame = false;
}

}  // namespace
