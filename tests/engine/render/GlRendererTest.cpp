#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OverlayDrawList.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

constexpr int kW = 160, kH = 120;
const Color kGrey{0.5f, 0.5f, 0.5f, 1};

// An overlay item of two triangles over x0..x1, y0..y1 (screen pixels, y up), split along the rising
// diagonal; `firstUv` is the first corner's texture point.
OverlayDrawList::Item OverlayQuad(float x0, float y0, float x1, float y1, Color c, Vector2 firstUv = {0, 0})
{
    using V = OverlayDrawList::Vertex;
    OverlayDrawList::Item item;
    item.vertices = {V{{x0, y0}, firstUv, c}, V{{x1, y0}, {1, 0}, c}, V{{x1, y1}, {1, 1}, c},
                     V{{x0, y0}, {0, 0}, c},  V{{x1, y1}, {1, 1}, c}, V{{x0, y1}, {0, 1}, c}};
    return item;
}

class GlRendererTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Screen::SetResolution(kW, kH);
        ASSERT_TRUE(System().EnsureRenderer()) << "no off-screen OpenGL (scripts/setup installs Mesa)";
    }
    RenderSystem& System() { return *Eng().GetSystem<RenderSystem>(); }

    Camera* MakeCamera(Color clear, float depth = 0, Rect rect = {0, 0, 1, 1})
    {
        GameObject* go = GameObject::Create("Cam");
        go->GetTransform()->SetPosition({0, 0, -5});
        auto* cam = go->AddComponent<Camera>();
        cam->SetClearFlags(CameraClearFlags::SolidColor);
        cam->SetBackgroundColor(clear);
        cam->SetDepth(depth);
        cam->SetRect(rect);
        return cam;
    }
    MeshRenderer* MakeShape(PrimitiveType type, Color color, const char* shader = "Unlit/Color")
    {
        GameObject* go = CreatePrimitive(type);
        auto* mr = go->GetComponent<MeshRenderer>();
        auto mat = std::make_shared<Material>(shader);
        mat->SetColor(color);
        mr->SetSharedMaterial(mat);
        return mr;
    }
    // A quad filling an orthographic view, textured with one black and one white texel side by side.
    std::pair<MeshRenderer*, std::shared_ptr<Texture2D>> BlackWhiteQuadFillingTheView()
    {
        Camera* cam = MakeCamera(kGrey);
        cam->SetOrthographic(true);
        cam->SetOrthographicSize(0.5f);
        cam->SetAspect(1.0f);
        MeshRenderer* quad = MakeShape(PrimitiveType::Quad, Color::White());
        auto tex = Texture2D::Create(2, 1, TextureFormat::RGBA32, false);
        tex->SetFilterMode(FilterMode::Point);
        tex->SetPixel(0, 0, Color::Black());
        tex->SetPixel(1, 0, Color::White());
        tex->Apply();
        quad->GetSharedMaterial()->SetMainTexture(tex);
        return {quad, tex};
    }
    std::shared_ptr<Texture2D> Screenshot()
    {
        Step();
        return ScreenCapture::CaptureScreenshotAsTexture();
    }
};

void ExpectColor(const Texture2D& t, int x, int y, Color want, float tol = 0.06f)
{
    Color c = t.GetPixel(x, y);
    EXPECT_NEAR(c.r, want.r, tol) << "at " << x << "," << y;
    EXPECT_NEAR(c.g, want.g, tol) << "at " << x << "," << y;
    EXPECT_NEAR(c.b, want.b, tol) << "at " << x << "," << y;
}

// The start-up's warm-up draw runs on a thread of its own: a renderer asked for its description at once
// waits for it and finds its context current, and one taken apart before it ever draws waits too.
TEST(GlRendererStartTest, ARendererUsedAtOnceAfterItIsMadeFindsItsContext)
{
    std::string error;
    std::unique_ptr<GlRenderer> described = GlRenderer::CreateOffscreen(error);
    ASSERT_NE(described, nullptr) << error;
    const std::string description = described->Description();
    EXPECT_EQ(description.find('?'), std::string::npos) << description;
    EXPECT_NE(description.find(" on "), std::string::npos) << description;
    described.reset();
    std::unique_ptr<GlRenderer> unused = GlRenderer::CreateOffscreen(error);
    ASSERT_NE(unused, nullptr) << error;
    unused.reset();
}

TEST_F(GlRendererTest, CubeBeforeCameraShowsItsColourAndClearAround)
{
    MakeCamera(kGrey);
    MakeShape(PrimitiveType::Cube, Color::Red());
    auto shot = Screenshot();
    ExpectColor(*shot, kW / 2, kH / 2, Color::Red());
    for (auto [x, y] : {std::pair{0, 0}, {kW - 1, 0}, {0, kH - 1}, {kW - 1, kH - 1}}) ExpectColor(*shot, x, y, kGrey);

    // Another layer outside the culling mask is not drawn.
    Camera::Main();
    for (Camera* c : Camera::AllCameras()) c->SetCullingMask(1 << 3);
    ExpectColor(*Screenshot(), kW / 2, kH / 2, kGrey);
}

TEST_F(GlRendererTest, AMeshChangedAfterItWasDrawnIsDrawnAsItIsNow)
{
    MakeCamera(kGrey);
    MeshRenderer* cube = MakeShape(PrimitiveType::Cube, Color::Red());
    auto* filter = cube->GetGameObject()->GetComponent<MeshFilter>();
    ExpectColor(*Screenshot(), kW / 2, kH / 2, Color::Red());

    // Halved and moved a unit right (about 21 pixels at this distance): the centre shows the clear
    // colour, the cube is to its right.
    std::vector<Vector3> moved = filter->GetSharedMesh()->GetVertices();
    for (Vector3& v : moved) v = v * 0.5f + Vector3{1, 0, 0};
    filter->GetSharedMesh()->SetVertices(moved);
    auto shot = Screenshot();
    ExpectColor(*shot, kW / 2, kH / 2, kGrey);
    ExpectColor(*shot, kW / 2 + 21, kH / 2, Color::Red());

    // Another mesh in the same filter, and one without triangles, which draws nothing.
    filter->SetSharedMesh(Mesh::CreatePrimitive(PrimitiveType::Cube));
    ExpectColor(*Screenshot(), kW / 2, kH / 2, Color::Red());
    filter->GetSharedMesh()->SetTriangles({}, 0);
    ExpectColor(*Screenshot(), kW / 2, kH / 2, kGrey);
}

TEST_F(GlRendererTest, OrthographicViewportFillsOnlyItsRectangle)
{
    Camera* cam = MakeCamera(Color::Green(), 0, {0, 0, 0.5f, 0.5f});
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(0.25f);  // the cube's face fills the whole small view
    MakeShape(PrimitiveType::Cube, Color::Blue());
    auto shot = Screenshot();
    ExpectColor(*shot, kW / 4, kH / 4, Color::Blue());           // inside the viewport: the cube
    ExpectColor(*shot, 1, 1, Color::Blue());                     // the view's corner is still the cube
    ExpectColor(*shot, kW * 3 / 4, kH * 3 / 4, Color::Black());  // outside: the opaque black screen
    ExpectColor(*shot, kW * 3 / 4, kH / 4, Color::Black());
}

TEST_F(GlRendererTest, TextureOffsetMovesThePattern)
{
    auto [quad, tex] = BlackWhiteQuadFillingTheView();
    struct Case {
        float offset;
        Color left, right;
    } cases[] = {{0.0f, Color::Black(), Color::White()}, {0.5f, Color::White(), Color::Black()}};
    for (const Case& c : cases) {
        quad->GetSharedMaterial()->SetMainTextureOffset({c.offset, 0});
        auto shot = Screenshot();
        SCOPED_TRACE(c.offset);
        ExpectColor(*shot, kW / 2 - 15, kH / 2, c.left);
        ExpectColor(*shot, kW / 2 + 15, kH / 2, c.right);
    }
}

// A texture's filter changed after it was drawn samples the next frame with the new filter.
TEST_F(GlRendererTest, FilterChangedAfterDrawingSamplesTheNextFrame)
{
    auto [quad, tex] = BlackWhiteQuadFillingTheView();
    // Between the black texel's centre and the white one's: black when sampled nearest, a mix filtered.
    const int x = kW / 2 - 15;
    EXPECT_LT(Screenshot()->GetPixel(x, kH / 2).r, 0.05f);
    tex->SetFilterMode(FilterMode::Bilinear);
    float mixed = Screenshot()->GetPixel(x, kH / 2).r;
    EXPECT_GT(mixed, 0.15f);
    EXPECT_LT(mixed, 0.5f);
    tex->SetFilterMode(FilterMode::Point);
    EXPECT_LT(Screenshot()->GetPixel(x, kH / 2).r, 0.05f);
}

TEST_F(GlRendererTest, DirectionalLightDarkensFacesTurnedAway)
{
    MakeCamera(Color::Black());
    MakeShape(PrimitiveType::Cube, Color::White(), "Standard");
    GameObject* lightObject = GameObject::Create("Sun");
    auto* light = lightObject->AddComponent<Light>();
    light->type = LightType::Directional;
    // Shining along +z the light falls on the face towards the camera; turned round, only ambient
    // light is left there.
    lightObject->GetTransform()->SetEulerAngles({0, 0, 0});
    float lit = Screenshot()->GetPixel(kW / 2, kH / 2).r;
    lightObject->GetTransform()->SetEulerAngles({0, 180, 0});
    float away = Screenshot()->GetPixel(kW / 2, kH / 2).r;
    EXPECT_GT(lit, 0.9f);
    EXPECT_NEAR(away, RenderSettings::GetAmbientLight().r, 0.05f);
}

// A surface whose triangles each have one normal, under directional light, takes its light per
// vertex; one whose normals vary across a face (edited after it was drawn) or that a point light
// shines on is lit per pixel: brighter at the centre, where the normal or the lamp faces it, than
// near its sides.
TEST_F(GlRendererTest, SurfacesAreLitPerPixelWhereTheLightVariesAcrossAFace)
{
    Camera* cam = MakeCamera(Color::Black());
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(0.5f);
    cam->SetAspect(1.0f);
    struct Case {
        const char* name;
        bool bentNormals, pointLight;
    };
    for (const Case& c : {Case{"normals bent after a frame", true, false}, Case{"a point light", false, true}}) {
        SCOPED_TRACE(c.name);
        MeshRenderer* quad = MakeShape(PrimitiveType::Quad, kGrey, "Standard");
        auto* filter = quad->GetGameObject()->GetComponent<MeshFilter>();
        filter->SetSharedMesh(Mesh::CreatePrimitive(PrimitiveType::Quad));
        GameObject* lightObject = GameObject::Create("Light");
        auto* light = lightObject->AddComponent<Light>();
        light->type = c.pointLight ? LightType::Point : LightType::Directional;
        light->range = 0.9f;
        lightObject->GetTransform()->SetPosition({0, 0, -0.3f});
        auto shot = Screenshot();
        if (c.bentNormals) {
            // Flat: one light across the face.
            EXPECT_NEAR(shot->GetPixel(kW / 2, kH / 2).r, shot->GetPixel(kW / 2 + 40, kH / 2).r, 0.01f);
            // Turned outwards towards the left and right edges: facing the light only midway.
            Mesh& mesh = *filter->GetSharedMesh();
            std::vector<Vector3> normals;
            for (const Vector3& v : mesh.GetVertices()) normals.push_back(Vector3{v.x * 4, 0, -1}.Normalized());
            mesh.SetNormals(normals);
            shot = Screenshot();
        }
        EXPECT_GT(shot->GetPixel(kW / 2, kH / 2).r, shot->GetPixel(kW / 2 + 40, kH / 2).r + 0.05f);
        EXPECT_GT(shot->GetPixel(kW / 2, kH / 2).r, shot->GetPixel(kW / 2 - 40, kH / 2).r + 0.05f);
        DestroyImmediate(quad->GetGameObject());
        DestroyImmediate(lightObject);
    }
}

// Closed shapes drawn opaque leave out their faces turned away; the faces towards the camera show,
// lit by a light shining from the camera, whatever the shape, its mirroring or its turn (a round end
// seen end-on included).
TEST_F(GlRendererTest, ClosedShapesShowTheirFacesTurnedTowardsTheCamera)
{
    MakeCamera(Color::Black());
    GameObject* lightObject = GameObject::Create("Sun");
    lightObject->AddComponent<Light>()->type = LightType::Directional;
    struct Case {
        PrimitiveType type;
        Vector3 scale, euler;
    };
    for (const Case& c :
         {Case{PrimitiveType::Cube, {1, 1, 1}, {}}, Case{PrimitiveType::Cube, {-1, 1, 1}, {}},
          Case{PrimitiveType::Cube, {1, 1, -1}, {0, 180, 0}}, Case{PrimitiveType::Sphere, {1, 1, 1}, {}},
          Case{PrimitiveType::Sphere, {1, -1, 1}, {}}, Case{PrimitiveType::Capsule, {1, 1, 1}, {0, 0, 90}},
          Case{PrimitiveType::Cylinder, {-1, 1, 1}, {0, 30, 0}}, Case{PrimitiveType::Capsule, {1, 1, 1}, {90, 0, 0}},
          Case{PrimitiveType::Sphere, {1, 1, 1}, {-90, 0, 0}}, Case{PrimitiveType::Cylinder, {1, 1, 1}, {90, 0, 0}}}) {
        MeshRenderer* shape = MakeShape(c.type, Color::White(), "Standard");
        shape->GetTransform()->SetLocalScale(c.scale);
        shape->GetTransform()->SetEulerAngles(c.euler);
        EXPECT_GT(Screenshot()->GetPixel(kW / 2, kH / 2).r, 0.8f)
            << Mesh::PrimitiveName(c.type) << " scaled " << c.scale.x << "," << c.scale.y << "," << c.scale.z;
        DestroyImmediate(shape->GetGameObject());
    }
}

// Where a closed shape's far faces can be seen, they are drawn: from inside it, through the near
// plane cutting it open, and through a hole made after it was drawn closed.
TEST_F(GlRendererTest, TheInsideOfAClosedShapeShowsWhereItCanBeSeen)
{
    Camera* cam = MakeCamera(kGrey);
    cam->SetNearClipPlane(1.0f);
    MeshRenderer* around = MakeShape(PrimitiveType::Sphere, Color::Green());
    around->GetTransform()->SetPosition({0, 0, -5});
    around->GetTransform()->SetLocalScale({20, 20, 20});
    ExpectColor(*Screenshot(), kW / 2, kH / 2, Color::Green());
    DestroyImmediate(around->GetGameObject());

    // From 0.7 to 1.7 units ahead: the near plane at 1 cuts it.
    MeshRenderer* cut = MakeShape(PrimitiveType::Cube, Color::Red());
    cut->GetTransform()->SetPosition({0, 0, -3.8f});
    ExpectColor(*Screenshot(), kW / 2, kH / 2, Color::Red());

    // Whole again, then opened on the side facing the camera: the far inside wall shows.
    cut->GetTransform()->SetPosition({0, 0, 0});
    ExpectColor(*Screenshot(), kW / 2, kH / 2, Color::Red());
    const std::shared_ptr<Mesh>& mesh = cut->GetGameObject()->GetComponent<MeshFilter>()->GetSharedMesh();
    std::vector<int> kept;
    const std::vector<int>& tris = mesh->GetTriangles(0);
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        bool facesCamera = true;
        for (size_t k = 0; k < 3; ++k) facesCamera = facesCamera && mesh->GetVertices()[size_t(tris[t + k])].z < -0.4f;
        if (!facesCamera) kept.insert(kept.end(), {tris[t], tris[t + 1], tris[t + 2]});
    }
    ASSERT_EQ(kept.size() + 6, tris.size());
    mesh->SetTriangles(kept, 0);
    ExpectColor(*Screenshot(), kW / 2, kH / 2, Color::Red());
}

TEST_F(GlRendererTest, CamerasDrawInDepthOrder)
{
    Camera* red = MakeCamera(Color::Red(), 0);
    Camera* blue = MakeCamera(Color::Blue(), 1, {0.5f, 0, 0.5f, 1});
    auto shot = Screenshot();
    ExpectColor(*shot, kW / 4, kH / 2, Color::Red());
    ExpectColor(*shot, kW * 3 / 4, kH / 2, Color::Blue());
    red->SetDepth(2);  // now the full-screen red camera draws last, over the blue one
    (void)blue;
    ExpectColor(*Screenshot(), kW * 3 / 4, kH / 2, Color::Red());
}

// Lights switched between frames light the next frame: fewer, other and the first lights again.
TEST_F(GlRendererTest, LightsChangedBetweenFramesLightTheNextFrame)
{
    MakeCamera(Color::Black());
    MakeShape(PrimitiveType::Cube, Color::White(), "Standard");
    auto* sun = GameObject::Create("Sun")->AddComponent<Light>();
    sun->type = LightType::Directional;
    auto* lamp = GameObject::Create("Lamp")->AddComponent<Light>();
    lamp->type = LightType::Point;
    lamp->range = 10;
    lamp->GetTransform()->SetPosition({0, 0, -2});
    lamp->SetEnabled(false);
    const float ambient = RenderSettings::GetAmbientLight().r;
    EXPECT_GT(Screenshot()->GetPixel(kW / 2, kH / 2).r, 0.9f);
    sun->SetEnabled(false);
    EXPECT_NEAR(Screenshot()->GetPixel(kW / 2, kH / 2).r, ambient, 0.05f);
    lamp->SetEnabled(true);
    EXPECT_GT(Screenshot()->GetPixel(kW / 2, kH / 2).r, ambient + 0.2f);
    lamp->SetEnabled(false);
    sun->SetEnabled(true);
    EXPECT_GT(Screenshot()->GetPixel(kW / 2, kH / 2).r, 0.9f);
}

// Lights that come and go between frames, or move in the hierarchy, light the next frame as they
// stand then: added, put under an inactive object and back, destroyed, and, when more directional
// lights stand than are drawn, the first ones in the hierarchy's order as it is now.
TEST_F(GlRendererTest, LightsAddedMovedAndDestroyedBetweenFramesLightTheNextFrame)
{
    MakeCamera(Color::Black());
    MakeShape(PrimitiveType::Cube, Color::White(), "Standard");
    const float ambient = RenderSettings::GetAmbientLight().r;
    auto centre = [&] { return Screenshot()->GetPixel(kW / 2, kH / 2).r; };
    EXPECT_NEAR(centre(), ambient, 0.05f);
    auto* sun = GameObject::Create("Sun")->AddComponent<Light>();
    sun->type = LightType::Directional;
    EXPECT_GT(centre(), 0.9f);
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    sun->GetTransform()->SetParent(off->GetTransform(), false);
    EXPECT_NEAR(centre(), ambient, 0.05f);
    off->SetActive(true);
    EXPECT_GT(centre(), 0.9f);
    DestroyImmediate(off);
    EXPECT_NEAR(centre(), ambient, 0.05f);
    // Four lights turned away take the directional places; a fifth, facing the cube, lights it only
    // once one of them goes.
    std::vector<Light*> away;
    for (int i = 0; i < 4; ++i) {
        auto* l = GameObject::Create("Away")->AddComponent<Light>();
        l->type = LightType::Directional;
        l->GetTransform()->SetEulerAngles({0, 180, 0});
        away.push_back(l);
    }
    auto* facing = GameObject::Create("Facing")->AddComponent<Light>();
    facing->type = LightType::Directional;
    EXPECT_NEAR(centre(), ambient, 0.05f);
    DestroyImmediate(away[1]);
    EXPECT_GT(centre(), 0.9f);
    // Turned away with its parent, and drawn before the facing one once it hangs under the first.
    auto* later = GameObject::Create("Later")->AddComponent<Light>();
    later->type = LightType::Directional;
    EXPECT_GT(centre(), 0.9f);
    later->GetTransform()->SetParent(away[0]->GetTransform(), false);
    EXPECT_NEAR(centre(), ambient, 0.05f);
}

// Each camera draws with its own view, also when both draw the same kinds of surface in one frame.
TEST_F(GlRendererTest, CamerasSideBySideDrawFromTheirOwnPlaces)
{
    MakeCamera(Color::Black(), 0, {0, 0, 0.5f, 1});
    Camera* aside = MakeCamera(Color::Black(), 1, {0.5f, 0, 0.5f, 1});
    aside->GetTransform()->SetPosition({1.2f, 0, -5});  // the cube in its view, left of its middle
    MakeShape(PrimitiveType::Cube, Color::Red());
    auto shot = Screenshot();
    ExpectColor(*shot, kW / 4, kH / 2, Color::Red());
    ExpectColor(*shot, kW * 3 / 4, kH / 2, Color::Black());
}

// A camera is left out only when a later one clears its whole viewport, colour and depth; what
// shows is the same either way.
TEST_F(GlRendererTest, OnlyCamerasALaterOneClearsWholeAreLeftOut)
{
    struct Case {
        const char* name;
        CameraClearFlags later;
        Rect rect;
        bool target;
        bool firstShows;
    };
    const Case cases[] = {
        {"solid colour over all", CameraClearFlags::SolidColor, {0, 0, 1, 1}, false, false},
        {"sky over all", CameraClearFlags::Skybox, {0, 0, 1, 1}, false, false},
        {"depth only", CameraClearFlags::Depth, {0, 0, 1, 1}, false, true},
        {"nothing cleared", CameraClearFlags::Nothing, {0, 0, 1, 1}, false, true},
        {"part of the screen", CameraClearFlags::SolidColor, {0, 0, 0.5f, 1}, false, true},
        {"into a texture", CameraClearFlags::SolidColor, {0, 0, 1, 1}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera* first = MakeCamera(Color::Red(), 0);
        Camera* later = MakeCamera(Color::Blue(), 1, c.rect);
        later->SetClearFlags(c.later);
        if (c.target) later->SetTargetTexture(RenderTexture::Create(8, 8, 24));
        std::vector<Camera*> shown = GlRenderer::ScreenCamerasShown(Camera::AllCameras(), kW, kH);
        EXPECT_EQ(std::count(shown.begin(), shown.end(), first), c.firstShows ? 1 : 0);
        const bool blue = c.rect.width == 1 && !c.target &&
                          (c.later == CameraClearFlags::SolidColor || c.later == CameraClearFlags::Skybox);
        if (c.later != CameraClearFlags::Skybox)
            ExpectColor(*Screenshot(), kW * 3 / 4, kH / 2, blue ? Color::Blue() : Color::Red());
        DestroyImmediate(first->GetGameObject());
        DestroyImmediate(later->GetGameObject());
    }
}

TEST_F(GlRendererTest, CameraDrawsIntoItsRenderTexture)
{
    Camera* cam = MakeCamera(kGrey);
    auto target = RenderTexture::Create(64, 64, 24);
    cam->SetTargetTexture(target);
    MakeShape(PrimitiveType::Cube, Color::Red());
    Step();
    Color centre = target->GetPixel(32, 32), corner = target->GetPixel(0, 0);
    EXPECT_NEAR(centre.r, 1.0f, 0.05f);
    EXPECT_NEAR(centre.g, 0.0f, 0.05f);
    EXPECT_NEAR(corner.g, 0.5f, 0.05f);
    // The screen has no camera of its own: opaque black.
    ExpectColor(*Screenshot(), kW / 2, kH / 2, Color::Black());

    // Rendered by hand, as a screenshot of chosen cameras does, the picture stands for the frame.
    cam->Render();
    cam->SetBackgroundColor(Color::Blue());
    EXPECT_NEAR(target->GetPixel(0, 0).b, 0.5f, 0.05f);
    Step();
    EXPECT_NEAR(target->GetPixel(0, 0).b, 1.0f, 0.05f);  // a new frame draws it afresh
}

// The screen reads back opaque wherever translucent surfaces and overlay items blended into it; a
// render texture keeps the alpha of what its camera leaves alone.
TEST_F(GlRendererTest, TheScreenReadsOpaqueAndRenderTexturesKeepTheirAlpha)
{
    using Item = OverlayDrawList::Item;
    using V = OverlayDrawList::Vertex;
    MakeCamera(kGrey);
    MakeShape(PrimitiveType::Cube, {1, 0, 0, 0.3f});
    const Color c{0, 0, 1, 0.2f};
    Item item;
    item.vertices = {V{{0, 0}, {0, 0}, c}, V{{kW / 2, 0}, {1, 0}, c},  V{{kW / 2, kH}, {1, 1}, c},
                     V{{0, 0}, {0, 0}, c}, V{{kW / 2, kH}, {1, 1}, c}, V{{0, kH}, {0, 1}, c}};
    System().overlaySource = [item](OverlayDrawList& out) { out.items = {item}; };
    int translucent = 0;
    for (const Color32& p : Screenshot()->GetPixels32()) translucent += p.a != 255;
    EXPECT_EQ(translucent, 0);

    Camera* cam = MakeCamera(kGrey);
    cam->SetClearFlags(CameraClearFlags::Depth);
    auto target = RenderTexture::Create(16, 16, 24);
    Color32 seeThrough;
    seeThrough.r = 10, seeThrough.g = 20, seeThrough.b = 30, seeThrough.a = 40;
    target->StorePixels(std::vector<Color32>(16 * 16, seeThrough));
    cam->SetTargetTexture(target);
    Step();
    EXPECT_NEAR(target->GetPixel(0, 0).a, 40 / 255.0f, 1e-6f);
    EXPECT_GT(target->GetPixel(8, 8).r, 0.2f);  // the cube is drawn in the middle
}

// Opaque meshes may be drawn in any order, but a translucent one blends over exactly what was drawn
// before it in the list: over the clear colour when the cube behind it comes later, over the cube when
// its texture turns translucent after a frame drew it opaque.
TEST_F(GlRendererTest, TranslucentSurfacesBlendOverWhatWasDrawnBeforeThem)
{
    MakeCamera(Color::Black());
    MeshRenderer* glass = MakeShape(PrimitiveType::Quad, {0, 0, 1, 0.5f});
    glass->GetTransform()->SetPosition({0, 0, -1});
    MakeShape(PrimitiveType::Cube, Color::Red());
    ExpectColor(*Screenshot(), kW / 2, kH / 2, {0, 0, 0.5f, 1});
    glass->GetGameObject()->SetActive(false);

    MeshRenderer* pane = MakeShape(PrimitiveType::Quad, Color::White());
    pane->GetTransform()->SetPosition({0, 0, -1});
    auto tex = Texture2D::Create(1, 1, TextureFormat::RGBA32, false);
    tex->SetPixel(0, 0, Color::Green());
    tex->Apply();
    pane->GetSharedMaterial()->SetMainTexture(tex);
    ExpectColor(*Screenshot(), kW / 2, kH / 2, Color::Green());
    tex->SetPixel(0, 0, {0, 1, 0, 0});
    tex->Apply();
    ExpectColor(*Screenshot(), kW / 2, kH / 2, Color::Red());
}

// Copies of one mesh and material are drawn together, each from its own matrix; the group follows
// every change made between frames, and a group too large for one part of the frame is drawn whole.
TEST_F(GlRendererTest, CopiesOfAShapeEachShowWhereTheyStandAfterEveryChange)
{
    Camera* cam = MakeCamera(Color::Black());
    auto red = std::make_shared<Material>("Unlit/Color");
    red->SetColor(Color::Red());
    // 40 spheres of 2,304 indices: more than one part of the frame's vertices.
    std::vector<MeshRenderer*> copies;
    for (int i = 0; i < 40; ++i) {
        MeshRenderer* s = MakeShape(PrimitiveType::Sphere, Color::White());
        s->SetSharedMaterial(red);
        s->GetTransform()->SetPosition({float(i % 8) * 0.8f - 2.8f, float(i / 8) * 0.8f - 1.6f, 0});
        s->GetTransform()->SetLocalScale({0.5f, 0.5f, 0.5f});
        copies.push_back(s);
    }
    auto colourAt = [&](const std::shared_ptr<Texture2D>& shot, const Vector3& world) {
        const Vector3 p = cam->WorldToScreenPoint(world);
        return shot->GetPixel(int(p.x), int(p.y));
    };
    auto shot = Screenshot();
    for (MeshRenderer* s : copies) {
        const Color c = colourAt(shot, s->GetTransform()->GetPosition());
        EXPECT_GT(c.r, 0.9f) << "copy at " << s->GetTransform()->GetPosition().x << ","
                             << s->GetTransform()->GetPosition().y;
    }
    struct Case {
        const char* change;
        std::function<void()> apply;
        Vector3 at;  // a place to look at afterwards
        Color want;
    };
    auto blue = std::make_shared<Material>("Unlit/Color");
    blue->SetColor(Color::Blue());
    const Vector3 first = copies[0]->GetTransform()->GetPosition(), last = copies[39]->GetTransform()->GetPosition();
    const Case cases[] = {
        {"the first copy moved up out of its place",
         [&] {
             copies[0]->GetTransform()->SetPosition({-2.8f, 2.2f, 0});
         },
         first, Color::Black()},
        {"and shows where it went", [] {}, {-2.8f, 2.2f, 0}, Color::Red()},
        {"the last copy given a material of its own", [&] { copies[39]->SetSharedMaterial(blue); }, last,
         Color::Blue()},
        {"a middle copy switched off", [&] { copies[20]->GetGameObject()->SetActive(false); },
         copies[20]->GetTransform()->GetPosition(), Color::Black()},
        {"a copy mirrored",
         [&] {
             copies[21]->GetTransform()->SetLocalScale({-0.5f, 0.5f, 0.5f});
         },
         copies[21]->GetTransform()->GetPosition(), Color::Red()},
        {"the shared material recoloured", [&] { red->SetColor(Color::Green()); },
         copies[10]->GetTransform()->GetPosition(), Color::Green()},
        {"and the copy with its own keeps it", [] {}, last, Color::Blue()},
    };
    for (const Case& c : cases) {
        c.apply();
        const Color got = colourAt(Screenshot(), c.at);
        EXPECT_NEAR(got.r, c.want.r, 0.06f) << c.change;
        EXPECT_NEAR(got.g, c.want.g, 0.06f) << c.change;
        EXPECT_NEAR(got.b, c.want.b, 0.06f) << c.change;
    }
}

// Of two opaque surfaces at one depth the later drawn shows; a copy is drawn with an earlier one of
// its kind only where that cannot change which one it is.
TEST_F(GlRendererTest, ACopyAtTheDepthOfAnotherSurfaceStillShowsOverIt)
{
    MakeCamera(Color::Black());
    MeshRenderer* nearer = MakeShape(PrimitiveType::Quad, Color::Red());
    nearer->GetTransform()->SetPosition({-1.5f, 0, -1});
    MakeShape(PrimitiveType::Quad, Color::Green());
    MeshRenderer* copy = MakeShape(PrimitiveType::Quad, Color::White());
    copy->SetSharedMaterial(nearer->GetSharedMaterial());
    auto shot = Screenshot();
    ExpectColor(*shot, kW / 2, kH / 2, Color::Red());
    ExpectColor(*shot, kW / 2 - 40, kH / 2, Color::Red());
}

// Translucent copies of one mesh and material with another surface between them blend in their order,
// not together.
TEST_F(GlRendererTest, TranslucentCopiesKeepTheirPlaceAmongOtherSurfaces)
{
    MakeCamera(Color::Black());
    MeshRenderer* far = MakeShape(PrimitiveType::Quad, {0, 0, 1, 0.5f});
    far->GetTransform()->SetPosition({0, 0, -1});
    MeshRenderer* middle = MakeShape(PrimitiveType::Quad, {1, 0, 0, 0.5f});
    middle->GetTransform()->SetPosition({0, 0, -1.5f});
    MeshRenderer* near = MakeShape(PrimitiveType::Quad, Color::White());
    near->SetSharedMaterial(far->GetSharedMaterial());
    near->GetTransform()->SetPosition({0, 0, -2});
    // Blue over black, red over that, blue over that.
    ExpectColor(*Screenshot(), kW / 2, kH / 2, {0.25f, 0, 0.625f, 1});
}

// Translucent surfaces at one depth are drawn by render queue, then sorting order, and in the order
// they were made where both are equal: each blends half over what was drawn before it.
TEST_F(GlRendererTest, TranslucentSurfacesAtOneDepthDrawByQueueThenSortingOrder)
{
    struct Keys {
        int queue, order;
    };
    struct Case {
        Keys red, green, blue;
        Color want;  // over black: the last drawn gives half its colour, the one before a quarter, the first an eighth
    };
    const Case cases[] = {
        {{3000, 0}, {3000, 0}, {3000, 0}, {0.125f, 0.25f, 0.5f, 1}},   // as made
        {{3100, 0}, {3000, 5}, {3000, -1}, {0.5f, 0.25f, 0.125f, 1}},  // blue, green, red
        {{3000, 1}, {3000, 1}, {3000, 0}, {0.25f, 0.5f, 0.125f, 1}},   // blue, then red and green as made
        {{2000, 9}, {4000, -9}, {3000, 0}, {0.125f, 0.5f, 0.25f, 1}},  // the queue before the order
    };
    MakeCamera(Color::Black());
    std::vector<MeshRenderer*> quads;
    for (Color c : {Color(1, 0, 0, 0.5f), Color(0, 1, 0, 0.5f), Color(0, 0, 1, 0.5f)}) {
        quads.push_back(MakeShape(PrimitiveType::Quad, c));
        quads.back()->GetTransform()->SetPosition({0, 0, -1});
    }
    for (const Case& c : cases) {
        for (auto [quad, keys] : {std::pair{quads[0], c.red}, {quads[1], c.green}, {quads[2], c.blue}}) {
            quad->GetSharedMaterial()->SetRenderQueue(keys.queue);
            quad->SetSortingOrder(keys.order);
        }
        ExpectColor(*Screenshot(), kW / 2, kH / 2, c.want, 0.03f);
    }
}

TEST_F(GlRendererTest, FogBlendsDistantSurfacesTowardsTheFogColour)
{
    MakeCamera(Color::Black());
    MakeShape(PrimitiveType::Cube, Color::Red());
    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor(Color::Blue());
    RenderSettings::SetFogDensity(1.0f);
    Color c = Screenshot()->GetPixel(kW / 2, kH / 2);
    EXPECT_LT(c.r, 0.05f);
    EXPECT_GT(c.b, 0.95f);
}

TEST_F(GlRendererTest, SkyboxCameraShadesTheSkyFromHorizonToZenithBehindShapes)
{
    const Color tint{0.2f, 0.4f, 0.9f, 1};
    auto sky = std::make_shared<Material>("Skybox/Procedural");
    sky->SetColor("_Tint", tint);
    RenderSettings::SetSkybox(sky);
    Camera* cam = MakeCamera(Color::Black());
    cam->SetClearFlags(CameraClearFlags::Skybox);
    cam->GetTransform()->SetPosition({0, 0, 0});
    cam->GetTransform()->SetEulerAngles({-30, 0, 0});  // looking up: the horizon near the bottom edge
    MeshRenderer* cube = MakeShape(PrimitiveType::Cube, Color::Red());
    cube->GetTransform()->SetPosition({0, 2.9f, 5});
    auto shot = Screenshot();
    const SkyGradient g = SkyGradientOf(tint);
    Color low = shot->GetPixel(kW / 8, 1), high = shot->GetPixel(kW / 8, kH - 2);
    EXPECT_GT(low.g, high.g + 0.1f) << "paler towards the horizon";
    EXPECT_NEAR(low.b, g.horizon.b, 0.1f);
    EXPECT_NEAR(high.r, g.zenith.r, 0.1f);
    ExpectColor(*shot, kW / 2, kH / 2, Color::Red());  // the dome stays behind what is drawn

    RenderSettings::SetSkybox(nullptr);  // no sky material: the plain clear colour again
    ExpectColor(*Screenshot(), kW / 8, 1, cam->GetBackgroundColor());
}

// The sky goes in once the opaque meshes ahead of the first translucent one are drawn: it must still
// stay behind a shape past the dome's radius, lie under what blends, and give way to an opaque shape
// that comes after a translucent one.
TEST_F(GlRendererTest, TheSkyStaysBehindFarShapesAndUnderTranslucentOnes)
{
    RenderSettings::SetSkybox(std::make_shared<Material>("Skybox/Procedural"));
    Camera* cam = MakeCamera(Color::Black());
    cam->SetClearFlags(CameraClearFlags::Skybox);
    cam->GetTransform()->SetPosition({0, 0, 0});
    cam->SetFarClipPlane(100);  // the dome's radius is 50
    const Color sky = Screenshot()->GetPixel(kW / 4, kH / 2);

    MeshRenderer* far = MakeShape(PrimitiveType::Cube, Color::Red());
    far->GetTransform()->SetPosition({0, 0, 80});
    far->GetTransform()->SetLocalScale({20, 20, 1});
    MeshRenderer* glass = MakeShape(PrimitiveType::Quad, {0, 0, 1, 0.5f});
    glass->GetTransform()->SetPosition({-1.92f, 0, 5});
    MeshRenderer* pane = MakeShape(PrimitiveType::Quad, Color::Green());
    pane->GetTransform()->SetPosition({1.92f, 0, 5});
    auto shot = Screenshot();
    ExpectColor(*shot, kW / 2, kH / 2, Color::Red());
    ExpectColor(*shot, kW / 4, kH / 2, Color(sky.r * 0.5f, sky.g * 0.5f, sky.b * 0.5f + 0.5f, 1));
    ExpectColor(*shot, kW * 3 / 4, kH / 2, Color::Green());
    RenderSettings::SetSkybox(nullptr);
}

// An overlay item that paints the whole screen opaque hides what is under it, so the world and the
// items before it are not drawn; anything short of that (a gap, a clip, some alpha, triangles that
// leave part of the screen) must let the world show where it is not painted over.
TEST_F(GlRendererTest, OnlyAnOverlayThatPaintsTheWholeScreenOpaqueHidesTheWorld)
{
    using Item = OverlayDrawList::Item;
    const float w = kW, h = kH;
    const auto quad = [](float x0, float y0, float x1, float y1, Color c) { return OverlayQuad(x0, y0, x1, y1, c); };
    auto see_through = Texture2D::Create(1, 1, TextureFormat::RGBA32, false);
    see_through->SetPixel(0, 0, {1, 1, 1, 0});
    see_through->Apply();
    const Color halfBlue{0.5f, 0, 0.5f, 1};  // a half-transparent blue over the red cube
    struct Probe {
        int x, y;
        Color want;
    };
    struct Case {
        const char* name;
        std::function<std::vector<Item>()> items;
        std::vector<Probe> probes;
    } cases[] = {
        {"opaque over the whole screen",
         [&] { return std::vector<Item>{quad(-5, -5, w + 5, h + 5, Color::Blue())}; },
         {{kW / 2, kH / 2, Color::Blue()}, {0, 0, Color::Blue()}}},
        {"items after the cover still draw",
         [&] {
             return std::vector<Item>{quad(0, 0, w, h, Color::Blue()),
                                      quad(w / 2 - 4, h / 2 - 4, w / 2 + 4, h / 2 + 4, Color::Green())};
         },
         {{kW / 2, kH / 2, Color::Green()}, {0, 0, Color::Blue()}}},
        {"translucent",
         [&] {
             return std::vector<Item>{quad(0, 0, w, h, {0, 0, 1, 0.5f})};
         },
         {{kW / 2, kH / 2, halfBlue}}},
        {"a see-through texture",
         [&] {
             Item item = quad(0, 0, w, h, Color::Blue());
             item.texture = see_through;
             return std::vector<Item>{item};
         },
         {{kW / 2, kH / 2, Color::Red()}}},
        {"a gap at the edge",
         [&] { return std::vector<Item>{quad(2, 0, w, h, Color::Blue())}; },
         {{0, kH / 2, kGrey}, {kW / 2, kH / 2, Color::Blue()}}},
        {"clipped to the left half",
         [&] {
             Item item = quad(0, 0, w, h, Color::Blue());
             item.clipped = true;
             item.clip = Rect(0, 0, w / 2 - 2, h);
             return std::vector<Item>{item};
         },
         {{0, 0, Color::Blue()}, {kW / 2, kH / 2, Color::Red()}}},
        {"two triangles that leave the top middle",
         [&] {
             Item item = quad(0, 0, w, h, Color::Blue());
             item.vertices[4].position = {0, h};
             item.vertices[5].position = {w, 0};  // (0,0) (w,0) (0,h): both keep the bottom edge
             return std::vector<Item>{item};
         },
         {{kW / 2, kH - 2, kGrey}, {kW / 2, 2, Color::Blue()}}},
    };
    MakeCamera(kGrey);
    MakeShape(PrimitiveType::Cube, Color::Red());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Item> items = c.items();
        System().overlaySource = [&](OverlayDrawList& out) { out.items = items; };
        auto shot = Screenshot();
        for (const Probe& p : c.probes) ExpectColor(*shot, p.x, p.y, p.want);
    }
}

// Neighbouring overlay items sampling the same texture are drawn together only where their clips
// agree: each keeps its own clip, or none.
TEST_F(GlRendererTest, NeighbouringOverlayItemsKeepTheirOwnClips)
{
    using Item = OverlayDrawList::Item;
    const auto quad = [](float x0, float y0, float x1, float y1, Color c) { return OverlayQuad(x0, y0, x1, y1, c); };
    Item left = quad(0, 0, kW, kH, Color::Blue());
    left.clipped = true;
    left.clip = Rect(0, 0, kW / 2, kH);
    Item bottom = quad(0, 0, kW, kH, Color::Green());
    bottom.clipped = true;
    bottom.clip = Rect(0, 0, kW, kH / 4);
    Item corner = quad(kW - 10, kH - 10, kW, kH, Color::Blue());
    const std::vector<Item> items{left, bottom, corner};
    MakeCamera(kGrey);
    System().overlaySource = [&](OverlayDrawList& out) { out.items = items; };
    auto shot = Screenshot();
    ExpectColor(*shot, 4, kH / 2, Color::Blue());
    ExpectColor(*shot, kW - 20, kH / 2, kGrey);
    ExpectColor(*shot, kW - 20, 4, Color::Green());
    ExpectColor(*shot, 4, 4, Color::Green());
    ExpectColor(*shot, kW - 4, kH - 4, Color::Blue());
}

// Untextured overlay quads are drawn with the text around them: each still covers what comes before
// it and lies under what comes after, and comes out bit for bit as it does with nothing beside it.
TEST_F(GlRendererTest, PlainOverlayQuadsAmongTextKeepTheirOrderAndColours)
{
    using Item = OverlayDrawList::Item;
    // A corner's texture point off (0, 0): a plain quad must come out the same wherever it samples.
    const auto quad = [](float x0, float y0, float x1, float y1, Color c) {
        return OverlayQuad(x0, y0, x1, y1, c, {0.3f, 0.7f});
    };
    auto text = [](float x0, float y0, float x1, float y1, bool bold) {
        Item item;
        item.kind = Item::Kind::Text;
        item.rect = Rect(x0, y0, x1 - x0, y1 - y0);
        item.fontSize = item.lineHeight = (y1 - y0) / 2;
        item.alignment = 4;
        item.bold = bold;
        item.lines = {{{{"WWW", Color::White()}}, 0}};
        return item;
    };
    MakeCamera(kGrey);
    auto pixels = [&](const std::vector<Item>& items) {
        System().overlaySource = [items](OverlayDrawList& out) { out.items = items; };
        return Screenshot()->GetPixels32();
    };
    auto at = [](const std::vector<Color32>& px, int x, int y) { return px[size_t(y) * kW + size_t(x)]; };
    auto same = [](Color32 a, Color32 b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    // A translucent quad at the bottom left; text elsewhere, regular and bold.
    const Item plain = quad(10, 10, 50, 50, {0.9f, 0.2f, 0.1f, 0.45f});
    const Item regular = text(60, 70, 150, 110, false), bold = text(60, 10, 150, 50, true);
    const std::vector<Color32> alone = pixels({plain});
    struct Case {
        const char* name;
        std::vector<Item> items;
    } cases[] = {
        {"after text", {regular, plain}},
        {"before text", {plain, regular}},
        {"between regular and bold text", {regular, plain, bold}},
        {"between bold and regular text", {bold, plain, regular}},
        {"two quads after text", {regular, quad(100, 100, 110, 110, Color::Blue()), plain}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Color32> px = pixels(c.items);
        for (int y = 10; y < 50; y += 3)
            for (int x = 10; x < 50; x += 3) ASSERT_TRUE(same(at(px, x, y), at(alone, x, y))) << x << "," << y;
    }
    // Text under an opaque quad is hidden; over it, it shows.
    const Color blue{0.1f, 0.2f, 0.9f, 1};
    const std::vector<Color32> under = pixels({text(10, 10, 150, 110, false), quad(0, 0, kW, kH, blue)});
    const std::vector<Color32> over = pixels({quad(0, 0, kW, kH, blue), text(10, 10, 150, 110, false)});
    int hidden = 0, shown = 0;
    for (int y = 10; y < 110; ++y)
        for (int x = 10; x < 150; ++x) {
            hidden += !same(at(under, x, y), at(under, 0, 0));
            shown += !same(at(over, x, y), at(over, 0, 0));
        }
    EXPECT_EQ(hidden, 0);
    EXPECT_GT(shown, 200);
}

// Text whose glyphs reach the atlas frame after frame, each frame's in rows below the last's, comes out as
// the same text drawn by a fresh renderer whose atlas gets every glyph in one frame: each frame's new rows
// reach the font's texture.
TEST_F(GlRendererTest, TextWhoseGlyphsArriveFrameByFrameIsTheTextDrawnAtOnce)
{
    using Item = OverlayDrawList::Item;
    auto text = [](float y0, float size, const char* letters, bool bold) {
        Item item;
        item.kind = Item::Kind::Text;
        item.rect = Rect(2, y0, kW - 4, size * 1.3f);
        item.fontSize = item.lineHeight = size;
        item.alignment = 4;
        item.bold = bold;
        item.lines = {{{{letters, Color::White()}}, 0}};
        return item;
    };
    const std::vector<Item> all{text(2, 10, "abcdefghijklmnopqrstuvwxyz", false), text(18, 16, "ABCDEFGHIJKLM", true),
                                text(42, 24, "NOPQRSTU", false), text(76, 30, "VWXYZ", true)};
    MakeCamera(kGrey);
    auto pixels = [&](size_t count) {
        std::vector<Item> items(all.begin(), all.begin() + ptrdiff_t(count));
        System().overlaySource = [items](OverlayDrawList& out) { out.items = items; };
        return Screenshot()->GetPixels32();
    };
    std::vector<Color32> byFrames;
    for (size_t n = 1; n <= all.size(); ++n) byFrames = pixels(n);
    System().AttachRenderer(nullptr);
    ASSERT_TRUE(System().EnsureRenderer());
    const std::vector<Color32> atOnce = pixels(all.size());
    ASSERT_EQ(byFrames.size(), atOnce.size());
    int lit = 0;
    for (size_t i = 0; i < atOnce.size(); ++i) {
        ASSERT_TRUE(std::memcmp(&byFrames[i], &atOnce[i], sizeof(Color32)) == 0) << "pixel " << i;
        lit += atOnce[i].r > 200;
    }
    EXPECT_GT(lit, 300);
}

// The frame that builds its programs in a few pixels first, with the pages let go of after that and between
// the world and the overlay, comes out as the same scene drawn again with every page kept: a sky, a second
// camera over a corner keeping the first one's colours, meshes lit and plain, textured or not, a line and
// particles.
TEST_F(GlRendererTest, AFrameDrawnWhileItsPagesAreLetGoOfIsTheFrameDrawnWithThemKept)
{
    RenderSettings::SetSkybox(std::make_shared<Material>("Skybox/Procedural"));
    MakeCamera(kGrey)->SetClearFlags(CameraClearFlags::Skybox);
    MakeCamera(kGrey, 1, {0.5f, 0.4f, 0.5f, 0.6f})->SetClearFlags(CameraClearFlags::Depth);
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetPositions({{-3, -1, 0}, {3, -1, 0}});
    line->startWidth = line->endWidth = 0.3f;
    line->startColor = Color::Green();
    line->endColor = Color::Yellow();
    auto* sparks = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
    sparks->Main().startColor = Color::Blue();
    sparks->Main().startLifetime = 100;
    sparks->Emit(5);
    MakeShape(PrimitiveType::Sphere, Color::Green(), "Standard")->GetTransform()->SetPosition({-1.5f, 0.5f, 0});
    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>()->type = LightType::Directional;
    sun->GetTransform()->SetEulerAngles({40, 30, 0});
    MakeShape(PrimitiveType::Cube, Color::Red(), "Standard")->GetTransform()->SetEulerAngles({20, 35, 0});
    MeshRenderer* quad = MakeShape(PrimitiveType::Quad, Color::White());
    auto tex = Texture2D::Create(2, 1, TextureFormat::RGBA32, false);
    tex->SetPixel(0, 0, Color::Blue());
    tex->SetPixel(1, 0, Color::White());
    tex->Apply();
    quad->GetSharedMaterial()->SetMainTexture(tex);
    quad->GetTransform()->SetPosition({1.5f, 0.8f, 1});
    System().overlaySource = [](OverlayDrawList& out) {
        OverlayDrawList::Item text;
        text.kind = OverlayDrawList::Item::Kind::Text;
        text.rect = Rect(10, 60, 140, 50);
        text.fontSize = text.lineHeight = 20;
        text.lines = {{{{"Wg", Color::White()}}, 0}};
        out.items = {OverlayQuad(5, 5, 60, 40, {0.2f, 0.9f, 0.3f, 0.6f}), text};
    };
    GlRenderer& r = *System().GetRenderer();
    Step();
    r.releasePagesWhileDrawing = true;  // the first frame: every program is built while it draws
    ASSERT_TRUE(System().DrawNow());
    const std::vector<Color32> released = r.FramePixels();
    r.releasePagesWhileDrawing = false;
    ASSERT_TRUE(System().DrawNow());
    const std::vector<Color32>& kept = r.FramePixels();
    ASSERT_EQ(released.size(), kept.size());
    EXPECT_TRUE(std::equal(released.begin(), released.end(), kept.begin(), [](const Color32& a, const Color32& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    }));
    // Both show the world and the overlay.
    EXPECT_NE(kept[size_t(kH / 2) * kW + kW / 2].r, kept[0].r);
    EXPECT_GT(kept[size_t(20) * kW + 30].g, 150);
    RenderSettings::SetSkybox(nullptr);
}

// A plain mesh surface is drawn by the textured surfaces' program through the white texel: it shows its
// colour bit for bit as a plain line (a program that samples nothing) shows the same colour, also for
// channels a hair above a rounding boundary, where a texel short of exactly 1 would round them down.
TEST_F(GlRendererTest, PlainMeshesShowTheirColourBitForBitAsPlainLinesDo)
{
    Camera* cam = MakeCamera(kGrey);
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(1.0f);
    MeshRenderer* quad = MakeShape(PrimitiveType::Quad, Color::White());
    quad->GetTransform()->SetPosition({-0.6f, 0, 0});
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetPositions({{0.3f, 0, 0}, {0.9f, 0, 0}});
    line->startWidth = line->endWidth = 0.6f;
    line->startColor = line->endColor = Color::White();
    auto lineMaterial = std::make_shared<Material>("Unlit/Color");
    line->SetSharedMaterial(lineMaterial);
    auto at = [](const Texture2D& t, int x, int y) {
        return t.GetPixels32()[size_t(y) * size_t(t.GetWidth()) + size_t(x)];
    };
    const float above = 0.5002f / 255.0f;  // just past half a step
    for (const Color& c :
         {Color(127 / 255.0f + above, 64 / 255.0f + above, 3 / 255.0f + above, 1),
          Color(254 / 255.0f + above * 0.5f, 0.5f, 1 / 255.0f + above, 1), Color(0.3f, 0.6f, 0.9f, 1)}) {
        SCOPED_TRACE(testing::Message() << c.r << " " << c.g << " " << c.b);
        quad->GetSharedMaterial()->SetColor(c);
        lineMaterial->SetColor(c);
        auto shot = Screenshot();
        const Color32 mesh = at(*shot, kW / 2 - int(0.6f * kH / 2), kH / 2),
                      plain = at(*shot, kW / 2 + int(0.6f * kH / 2), kH / 2);
        EXPECT_EQ(mesh.r, plain.r);
        EXPECT_EQ(mesh.g, plain.g);
        EXPECT_EQ(mesh.b, plain.b);
        const Color32 clear = at(*shot, 0, 0);  // both drawn over the clear colour
        EXPECT_FALSE(mesh.r == clear.r && mesh.g == clear.g && mesh.b == clear.b);
    }
}

TEST_F(GlRendererTest, SpritesLinesParticlesAndPointLightsDrawAtTheCentre)
{
    struct Case {
        const char* name;
        std::function<void()> build;
        Color centre;
    } cases[] = {
        {"sprite",
         [] {
             auto tex = Texture2D::Create(2, 2, TextureFormat::RGBA32, false);
             tex->Fill(Color::Red());
             tex->Apply();
             GameObject::Create("Sprite")->AddComponent<SpriteRenderer>()->SetSprite(
                 Sprite::Create(tex, {0, 0, 2, 2}, {0.5f, 0.5f}, 1.0f));
         },
         Color::Red()},
        {"line",
         [] {
             auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
             line->SetPositions({{-3, 0, 0}, {3, 0, 0}});
             line->startWidth = line->endWidth = 0.5f;
             line->startColor = line->endColor = Color::Green();
         },
         Color::Green()},
        {"particles",
         [] {
             auto* p = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
             p->Main().startSpeed = 0;
             p->Main().startColor = Color::Blue();
             p->Main().startLifetime = 100;
             p->Emit(1);
         },
         Color::Blue()},
        {"point light",
         [] {
             GameObject* go = CreatePrimitive(PrimitiveType::Cube);
             go->GetComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("Standard"));
             GameObject* lamp = GameObject::Create("Lamp");
             lamp->GetTransform()->SetPosition({0, 0, -0.6f});
             auto* light = lamp->AddComponent<Light>();
             light->type = LightType::Point;
             light->range = 100;
         },
         Color(0.95f, 0.95f, 0.95f, 1)},
    };
    MakeCamera(kGrey);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GameObject*> before = Eng().AllObjects(true);
        c.build();
        ExpectColor(*Screenshot(), kW / 2, kH / 2, c.centre, 0.08f);
        for (GameObject* go : Eng().AllObjects(true))
            if (std::find(before.begin(), before.end(), go) == before.end() && !go->GetTransform()->GetParent())
                Eng().DestroyImmediate(go);
    }
}

// The frame is read back a band of rows at a time: whatever the screen's shape, the pixels are those
// of one read of every row, alpha set to full, each band in its place.
TEST_F(GlRendererTest, TheFrameReadInBandsIsTheFrameReadWhole)
{
    MakeCamera(kGrey);
    MakeShape(PrimitiveType::Sphere, Color::Red(), "Standard");
    auto* sun = GameObject::Create("Sun");
    sun->GetTransform()->SetEulerAngles({50, 30, 0});
    sun->AddComponent<Light>()->type = LightType::Directional;
    struct Size {
        int w, h;
    };
    for (const Size size : {Size{64, 600}, Size{700, 200}, Size{kW, kH}, Size{1, 1500}}) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        Screen::SetResolution(size.w, size.h);
        // Translucent stripes up the screen, so rows differ and the drawn alpha is not full.
        System().overlaySource = [size](OverlayDrawList& out) {
            out.items.clear();
            for (int i = 0; i < 7; ++i) {
                const float y0 = float(size.h) * float(i) / 7.0f, y1 = float(size.h) * float(i + 1) / 7.0f;
                out.items.push_back(
                    OverlayQuad(0, y0, float(size.w), y1, {float(i) / 6.0f, 1.0f - float(i) / 6.0f, 0.5f, 0.5f}));
            }
        };
        ASSERT_TRUE(System().DrawNow());
        GlRenderer& r = *System().GetRenderer();
        ASSERT_EQ(r.FrameHeight(), size.h);
        std::vector<Color32> whole(size_t(size.w) * size_t(size.h));
        ASSERT_TRUE(r.ReadFrameRows(0, size.h, whole.data()));
        const std::vector<Color32>& banded = r.FramePixels();
        ASSERT_EQ(banded.size(), whole.size());
        EXPECT_EQ(std::memcmp(banded.data(), whole.data(), whole.size() * sizeof(Color32)), 0);
        EXPECT_NE(std::memcmp(&banded.front(), &banded.back(), sizeof(Color32)), 0);
        EXPECT_TRUE(std::all_of(banded.begin(), banded.end(), [](const Color32& p) { return p.a == 255; }));
    }
}

TEST_F(GlRendererTest, ScreensThatCannotBeDrawnKeepTheClearColours)
{
    MakeCamera(kGrey);
    MakeShape(PrimitiveType::Cube, Color::Red());
    // Without a renderer, and with a screen wider than any frame the driver holds.
    System().AttachRenderer(nullptr);
    ExpectColor(*Screenshot(), kW / 2, kH / 2, kGrey);
    ASSERT_TRUE(System().EnsureRenderer());
    Screen::SetResolution(9000, 4);
    auto shot = Screenshot();
    EXPECT_EQ(shot->GetWidth(), 9000);
    ExpectColor(*shot, 4500, 2, kGrey);
    EXPECT_TRUE(log.Contains("cannot be drawn", LogLevel::Warning));
}

// Pixels of two frames, byte for byte.
bool SamePixels(const std::vector<Color32>& a, const std::vector<Color32>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Color32)) == 0;
}

// A renderer keeps the sky dome it built while the sky's colours and the camera's far plane stay: one that
// drew other skies before draws each as a renderer that draws it first.
TEST_F(GlRendererTest, AKeptSkyDomeIsTheDomeBuiltAnew)
{
    auto sky = std::make_shared<Material>("Skybox/Procedural");
    RenderSettings::SetSkybox(sky);
    Camera* cam = MakeCamera(Color::Black());
    cam->SetClearFlags(CameraClearFlags::Skybox);
    cam->GetTransform()->SetPosition({0, 0, 0});
    cam->GetTransform()->SetEulerAngles({-20, 0, 0});
    MakeShape(PrimitiveType::Cube, Color::Red())->GetTransform()->SetPosition({0, 1, 5});
    struct Sky {
        Color tint;
        float farClip;
    };
    const Sky skies[] = {{{0.2f, 0.4f, 0.9f, 1}, 100},
                         {{0.9f, 0.5f, 0.2f, 1}, 100},
                         {{0.9f, 0.5f, 0.2f, 1}, 30},
                         {{0.2f, 0.4f, 0.9f, 1}, 100}};
    auto draw = [&](const Sky& s) {
        sky->SetColor("_Tint", s.tint);
        cam->SetFarClipPlane(s.farClip);
        Step();
        EXPECT_TRUE(System().DrawNow());
        return System().GetRenderer()->FramePixels();
    };
    std::vector<std::vector<Color32>> kept;
    for (const Sky& s : skies) kept.push_back(draw(s));
    EXPECT_FALSE(SamePixels(kept[0], kept[1]));
    for (size_t i = 0; i < std::size(skies); ++i) {
        System().AttachRenderer(nullptr);
        ASSERT_TRUE(System().EnsureRenderer());
        EXPECT_TRUE(SamePixels(kept[i], draw(skies[i]))) << "sky " << i;
    }
    RenderSettings::SetSkybox(nullptr);
}

}  // namespace
