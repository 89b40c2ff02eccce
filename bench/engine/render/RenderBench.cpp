// One frame of the "ingame" scene, filled with a lit field of cubes and a canvas of images and text,
// drawn off-screen at 1280x720 on the software rasteriser, against the same headless frame with
// rendering off and against a plain OpenGL loop drawing the same triangles and quads in a context of
// its own; the same for level 1 a few seconds into its script, world and HUD; and the headless frame with a renderer
// attached but nothing asking for a picture against the frame without one, which must be the same.
#define GL_GLEXT_PROTOTYPES 1
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/glcorearb.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptRunner.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OverlayDrawList.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/RegisterTypes.h"
#include "game/core/GDEUserDataData.h"
#include "game/core/Main.h"
#include "game/frontend/GameConfiguration.h"
#include "game/frontend/ModeInfo.h"

namespace {

namespace fs = std::filesystem;
using engine::Vector2;

// What is drawn: the "ingame" scene filled with the bench's field and canvas, or level 1 as its
// script plays it, a few seconds in.
enum class Scene { Field, LevelOne };

// Boots the real game from the source tree's content, with a throw-away data folder, and brings it
// to a repeatable moment before timing. Set-up failures are gathered in ok_ and not thrown, so
// callers check Ok before stepping or drawing. Draw also needs the object to have been built with
// renderer set to true, since it dereferences the attached renderer.
class BenchGame {
public:
    BenchGame(bool renderer, Scene scene)
        : dir_(fs::temp_directory_path() / ("render-bench-" + std::to_string(getpid())))
    {
        engine::Log::SetConsole(false);
        engine::RuntimeOptions options;
        options.contentDirectory = std::string(GAME_SOURCE_DIR) + "/content";
        options.dataDirectory = dir_.string();
        runtime_ = std::make_unique<engine::Runtime>(options);
        // The game's types are registered ahead of LoadContent and LoadScene, so that content
        // naming them can be resolved.
        game::RegisterTypes(runtime_->GetEngine().Types());
        ok_ = bool(runtime_->LoadContent());
        // Must agree with kW and kH in PlainGl and with the size given to ScreenCamerasShown, or
        // the two sides would draw different numbers of pixels.
        engine::Screen::SetResolution(1280, 720);
        render_ = runtime_->GetEngine().GetSystem<engine::RenderSystem>();
        if (scene == Scene::LevelOne) {
            // Mode and level are chosen before the scene loads, so its start-up already finds
            // level 1 selected.
            GameConfiguration::ChangeGameMode(GameMode::Normal);
            ModeInfo::GetSington()->SetIsInFreeMode(false);
            Main::Sington()->GetUserData()->Set_nowlevel(1);
        }
        ok_ = ok_ && runtime_->Scenes().LoadScene("ingame");
        // One frame runs the freshly loaded scene before Populate looks up its cover objects or
        // the input script starts.
        runtime_->GetEngine().Step(1.0 / 60.0);
        if (scene == Scene::Field) {
            Populate();
        } else {
            auto script = engine::InputScript::LoadFile(std::string(GAME_SOURCE_DIR) + "/content/scripts/level1.txt");
            auto* runner = runtime_->GetEngine().GetSystem<engine::InputScriptRunner>();
            // A script that fails to load, or an engine without a runner, marks the game as not
            // ok: without its input, level 1 would be measured in some other state.
            if (script && runner)
                runner->Run(std::move(script.value()));
            else
                ok_ = false;
        }
        // When renderer is false the short circuit means none is ever requested, which is the
        // state HeadlessFrame compares against.
        if (renderer && !render_->EnsureRenderer()) ok_ = false;
        // At a sixtieth of a second per step, 180 steps are three seconds of game time, and the
        // field gets ten frames to settle.
        const int warm = scene == Scene::Field ? 10 : 180;  // level 1: three seconds into its script
        for (int i = 0; i < warm; ++i) runtime_->GetEngine().Step(1.0 / 60.0);
    }
    ~BenchGame()
    {
        // The runtime goes first, so the data folder is deleted only after its user is gone.
        // Errors from the deletion are collected in ec and dropped, not thrown from the
        // destructor.
        runtime_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    bool Ok() const { return ok_; }
    engine::RenderSystem& Render() { return *render_; }
    // Game time moves by a fixed amount whatever the wall clock says, so the scene's state depends
    // on the number of steps and not on the speed of the machine.
    void Step() { runtime_->GetEngine().Step(1.0 / 60.0); }
    // Drawn and read back, as the plain loop reads its frame.
    void Draw()
    {
        render_->DrawNow();
        benchmark::DoNotOptimize(render_->GetRenderer()->FramePixels().data());
    }

private:
    // Builds the field on top of the loaded scene: camera, sun, ground, 200 solids and a canvas of
    // 20 labelled buttons. The positions follow from the loop indices alone, so each run shows the
    // same picture.
    static void Populate()
    {
        auto* camObject = engine::GameObject::Create("Bench Camera");
        camObject->GetTransform()->SetPosition({0, 6, -18});
        camObject->GetTransform()->SetEulerAngles({18, 0, 0});
        // Drawn after the scene's own cameras, and without the level's opening black screen over
        // it, so the frame shows the field.
        camObject->AddComponent<engine::Camera>()->SetDepth(100);
        for (const char* cover : {"BlackScreen", "BlackPanel", "BlackMask"})
            if (auto* black = engine::GameObject::Find(cover)) black->SetActive(false);
        auto* sun = engine::GameObject::Create("Sun");
        sun->GetTransform()->SetEulerAngles({50, 30, 0});
        sun->AddComponent<engine::Light>()->type = engine::LightType::Directional;
        auto ground = engine::CreatePrimitive(engine::PrimitiveType::Plane);
        ground->GetTransform()->SetLocalScale({6, 1, 6});
        auto grey = std::make_shared<engine::Material>();
        grey->SetColor({0.4f, 0.45f, 0.4f, 1});
        ground->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(grey);
        auto red = std::make_shared<engine::Material>();
        red->SetColor({0.8f, 0.2f, 0.2f, 1});
        // Twenty columns 2 apart and ten rows 3 apart. Object 47 is in column 7 of row 2, so x = 7
        // * 2 - 19 = -5 and z = 6. Every fourth one is a sphere, which gives 50 spheres and 150
        // cubes, all sharing one red material.
        for (int i = 0; i < 200; ++i) {
            auto* cube =
                engine::CreatePrimitive(i % 4 == 0 ? engine::PrimitiveType::Sphere : engine::PrimitiveType::Cube);
            cube->GetTransform()->SetPosition({float(i % 20) * 2.0f - 19.0f, 0.5f, float(i / 20) * 3.0f});
            cube->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(red);
        }
        auto* canvasObject = engine::GameObject::CreateWithTransform("HUD", "RectTransform");
        canvasObject->AddComponent<engine::Canvas>();
        for (int i = 0; i < 20; ++i) {
            auto* go = engine::GameObject::CreateWithTransform("Button", "RectTransform");
            go->GetTransform()->SetParent(canvasObject->GetTransform(), false);
            auto* rt = static_cast<engine::RectTransform*>(go->GetTransform());
            // Both anchors sit in the parent's corner at (0, 0), so the position below is an
            // offset from that corner. The buttons form two rows of ten: button 13 lands at x = 80
            // + 3 * 125 = 455 and y = 40 + 50 = 90.
            rt->SetAnchorMin({0, 0});
            rt->SetAnchorMax({0, 0});
            rt->SetSizeDelta({120, 40});
            rt->SetAnchoredPosition({80.0f + float(i % 10) * 125.0f, 40.0f + float(i / 10) * 50.0f});
            go->AddComponent<engine::Image>()->color = {0.1f, 0.1f, 0.1f, 0.7f};
            auto* label = engine::GameObject::CreateWithTransform("Label", "RectTransform");
            label->GetTransform()->SetParent(go->GetTransform(), false);
            auto* lrt = static_cast<engine::RectTransform*>(label->GetTransform());
            // Anchors spread from 0 to 1 with no extra size make the label exactly as large as its
            // button.
            lrt->SetAnchorMin({0, 0});
            lrt->SetAnchorMax({1, 1});
            lrt->SetSizeDelta({0, 0});
            auto* text = label->AddComponent<engine::Text>();
            text->text = "Button " + std::to_string(i);
            text->fontSize = 18;
            text->alignment = engine::TextAnchor::MiddleCenter;
        }
    }

    fs::path dir_;
    std::unique_ptr<engine::Runtime> runtime_;
    // Borrowed from the engine inside runtime_, so it is valid only while runtime_ is.
    engine::RenderSystem* render_ = nullptr;
    bool ok_ = false;
};

// Times a simulation step together with the draw and read-back. DrawnFramePlainGl also steps the
// game in its loop, so the simulation weighs on both sides and the difference is left to the
// drawing.
void DrawnFrameEngine(benchmark::State& state, Scene scene)
{
    BenchGame game(true, scene);
    if (!game.Ok()) return state.SkipWithError("no off-screen renderer");
    // A steady frame: the first draw builds the driver's programs and shader variants.
    game.Draw();
    for (auto _ : state) {
        game.Step();
        game.Draw();
    }
}
BENCHMARK_CAPTURE(DrawnFrameEngine, field, Scene::Field)
    ->Name("DrawnFrame1280x720/Engine")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrawnFrameEngine, level, Scene::LevelOne)
    ->Name("DrawnLevelOne1280x720/Engine")
    ->Unit(benchmark::kMicrosecond);

// The same picture as plain OpenGL would draw it: each mesh once in vertex and index buffers of its
// own, drawn by index, one draw call per sub-mesh with its matrix, colour and texture (a closed opaque
// mesh with its far faces culled), shaded as the engine shades it (texture, the scene's lights, fog),
// the sky dome behind each sky camera, the canvas's image and glyph quads with their textures in one
// buffer, the frame read back. Its programs are compiled once, per kind of surface.
class PlainGl {
public:
    // Any failure to get a context returns early with ok_ still false and no GL object made. On
    // success the new context is left current, and Take depends on that because it uploads buffers
    // and textures without selecting the context itself.
    PlainGl()
    {
        // The platform display call is an extension, so its address is looked up at run time, and
        // a null result is treated as having no display.
        auto getDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        display_ =
            getDisplay ? getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr) : EGL_NO_DISPLAY;
        if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, nullptr, nullptr) || !eglBindAPI(EGL_OPENGL_API))
            return;
        const EGLint attribs[] = {
            EGL_CONTEXT_MAJOR_VERSION,           3,       EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
            EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
        context_ = eglCreateContext(display_, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attribs);
        // The context is bound without any surface, so there is no default framebuffer to draw to
        // and the picture goes into the framebuffer object created below.
        ok_ = context_ != EGL_NO_CONTEXT && eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
        if (!ok_) return;
        glGenFramebuffers(1, &fbo_);
        glGenTextures(1, &color_);
        glBindTexture(GL_TEXTURE_2D, color_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kW, kH, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kW, kH);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
        sky_ = Program(R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aColor;
uniform mat4 uViewProj;
out vec3 vColor;
void main() { vColor = aColor; gl_Position = uViewProj * vec4(aPos, 1.0); })",
                       R"(#version 330 core
in vec3 vColor;
out vec4 oColor;
void main() { oColor = vec4(vColor, 1.0); })");
        // Positions arrive in pixels and are mapped to clip space: x = 640 on a 1280 wide screen
        // becomes 640 / 1280 * 2 - 1 = 0. With uCoverage set, the texture's red channel scales the
        // alpha, as for glyphs; otherwise the texel is multiplied by the vertex colour.
        overlay_ = Program(R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() { vUv = aUv; vColor = aColor; gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0); })",
                           R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uCoverage;
out vec4 oColor;
void main() {
    vec4 t = texture(uTex, vUv);
    oColor = uCoverage != 0 ? vec4(vColor.rgb, vColor.a * t.r) : t * vColor;
})");
        std::vector<uint8_t> atlas(1024 * 1024, 200);
        glGenTextures(1, &atlas_);
        glBindTexture(GL_TEXTURE_2D, atlas_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1024, 1024, 0, GL_RED, GL_UNSIGNED_BYTE, atlas.data());
        // The default minifying filter expects mipmaps. These textures have a single level, so
        // without this setting they would be incomplete and could not be sampled properly.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        // One white pixel leaves a colour unchanged when multiplied with it. Its texture name also
        // serves as the mark for "no texture" when Take picks a shader variant.
        const uint8_t white[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        // Allocated once, 1280 * 720 * 4 = 3,686,400 bytes, so that the read-back in Draw does not
        // pay for memory on each frame.
        pixels_.resize(size_t(kW) * kH * 4);
    }
    ~PlainGl()
    {
        if (context_ == EGL_NO_CONTEXT) return;
        // The engine's context may be the current one by now, and GL deletes act on the current
        // context, so this one is selected first. It is released again before it is destroyed, and
        // the GL objects not deleted by hand go with it.
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
        if (query_) glDeleteQueries(1, &query_);
        for (const MeshBuffer& m : meshes_) {
            glDeleteBuffers(1, &m.ibo);
            glDeleteBuffers(1, &m.vbo);
            glDeleteVertexArrays(1, &m.vao);
        }
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
    }
    bool Ok() const { return ok_; }

    // The fragments the meshes of one drawn frame pass on to shading (what the depth test lets
    // through, at most one per covered pixel when nothing is drawn over what is already there).
    double MeshFragments()
    {
        // Draw selects the context as well, but the query object has to be created in it before
        // that.
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
        if (!query_) glGenQueries(1, &query_);
        // While this is set, Draw wraps its mesh draws in sample queries and adds the results to
        // meshFragments_. Reading a query back waits for the drawing, so the flag is cleared again
        // before frames are timed.
        counting_ = true;
        meshFragments_ = 0;
        Draw();
        counting_ = false;
        return double(meshFragments_);
    }

    // A camera's viewport, clear, view and projection, and the mesh renderers it sees.
    struct View {
        int x = 0, y = 0, w = kW, h = kH;
        engine::CameraClearFlags clear = engine::CameraClearFlags::SolidColor;
        engine::Color background;
        engine::Matrix4x4 viewProj;
        engine::Vector3 camPos;
        float farClip = 1000;
        // Renderers are borrowed pointers that Take reads, each with its model matrix copied at
        // the moment the view was built.
        std::vector<std::pair<engine::MeshRenderer*, engine::Matrix4x4>> renderers;
    };

    // The scene as it stands: each camera whose picture shows with what it sees, the lights and fog,
    // and the overlay's items (triangles as listed, text as a glyph-sized quad per character).
    void Take(const std::vector<View>& views, const engine::OverlayDrawList& overlay)
    {
        // Lights come first because World compiles their counts into the shaders, and the loop
        // below asks World for programs. Take appends to the lists it fills, so it is meant to be
        // called once per object.
        TakeLights();
        for (const View& view : views) {
            Pass pass{view, {}, 0, 0};
            // Without a skybox material skyCount stays 0, and the view is then only cleared to the
            // sky colour in Draw.
            if (view.clear == engine::CameraClearFlags::Skybox && engine::RenderSettings::GetSkybox())
                pass.skyCount = Sky(view, pass.skyVao);
            // Each mesh's surfaces; runs of opaque meshes are then drawn nearest first, as the engine
            // draws them.
            struct Group {
                std::vector<Surface> surfaces;
                bool opaque;
                float distance;
            };
            std::vector<Group> groups;
            for (auto& [renderer, model] : view.renderers) {
                // One group per renderer, so that sorting by distance moves a mesh as a whole and
                // keeps its sub-meshes in their order.
                groups.push_back({{}, true, 0});
                std::vector<Surface>& surfaces = groups.back().surfaces;
                auto* filter = renderer->GetGameObject()->GetComponent<engine::MeshFilter>();
                const engine::Mesh& mesh = *filter->GetSharedMesh();
                // Upload may grow meshes_ and move its elements, so this reference is used only
                // until the next renderer's upload. What must last is copied into the surface.
                const MeshBuffer& buffer = meshes_[Upload(mesh)];
                const auto& mats = renderer->GetSharedMaterials();
                bool opaqueMesh = true;
                for (int sub = 0; sub < mesh.GetSubMeshCount(); ++sub) {
                    if (buffer.counts[size_t(sub)] == 0) continue;
                    // Sub-meshes beyond the material list reuse its last entry: three sub-meshes
                    // with two materials take entries 0, 1 and 1. With no materials at all the
                    // pointer is null and the surface becomes magenta.
                    auto mat = mats.empty() ? nullptr : mats[std::min(size_t(sub), mats.size() - 1)];
                    Surface surface{buffer.vao,
                                    buffer.firsts[size_t(sub)],
                                    buffer.counts[size_t(sub)],
                                    model,
                                    mat ? mat->GetColor() : engine::Color(1, 0, 1, 1),
                                    mat ? mat->GetMainTextureOffset() : engine::Vector2(),
                                    mat ? mat->GetMainTextureScale() : engine::Vector2(1, 1),
                                    white_,
                                    false,
                                    0,
                                    nullptr};
                    bool opaque = true;
                    if (mat) surface.tex = Texture(mat->GetMainTexture().get(), &opaque);
                    // A surface is blended when its texture has a pixel below full alpha or its
                    // colour's alpha is below 1. A single such sub-mesh makes the whole mesh count
                    // as not opaque, for culling as well as for sorting.
                    surface.blend = !(opaque && surface.color.a >= 1.0f);
                    opaqueMesh = opaqueMesh && !surface.blend;
                    // An untextured surface gets the variant that skips sampling, and a missing
                    // material counts as lit. Keeping the address is possible because elements of
                    // a std::map stay where they are when others are added.
                    surface.program = &World(surface.tex != white_, !mat || !Unlit(mat->GetShader()),
                                             engine::RenderSettings::GetFog());
                    surfaces.push_back(surface);
                }
                // A closed opaque mesh the near plane does not cut: its faces turned away are culled.
                const float det = (view.viewProj * model).Determinant();
                // Faces may be dropped only where their absence cannot show: on an opaque closed
                // mesh whose inside is not opened by the near plane. A mirrored model matrix flips
                // the determinant's sign and with it the winding on screen, so both signs decide.
                // When they are equal, clockwise faces are kept; when they differ,
                // counter-clockwise ones. A zero determinant gives no orientation, so culling
                // stays off.
                if (opaqueMesh && buffer.closedSign && det != 0 && BeyondNear(view.viewProj, renderer->GetBounds()))
                    for (Surface& surface : surfaces)
                        surface.front = (det > 0) == (buffer.closedSign > 0) ? GL_CW : GL_CCW;
                groups.back().opaque = opaqueMesh;
                groups.back().distance = engine::GlRenderer::OpaqueDrawDistance(renderer->GetBounds(), view.camPos);
            }
            // Only neighbouring opaque groups are reordered, nearest first, so the depth test can
            // reject more of what lies behind. With opaque A and B, blended T, then opaque C and
            // D, the runs are A-B, T and C-D, and T keeps its place in the order. The stable sort
            // keeps queue order for equal distances.
            for (size_t i = 0; i < groups.size();) {
                size_t end = i + 1;
                if (groups[i].opaque)
                    while (end < groups.size() && groups[end].opaque) ++end;
                std::stable_sort(groups.begin() + std::ptrdiff_t(i), groups.begin() + std::ptrdiff_t(end),
                                 [](const Group& a, const Group& b) { return a.distance < b.distance; });
                i = end;
            }
            for (const Group& group : groups)
                pass.surfaces.insert(pass.surfaces.end(), group.surfaces.begin(), group.surfaces.end());
            passes_.push_back(std::move(pass));
        }
        TakeOverlay(overlay);
    }

    // Replays what Take recorded: each pass with its clear, opaque surfaces, sky and blended
    // surfaces, then the overlay across the full screen, then the read-back. The lists are not
    // changed here, so it can be called for any number of frames.
    void Draw()
    {
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        // A scissor box also limits glClear, so it is switched off for the first clear to reach
        // the whole picture.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // Colour is blended by source alpha, while alpha accumulates with a source factor of one,
        // so 0.5 drawn over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glActiveTexture(GL_TEXTURE0);
        for (const Pass& pass : passes_) {
            const View& v = pass.view;
            glViewport(v.x, v.y, v.w, v.h);
            // glClear ignores the viewport, so the scissor box is what keeps this camera's clear
            // from wiping what other cameras drew outside its rectangle.
            glEnable(GL_SCISSOR_TEST);
            glScissor(v.x, v.y, v.w, v.h);
            // A skybox view is cleared to a colour too, which is all it shows as background when
            // no dome was built.
            if (v.clear == engine::CameraClearFlags::SolidColor || v.clear == engine::CameraClearFlags::Skybox) {
                engine::Color c = v.clear == engine::CameraClearFlags::SolidColor
                                      ? v.background
                                      : engine::RenderSettings::SkyColor(v.background);
                glClearColor(c.r, c.g, c.b, 1);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            } else if (v.clear == engine::CameraClearFlags::Depth) {
                glClear(GL_DEPTH_BUFFER_BIT);
            }
            glDisable(GL_BLEND);
            glEnable(GL_DEPTH_TEST);
            // The sky is drawn at depth exactly 1, the value the buffer is cleared to, so the test
            // must accept equal depths. A strict "less" would reject the sky everywhere.
            glDepthFunc(GL_LEQUAL);
            // The sky after the opaque surfaces, at the far end of the depth range without depth
            // writes, so it shades only what they left uncovered (as the engine draws it).
            bool skyDue = pass.skyCount > 0;
            // Ends the open query and waits for its result. The sum is kept on the CPU because the
            // same query object is started again after the sky and in later passes, and each start
            // resets its count.
            auto countFragments = [&] {
                glEndQuery(GL_SAMPLES_PASSED);
                GLuint64 n = 0;
                glGetQueryObjectui64v(query_, GL_QUERY_RESULT, &n);
                meshFragments_ += n;
            };
            auto drawSky = [&] {
                skyDue = false;
                if (counting_) countFragments();  // the sky is not a mesh
                glDisable(GL_CULL_FACE);
                glDisable(GL_BLEND);
                // Squeezing the depth range to 1 puts the dome behind all geometry whatever its
                // radius. Range and depth mask are both restored below: with the mask still off,
                // the next pass's depth clear would have no effect.
                glDepthRange(1.0, 1.0);
                glDepthMask(GL_FALSE);
                glUseProgram(sky_);
                // The dome's vertices are centred on the origin, so it is moved to the camera,
                // which therefore stays at its middle.
                glUniformMatrix4fv(glGetUniformLocation(sky_, "uViewProj"), 1, GL_FALSE,
                                   (v.viewProj * engine::Matrix4x4::Translate(v.camPos)).values.data());
                glBindVertexArray(pass.skyVao);
                glDrawArrays(GL_TRIANGLES, 0, pass.skyCount);
                glDepthMask(GL_TRUE);
                glDepthRange(0.0, 1.0);
                if (counting_) glBeginQuery(GL_SAMPLES_PASSED, query_);
            };
            GLenum front = 0;
            // Values that hold for the whole view are set once in each program here, so the
            // surface loop only has to send the matrix, colour and texture placement. glUseProgram
            // comes first because uniforms go to the program in use.
            for (auto& [key, p] : programs_) {
                glUseProgram(p.id);
                SetFrameUniforms(p, v);
            }
            // These trackers mirror GL state to skip redundant calls: no program chosen yet,
            // blending off, and front = 0 for culling off. They have to match the real state
            // whenever a surface is drawn.
            const WorldProgram* current = nullptr;
            bool blending = false;
            if (counting_) glBeginQuery(GL_SAMPLES_PASSED, query_);
            for (const Surface& s : pass.surfaces) {
                // The first blended surface forces the sky out before it, since a transparent
                // surface must blend over the finished background. The sky changes program,
                // blending and culling, so the trackers are reset to what it leaves behind.
                if (skyDue && s.blend) {
                    drawSky();
                    current = nullptr;
                    blending = false;
                    front = 0;
                }
                if (s.program != current) glUseProgram((current = s.program)->id);
                if (s.blend != blending) {
                    if ((blending = s.blend))
                        glEnable(GL_BLEND);
                    else
                        glDisable(GL_BLEND);
                }
                glUniformMatrix4fv(current->model, 1, GL_FALSE, s.model.values.data());
                glUniform4f(current->color, s.color.r, s.color.g, s.color.b, s.color.a);
                // Offset goes in xy and scale in zw, the order in which the vertex shader reads
                // uUvST.
                glUniform4f(current->uvST, s.offset.x, s.offset.y, s.scale.x, s.scale.y);
                glBindTexture(GL_TEXTURE_2D, s.tex);
                // Three transitions: to 0 turns culling off, from 0 turns it on and sets the
                // winding, and from one winding to the other only sets the winding.
                if (s.front != front) {
                    if (!s.front)
                        glDisable(GL_CULL_FACE);
                    else if (!front)
                        glEnable(GL_CULL_FACE);
                    if (s.front) glFrontFace(s.front);
                    front = s.front;
                }
                glBindVertexArray(s.vao);
                // The last argument is a byte offset into the index buffer bound to the vertex
                // array, so a start at index 36 becomes 36 * 4 = 144.
                glDrawElements(GL_TRIANGLES, s.count, GL_UNSIGNED_INT,
                               reinterpret_cast<const void*>(uintptr_t(s.first) * sizeof(GLuint)));
            }
            glDisable(GL_CULL_FACE);
            // When the pass had no blended surface the sky is still due and is drawn last. This
            // comes before the final count, because drawSky closes the open query and begins a new
            // one for countFragments to end.
            if (skyDue) drawSky();
            if (counting_) countFragments();
        }
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, kW, kH);
        // Overlay runs are simply painted over one another in list order, so depth testing is off
        // and blending stays on for all of them.
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glUseProgram(overlay_);
        glUniform2f(glGetUniformLocation(overlay_, "uScreen"), float(kW), float(kH));
        GLint coverage = glGetUniformLocation(overlay_, "uCoverage");
        glBindVertexArray(quadVao_);
        for (const OverlayRun& run : overlayRuns_) {
            if (run.clipped) {
                glEnable(GL_SCISSOR_TEST);
                glScissor(run.clip[0], run.clip[1], run.clip[2], run.clip[3]);
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            // The atlas name tells text from images: only runs that use it have their red channel
            // read as coverage.
            glUniform1i(coverage, run.tex == atlas_ ? 1 : 0);
            glBindTexture(GL_TEXTURE_2D, run.tex);
            glDrawArrays(GL_TRIANGLES, run.first, run.count);
        }
        glDisable(GL_SCISSOR_TEST);
        // Reading into client memory waits until the drawing is finished, so the measured time
        // covers the rasterising and not just the issuing of commands.
        glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    }

private:
    static constexpr int kW = 1280, kH = 720;
    // One mesh's vertices and indices on the GPU, found again by the mesh's address. The entries
    // of firsts and counts line up with its sub-meshes, including empty ones, which have a count
    // of 0.
    struct MeshBuffer {
        const engine::Mesh* mesh;
        GLuint vbo, ibo, vao;
        std::vector<GLint> firsts;  // in indices
        std::vector<GLsizei> counts;
        int closedSign;  // see ClosedSign
    };
    // Locations looked up once after linking. One that the linker removed, such as the texture
    // placement in an untextured variant, is -1, and GL silently ignores a uniform set at -1.
    struct WorldProgram {
        GLuint id = 0;
        GLint model = -1, viewProj = -1, uvST = -1, color = -1, camPos = -1;
    };
    // One draw call with all it needs, resolved in Take so that Draw does not touch materials or
    // meshes.
    struct Surface {
        GLuint vao;
        GLint first;
        GLsizei count;
        engine::Matrix4x4 model;
        engine::Color color;
        engine::Vector2 offset, scale;
        GLuint tex;
        bool blend;
        GLenum front;  // the winding kept when culling, 0: none
        const WorldProgram* program;
    };
    // What one camera draws. The sky's vertex array has meaning only when skyCount is above 0.
    struct Pass {
        View view;
        std::vector<Surface> surfaces;
        GLuint skyVao;
        GLsizei skyCount;
    };
    // A stretch of the shared overlay buffer drawn with one texture and one clip. The clip values
    // are used only when clipped is set, and are x, y, width and height in whole pixels.
    struct OverlayRun {
        GLint first;
        GLsizei count;
        GLuint tex;
        bool clipped;
        std::array<GLint, 4> clip;
    };
    // In dirs_ the vector v is the light's forward direction and the range is unused; in points_
    // it is the position. The colour c already includes the intensity.
    struct LightRec {
        engine::Vector3 v, c;
        float range;
    };

    static GLuint Program(const std::string& vs, const std::string& fs)
    {
        GLuint p = glCreateProgram();
        for (auto [kind, src] : {std::pair{GL_VERTEX_SHADER, vs.c_str()}, std::pair{GL_FRAGMENT_SHADER, fs.c_str()}}) {
            GLuint sh = glCreateShader(kind);
            glShaderSource(sh, 1, &src, nullptr);
            glCompileShader(sh);
            glAttachShader(p, sh);
            // Deleting an attached shader only marks it, so linking below still works and the
            // shader is freed together with its program.
            glDeleteShader(sh);
        }
        glLinkProgram(p);
        return p;
    }

    // Asking rfind to match at position 0 makes this a case-sensitive "starts with" test:
    // "Unlit/Color" matches, while "Custom/Unlit" does not.
    static bool Unlit(const std::string& shader)
    {
        for (const char* prefix : {"Unlit", "UI", "Sprites", "Skybox", "Particles", "GUI"})
            if (shader.rfind(prefix, 0) == 0) return true;
        return false;
    }

    void TakeLights()
    {
        for (engine::GameObject* go : engine::Engine::Current()->AllObjects(false))
            for (engine::Light* l : go->GetComponents<engine::Light>()) {
                if (!l->IsActiveAndEnabled()) continue;
                engine::Color c = l->color * l->intensity;
                engine::Transform* t = l->GetTransform();
                // The limits of 4 and 8 equal the array sizes in the fragment shader. Further
                // lights are left out: a fifth directional light fails both conditions and does
                // not end up among the points. Every other type is treated as a point light.
                if (l->type == engine::LightType::Directional && dirs_.size() < 4)
                    dirs_.push_back({t->Forward(), {c.r, c.g, c.b}, 0});
                else if (l->type != engine::LightType::Directional && points_.size() < 8)
                    points_.push_back({t->GetPosition(), {c.r, c.g, c.b}, l->range});
            }
    }

    // The world program for a kind of surface, with the scene's light counts compiled in.
    const WorldProgram& World(bool textured, bool lit, bool fog)
    {
        // Three flags packed into one number: textured adds 1, lit adds 2 and fog adds 4, so a
        // textured, lit surface without fog has key 3. Light counts are not part of the key, which
        // works because the lights are fixed before the first program is built.
        const int key = int(textured) | int(lit) << 1 | int(fog) << 2;
        auto it = programs_.find(key);
        if (it != programs_.end()) return it->second;
        auto define = [](const char* name, size_t value) {
            return std::string("#define ") + name + " " + std::to_string(value) + "\n";
        };
        WorldProgram p;
        // The fragment shader is assembled from defines, so each variant contains only the work it
        // needs and its light loops have constant bounds. Point lights fade with the square of the
        // remaining range: at distance 5 with range 10, att is 0.5 and the light contributes a
        // quarter.
        p.id = Program(R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform vec4 uUvST;
uniform vec3 uCamPos;
out vec3 vWorld;
out vec3 vEye;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vEye = w.xyz - uCamPos;
    vNormal = mat3(uModel) * aNormal;
    vUv = aUv * uUvST.zw + uUvST.xy;
    gl_Position = uViewProj * w;
})",
                       "#version 330 core\n" + define("TEXTURED", textured) + define("LIT", lit) + define("FOG", fog) +
                           define("DIRS", dirs_.size()) + define("POINTS", points_.size()) + R"(
in vec3 vWorld;
in vec3 vEye;
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform vec3 uAmbient;
uniform vec3 uDirDir[4];
uniform vec3 uDirCol[4];
uniform vec3 uPointPos[8];
uniform vec3 uPointCol[8];
uniform float uPointRange[8];
uniform vec3 uFogColor;
uniform float uFogExp2;
out vec4 oColor;
void main() {
#if TEXTURED
    vec4 base = texture(uTex, vUv) * uColor;
#else
    vec4 base = uColor;
#endif
    vec3 rgb = base.rgb;
#if LIT
    vec3 n = normalize(vNormal);
    vec3 light = uAmbient;
    for (int i = 0; i < DIRS; ++i) light += uDirCol[i] * max(dot(n, -uDirDir[i]), 0.0);
    for (int i = 0; i < POINTS; ++i) {
        vec3 d = uPointPos[i] - vWorld;
        float dist = length(d);
        float att = clamp(1.0 - dist / max(uPointRange[i], 1e-4), 0.0, 1.0);
        light += uPointCol[i] * max(dot(n, d / max(dist, 1e-5)), 0.0) * att * att;
    }
    rgb *= light;
#endif
#if FOG
    rgb = mix(uFogColor, rgb, clamp(exp2(-uFogExp2 * dot(vEye, vEye)), 0.0, 1.0));
#endif
    oColor = vec4(rgb, base.a);
})");
        p.model = glGetUniformLocation(p.id, "uModel");
        p.viewProj = glGetUniformLocation(p.id, "uViewProj");
        p.uvST = glGetUniformLocation(p.id, "uUvST");
        p.color = glGetUniformLocation(p.id, "uColor");
        p.camPos = glGetUniformLocation(p.id, "uCamPos");
        // The returned reference stays valid as the map grows, and surfaces keep a pointer to it.
        return programs_[key] = p;
    }

    // The caller must already have made p the current program. Lights and view come from what was
    // recorded, while ambient light and fog are read from the settings on each call.
    void SetFrameUniforms(const WorldProgram& p, const View& v) const
    {
        // Names absent from a variant resolve to -1 and are ignored, so lit, unlit and fogless
        // programs can all go through the same code.
        auto at = [&](const std::string& name) { return glGetUniformLocation(p.id, name.c_str()); };
        glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, v.viewProj.values.data());
        glUniform3f(p.camPos, v.camPos.x, v.camPos.y, v.camPos.z);
        engine::Color amb = engine::RenderSettings::GetAmbientLight() * engine::RenderSettings::GetAmbientIntensity();
        glUniform3f(at("uAmbient"), amb.r, amb.g, amb.b);
        for (size_t i = 0; i < dirs_.size(); ++i) {
            const std::string n = "[" + std::to_string(i) + "]";
            glUniform3f(at("uDirDir" + n), dirs_[i].v.x, dirs_[i].v.y, dirs_[i].v.z);
            glUniform3f(at("uDirCol" + n), dirs_[i].c.x, dirs_[i].c.y, dirs_[i].c.z);
        }
        for (size_t i = 0; i < points_.size(); ++i) {
            const std::string n = "[" + std::to_string(i) + "]";
            glUniform3f(at("uPointPos" + n), points_[i].v.x, points_[i].v.y, points_[i].v.z);
            glUniform3f(at("uPointCol" + n), points_[i].c.x, points_[i].c.y, points_[i].c.z);
            glUniform1f(at("uPointRange" + n), points_[i].range);
        }
        engine::Color fc = engine::RenderSettings::GetFogColor();
        glUniform3f(at("uFogColor"), fc.r, fc.g, fc.b);
        const float density = engine::RenderSettings::GetFogDensity();
        // The factor turns a base-2 exponent into a natural one. With density 0.1 the uniform is
        // 0.0144, and at distance 10 the shader computes exp2(-0.0144 * 100), about 0.368, which
        // is e to the power -1.
        glUniform1f(at("uFogExp2"), density * density * 1.44269504f);
    }

    // The texture's pixels in a texture object of the loop's own, sampled as the engine samples it.
    GLuint Texture(const engine::Asset* asset, bool* opaque)
    {
        auto* t = dynamic_cast<const engine::Texture2D*>(asset);
        *opaque = true;
        // A null asset, one of another class and an empty texture all end here, giving the white
        // pixel and counting as opaque.
        if (!t || t->GetWidth() <= 0 || t->GetHeight() <= 0) return white_;
        // A texture shared by several materials is uploaded only on its first use. The placeholder
        // pair is then filled in through the iterator with the GL name and the result of the alpha
        // scan, so later calls skip both.
        auto [it, fresh] = textures_.try_emplace(t, std::pair<GLuint, bool>{0, true});
        if (fresh) {
            const std::vector<engine::Color32>& px = t->RawPixels();
            glGenTextures(1, &it->second.first);
            glBindTexture(GL_TEXTURE_2D, it->second.first);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->GetWidth(), t->GetHeight(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         px.data());
            const GLint filter = t->GetFilterMode() == engine::FilterMode::Point ? GL_NEAREST : GL_LINEAR;
            const GLint wrap = t->GetWrapMode() == engine::TextureWrapMode::Clamp    ? GL_CLAMP_TO_EDGE
                               : t->GetWrapMode() == engine::TextureWrapMode::Repeat ? GL_REPEAT
                                                                                     : GL_MIRRORED_REPEAT;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
            it->second.second = std::all_of(px.begin(), px.end(), [](const engine::Color32& c) { return c.a == 255; });
        }
        *opaque = it->second.second;
        return it->second.first;
    }

    // The engine's sky dome around the camera: 24 segments, six rings from below the horizon to the
    // zenith, shaded from the horizon's colour to the zenith's.
    GLsizei Sky(const View& view, GLuint& vao)
    {
        const engine::SkyGradient g = engine::SkyGradientOf(engine::RenderSettings::SkyColor(view.background));
        // Each pair is an elevation in degrees and how far the colour has moved from horizon to
        // zenith, so the ring at 25 degrees is 0.7 of the way. The two lowest rings share the pure
        // horizon colour.
        constexpr float kRings[][2] = {{-90, 0}, {-5, 0}, {8, 0.35f}, {25, 0.7f}, {55, 0.95f}, {90, 1}};
        // Half the far distance keeps the dome inside the far plane, for instance 500 for a far
        // plane at 1000, and the lower bound of 1 keeps it from collapsing.
        const float radius = std::max(1.0f, view.farClip * 0.5f);
        std::vector<float> v;
        auto at = [&](int ring, int seg) {
            float el = kRings[ring][0] * engine::Mathf::Deg2Rad, az = 2.0f * engine::Mathf::PI * float(seg) / 24.0f;
            engine::Color c = engine::Color::Lerp(g.horizon, g.zenith, kRings[ring][1]);
            v.insert(v.end(), {std::cos(el) * std::cos(az) * radius, std::sin(el) * radius,
                               std::cos(el) * std::sin(az) * radius, c.r, c.g, c.b});
        };
        // Five bands of 24 quads, six vertices each, make 720 vertices. Segment 24 has the same
        // angle as segment 0 after a full turn, which closes the ring.
        for (int r = 0; r + 1 < 6; ++r)
            for (int k = 0; k < 24; ++k) {
                at(r, k), at(r, k + 1), at(r + 1, k + 1);
                at(r, k), at(r + 1, k + 1), at(r + 1, k);
            }
        GLuint vbo = 0;
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glGenBuffers(1, &vbo);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        // Six floats per vertex give a stride of 24 bytes, with the colour starting 12 bytes in,
        // after the position.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<void*>(12));
        return GLsizei(v.size() / 6);
    }

    // Flattens the overlay into one vertex buffer and one run per item, in list order. The buffer
    // is filled once, so the plain side keeps drawing this snapshot while the game steps on.
    void TakeOverlay(const engine::OverlayDrawList& overlay)
    {
        std::vector<float> v;
        auto vertex = [&](float x, float y, float u, float t, const engine::Color& c) {
            v.insert(v.end(), {x, y, u, t, c.r, c.g, c.b, c.a});
        };
        for (const engine::OverlayDrawList::Item& item : overlay.items) {
            // Eight floats make a vertex, so the buffer's size divided by 8 is the index of this
            // item's first vertex. The atlas is assumed until the item turns out to be triangles.
            OverlayRun run{GLint(v.size() / 8), 0, atlas_, item.clipped, {}};
            if (item.clipped) {
                // The clip is widened to whole pixels. With x = 10.3 and width 20.2 it runs from
                // 10 to ceil(30.5) = 31, so the width is 21. Negative sizes are raised to 0
                // because glScissor rejects them.
                const GLint x0 = GLint(std::floor(item.clip.x)), y0 = GLint(std::floor(item.clip.y));
                run.clip = {x0, y0, std::max(0, GLint(std::ceil(item.clip.x + item.clip.width)) - x0),
                            std::max(0, GLint(std::ceil(item.clip.y + item.clip.height)) - y0)};
            }
            if (item.kind == engine::OverlayDrawList::Item::Kind::Triangles) {
                bool opaque = true;
                run.tex = Texture(item.texture.get(), &opaque);
                for (const engine::OverlayDrawList::Vertex& p : item.vertices)
                    vertex(p.position.x, p.position.y, p.uv.x, p.uv.y, p.color);
            }
            float y = item.rect.y;
            for (const engine::OverlayDrawList::TextLine& line : item.lines) {
                // Every character gets a box of the same width, 0.55 of the font size, so at size
                // 18 it is 9.9 wide and 18 high. Real glyph widths are not used.
                float x = item.rect.x, w = item.fontSize * 0.55f, h = item.fontSize;
                for (const engine::OverlayDrawList::TextRun& text : line.runs)
                    for (size_t c = 0; c < text.text.size(); ++c, x += w) {
                        auto at = [&](float lx, float ly, float u, float t) {
                            // The item's six numbers form a 2D affine transform: the first four
                            // rotate and scale, and the last two move.
                            vertex(item.m[0] * lx + item.m[2] * ly + item.m[4],
                                   item.m[1] * lx + item.m[3] * ly + item.m[5], u, t, text.color);
                        };
                        at(x, y, 0, 1), at(x + w, y, 1, 1), at(x + w, y + h, 1, 0);
                        at(x, y, 0, 1), at(x + w, y + h, 1, 0), at(x, y + h, 0, 0);
                    }
                y += item.lineHeight;
            }
            // Items that added no vertices, such as empty text, leave a count of 0 and get no run.
            run.count = GLsizei(v.size() / 8) - run.first;
            if (run.count > 0) overlayRuns_.push_back(run);
        }
        glGenVertexArrays(1, &quadVao_);
        glBindVertexArray(quadVao_);
        glGenBuffers(1, &quadVbo_);
        glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        // A vertex takes 32 bytes: position at 0, texture coordinates at 8 and colour at 16.
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 32, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(8));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(16));
    }

    // Whether every corner of the box is in front of the near plane (clip-space z + w above 0).
    static bool BeyondNear(const engine::Matrix4x4& viewProj, const engine::Bounds& b)
    {
        // The three bits of i choose minimum or maximum per axis, so i = 5 is maximum x, minimum
        // y, maximum z. One corner at or behind the plane is enough to answer false, which merely
        // leaves culling off for that mesh.
        for (int i = 0; i < 8; ++i) {
            const engine::Vector3 c{(i & 1) ? b.Max().x : b.Min().x, (i & 2) ? b.Max().y : b.Min().y,
                                    (i & 4) ? b.Max().z : b.Min().z};
            if (!(viewProj.m(2, 0) * c.x + viewProj.m(2, 1) * c.y + viewProj.m(2, 2) * c.z + viewProj.m(2, 3) +
                      viewProj.m(3, 0) * c.x + viewProj.m(3, 1) * c.y + viewProj.m(3, 2) * c.z + viewProj.m(3, 3) >
                  0))
                return false;
        }
        return true;
    }

    // The sign of the volume a mesh encloses when its triangles, vertices joined by position (to a
    // millionth of its size), run every edge once each way; 0 when they do not close a surface.
    static int ClosedSign(const engine::Mesh& mesh)
    {
        const auto& verts = mesh.GetVertices();
        const engine::Bounds& b = mesh.GetBounds();
        // The grid cell is the largest extent divided by 1,048,576. The floor of 1e-6 prevents a
        // division by zero for a mesh without size.
        const float cell = std::max({b.Size().x, b.Size().y, b.Size().z, 1e-6f}) / float(1 << 20);
        std::map<std::array<long, 3>, size_t> ids;
        std::vector<size_t> id;
        // Vertices that fall in the same cell share one id, since emplace returns the existing
        // entry when the key is already there. A cube stored with 24 vertices, split for its face
        // normals, comes down to 8 ids, so that neighbouring faces share edges.
        for (const engine::Vector3& p : verts)
            id.push_back(ids.emplace(std::array<long, 3>{std::lround((p.x - b.Min().x) / cell),
                                                         std::lround((p.y - b.Min().y) / cell),
                                                         std::lround((p.z - b.Min().z) / cell)},
                                     ids.size())
                             .first->second);
        std::map<std::pair<size_t, size_t>, int> edges;
        double volume = 0;
        for (int sub = 0; sub < mesh.GetSubMeshCount(); ++sub) {
            const std::vector<int>& t = mesh.GetTriangles(sub);
            for (size_t i = 0; i + 2 < t.size(); i += 3) {
                const size_t a = id[size_t(t[i])], b2 = id[size_t(t[i + 1])], c = id[size_t(t[i + 2])];
                // A triangle with two corners joined has no area, and its edges would upset the
                // count, so it is left out.
                if (a == b2 || b2 == c || c == a) continue;
                for (auto e : {std::pair{a, b2}, std::pair{b2, c}, std::pair{c, a}}) ++edges[e];
                const engine::Vector3 &p = verts[size_t(t[i])], &q = verts[size_t(t[i + 1])],
                                      &r = verts[size_t(t[i + 2])];
                // The triple product is six times the signed volume of the tetrahedron between the
                // triangle and the origin. Over a closed surface the outside parts cancel, and the
                // sign of the sum tells which way the triangles wind.
                volume += double(engine::Vector3::Dot(p, engine::Vector3::Cross(q, r)));
            }
        }
        for (const auto& [e, n] : edges) {
            auto back = edges.find({e.second, e.first});
            // Each directed edge must occur once, and its reverse once. A missing reverse means a
            // hole, and a higher count means surfaces that meet in a seam or wind inconsistently;
            // both give 0, which turns culling off.
            if (n != 1 || back == edges.end() || back->second != 1) return 0;
        }
        return edges.empty() ? 0 : volume > 0 ? 1 : -1;
    }

    // Returns an index because references into meshes_ can be invalidated by a later upload. A
    // mesh is recognised by its address, so renderers that share one also share its buffers.
    size_t Upload(const engine::Mesh& mesh)
    {
        for (size_t i = 0; i < meshes_.size(); ++i)
            if (meshes_[i].mesh == &mesh) return i;
        std::vector<float> v;
        std::vector<GLuint> indices;
        const auto& verts = mesh.GetVertices();
        const auto& normals = mesh.GetNormals();
        const auto& uvs = mesh.GetUV();
        MeshBuffer b{&mesh, 0, 0, 0, {}, {}, ClosedSign(mesh)};
        for (size_t i = 0; i < verts.size(); ++i) {
            engine::Vector3 p = verts[i];
            // Short or absent normal and texture coordinate arrays are filled with an upward
            // normal and zero coordinates, so all vertices have the same layout.
            engine::Vector3 n = i < normals.size() ? normals[i] : engine::Vector3{0, 1, 0};
            engine::Vector2 uv = i < uvs.size() ? uvs[i] : engine::Vector2();
            v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
        }
        for (int sub = 0; sub < mesh.GetSubMeshCount(); ++sub) {
            // All sub-meshes share one index buffer. With 36 indices in the first and 12 in the
            // second, firsts becomes 0, 36 and counts 36, 12.
            b.firsts.push_back(GLint(indices.size()));
            for (int i : mesh.GetTriangles(sub)) indices.push_back(GLuint(i));
            b.counts.push_back(GLsizei(indices.size()) - b.firsts.back());
        }
        glGenVertexArrays(1, &b.vao);
        glBindVertexArray(b.vao);
        glGenBuffers(1, &b.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &b.ibo);
        // The index buffer binding is recorded in the vertex array that is bound at this moment,
        // which is why Draw binds only the vertex array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLuint)), indices.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 32, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(12));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(24));
        meshes_.push_back(std::move(b));
        return meshes_.size() - 1;
    }

    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLContext context_ = EGL_NO_CONTEXT;
    bool ok_ = false;
    GLuint fbo_ = 0, color_ = 0, depth_ = 0, sky_ = 0, overlay_ = 0, atlas_ = 0, white_ = 0, quadVao_ = 0, quadVbo_ = 0;
    std::vector<MeshBuffer> meshes_;
    // Surfaces hold pointers to these values, so the container must not move its elements when it
    // grows; a std::map does not.
    std::map<int, WorldProgram> programs_;
    // For each texture, its GL name and whether all its pixels are fully opaque.
    std::map<const engine::Texture2D*, std::pair<GLuint, bool>> textures_;
    std::vector<LightRec> dirs_, points_;
    std::vector<Pass> passes_;
    GLuint query_ = 0;
    bool counting_ = false;
    uint64_t meshFragments_ = 0;
    std::vector<OverlayRun> overlayRuns_;
    std::vector<uint8_t> pixels_;
};

void DrawnFramePlainGl(benchmark::State& state, Scene scene)
{
    // The renderer is attached but never asked for a picture (that costs nothing a frame): the level
    // builds its scenery only for a game that can show it.
    BenchGame game(true, scene);
    // Created after the game, so its context is current when Take uploads, and it is destroyed
    // before the game is.
    PlainGl plain;
    if (!game.Ok() || !plain.Ok()) return state.SkipWithError("no off-screen OpenGL context");
    // Each camera the engine draws, with what it sees (a camera a later one covers whole shows nothing).
    std::vector<PlainGl::View> views;
    for (engine::Camera* cam : engine::GlRenderer::ScreenCamerasShown(engine::Camera::AllCameras(), 1280, 720)) {
        PlainGl::View view;
        engine::Rect pr = cam->GetPixelRect();
        // Viewports are whole pixels, so the camera's rectangle is rounded to the nearest ones; a
        // view left without width or height is dropped further down.
        view.x = int(std::lround(pr.x));
        view.y = int(std::lround(pr.y));
        view.w = int(std::lround(pr.width));
        view.h = int(std::lround(pr.height));
        view.clear = cam->GetClearFlags();
        view.background = cam->GetBackgroundColor();
        view.viewProj = cam->GetProjectionMatrix() * cam->GetWorldToCameraMatrix();
        view.camPos = cam->GetTransform()->GetPosition();
        view.farClip = cam->GetFarClipPlane();
        // In the engine's queue order.
        std::vector<engine::Renderer*> renderers = game.Render().Renderers();
        // Lower queue numbers come first, then lower sorting orders, and a renderer without a
        // material counts as queue 2000. Equal entries keep the engine's listing order because the
        // sort is stable.
        std::stable_sort(renderers.begin(), renderers.end(), [](engine::Renderer* a, engine::Renderer* b) {
            auto q = [](engine::Renderer* r) {
                auto m = r->GetSharedMaterial();
                return m ? m->GetRenderQueue() : 2000;
            };
            int qa = q(a), qb = q(b);
            return qa != qb ? qa < qb : a->GetSortingOrder() < b->GetSortingOrder();
        });
        for (engine::Renderer* r : renderers) {
            auto* mr = dynamic_cast<engine::MeshRenderer*>(r);
            auto* filter = r->GetGameObject()->GetComponent<engine::MeshFilter>();
            // Only active mesh renderers with a mesh that this camera can see, by bounds and
            // layer, are kept. Take relies on this and dereferences the filter and its mesh
            // without checking.
            if (mr && r->IsActiveAndEnabled() && filter && filter->GetSharedMesh() &&
                cam->CanSee(r->GetBounds(), r->GetGameObject()->GetLayer()))
                view.renderers.emplace_back(mr, r->GetTransform()->LocalToWorldMatrix());
        }
        if (view.w > 0 && view.h > 0) views.push_back(std::move(view));
    }
    engine::OverlayDrawList overlay;
    if (game.Render().overlaySource) game.Render().overlaySource(overlay);
    plain.Take(views, overlay);
    // Once, outside the timing: how many fragments the meshes shade, per pixel of the frame.
    state.counters["mesh_fragments_per_pixel"] = plain.MeshFragments() / (1280.0 * 720.0);
    // As the engine's side: the counted draw above ran with a query open, so one plain frame before timing.
    plain.Draw();
    for (auto _ : state) {
        // The step moves the game on, but the plain picture stays as it was taken. Stepping here
        // serves to charge this side with the same simulation cost as DrawnFrameEngine.
        game.Step();
        plain.Draw();
    }
}
BENCHMARK_CAPTURE(DrawnFramePlainGl, field, Scene::Field)
    ->Name("DrawnFrame1280x720/BaselinePlainOpenGL")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrawnFramePlainGl, level, Scene::LevelOne)
    ->Name("DrawnLevelOne1280x720/BaselinePlainOpenGL")
    ->Unit(benchmark::kMicrosecond);

// Draw is never called here, so the flag decides only whether a renderer is attached, and the loop
// measures what its mere presence costs.
void HeadlessFrame(benchmark::State& state, bool renderer)
{
    BenchGame game(renderer, Scene::Field);
    if (!game.Ok()) return state.SkipWithError("the scene or renderer is not available");
    for (auto _ : state) game.Step();
}
// The configuration without a renderer is registered twice, here and as the last entry, so that
// each engine figure has a baseline under its own name.
BENCHMARK_CAPTURE(HeadlessFrame, off, false)->Name("DrawnFrame1280x720/Baseline")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(HeadlessFrame, attached, true)->Name("RendererAttachedIdle/Engine")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(HeadlessFrame, none, false)->Name("RendererAttachedIdle/Baseline")->Unit(benchmark::kMicrosecond);

}  // namespace
