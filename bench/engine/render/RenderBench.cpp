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

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptRunner.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OverlayDrawList.h"
#include "engine/render/RenderSystem.h"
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
        game::RegisterTypes(runtime_->GetEngine().Types());
        ok_ = bool(runtime_->LoadContent());
        engine::Screen::SetResolution(1280, 720);
        render_ = runtime_->GetEngine().GetSystem<engine::RenderSystem>();
        if (scene == Scene::LevelOne) {
            GameConfiguration::ChangeGameMode(GameMode::Normal);
            ModeInfo::GetSington()->SetIsInFreeMode(false);
            Main::Sington()->GetUserData()->Set_nowlevel(1);
        }
        ok_ = ok_ && runtime_->Scenes().LoadScene("ingame");
        runtime_->GetEngine().Step(1.0 / 60.0);
        if (scene == Scene::Field) {
            Populate();
        } else {
            auto script = engine::InputScript::LoadFile(std::string(GAME_SOURCE_DIR) + "/content/scripts/level1.txt");
            auto* runner = runtime_->GetEngine().GetSystem<engine::InputScriptRunner>();
            if (script && runner)
                runner->Run(std::move(script.value()));
            else
                ok_ = false;
        }
        if (renderer && !render_->EnsureRenderer()) ok_ = false;
        const int warm = scene == Scene::Field ? 10 : 180;  // level 1: three seconds into its script
        for (int i = 0; i < warm; ++i) runtime_->GetEngine().Step(1.0 / 60.0);
    }
    ~BenchGame()
    {
        runtime_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    bool Ok() const { return ok_; }
    engine::RenderSystem& Render() { return *render_; }
    void Step() { runtime_->GetEngine().Step(1.0 / 60.0); }
    // Drawn and read back, as the plain loop reads its frame.
    void Draw()
    {
        render_->DrawNow();
        benchmark::DoNotOptimize(render_->GetRenderer()->FramePixels().data());
    }

private:
    static void Populate()
    {
        auto* camObject = engine::GameObject::Create("Bench Camera");
        camObject->GetTransform()->SetPosition({0, 6, -18});
        camObject->GetTransform()->SetEulerAngles({18, 0, 0});
        camObject->AddComponent<engine::Camera>();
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
            rt->SetAnchorMin({0, 0});
            rt->SetAnchorMax({0, 0});
            rt->SetSizeDelta({120, 40});
            rt->SetAnchoredPosition({80.0f + float(i % 10) * 125.0f, 40.0f + float(i / 10) * 50.0f});
            go->AddComponent<engine::Image>()->color = {0.1f, 0.1f, 0.1f, 0.7f};
            auto* label = engine::GameObject::CreateWithTransform("Label", "RectTransform");
            label->GetTransform()->SetParent(go->GetTransform(), false);
            auto* lrt = static_cast<engine::RectTransform*>(label->GetTransform());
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
    engine::RenderSystem* render_ = nullptr;
    bool ok_ = false;
};

void DrawnFrameEngine(benchmark::State& state, Scene scene)
{
    BenchGame game(true, scene);
    if (!game.Ok()) return state.SkipWithError("no off-screen renderer");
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

// The same picture as plain OpenGL would draw it: each mesh once in a buffer of its own, one draw call
// per object with its matrix, the canvas's image and glyph quads in one buffer, the frame read back.
class PlainGl {
public:
    PlainGl()
    {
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
        world_ = Program(R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
out vec3 vNormal;
void main() { vNormal = mat3(uModel) * aNormal; gl_Position = uViewProj * uModel * vec4(aPos, 1.0); })",
                         R"(#version 330 core
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uLightDir;
out vec4 oColor;
void main() { oColor = vec4(uColor.rgb * (0.3 + max(dot(normalize(vNormal), -uLightDir), 0.0)), uColor.a); })");
        overlay_ = Program(R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
uniform vec2 uScreen;
out vec2 vUv;
void main() { vUv = aUv; gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0); })",
                           R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTex;
out vec4 oColor;
void main() { oColor = vec4(0.1, 0.1, 0.1, 0.7 * texture(uTex, vUv).r); })");
        std::vector<uint8_t> atlas(1024 * 1024, 200);
        glGenTextures(1, &atlas_);
        glBindTexture(GL_TEXTURE_2D, atlas_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1024, 1024, 0, GL_RED, GL_UNSIGNED_BYTE, atlas.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        pixels_.resize(size_t(kW) * kH * 4);
    }
    ~PlainGl()
    {
        if (context_ == EGL_NO_CONTEXT) return;
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
        for (auto& [mesh, vbo, vao, count] : meshes_) {
            glDeleteBuffers(1, &vbo);
            glDeleteVertexArrays(1, &vao);
        }
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
    }
    bool Ok() const { return ok_; }

    // A camera's view and projection and the meshes it sees.
    struct View {
        engine::Matrix4x4 viewProj;
        std::vector<std::pair<const engine::Mesh*, engine::Matrix4x4>> renderers;
    };

    // The mesh renderers of the scene as they stand, seen by each camera whose picture shows, and the
    // overlay's triangles (x, y in pixels, u, v).
    void Take(const std::vector<View>& views, const std::vector<float>& v)
    {
        for (const View& view : views) {
            passes_.push_back({view.viewProj, {}});
            for (auto& [mesh, model] : view.renderers) passes_.back().objects.push_back({Upload(*mesh), model});
        }
        quadCount_ = GLsizei(v.size() / 4);
        glGenVertexArrays(1, &quadVao_);
        glBindVertexArray(quadVao_);
        glGenBuffers(1, &quadVbo_);
        glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<void*>(8));
    }

    void Draw()
    {
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glViewport(0, 0, kW, kH);
        glClearColor(0.5f, 0.6f, 0.7f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(world_);
        glUniform3f(glGetUniformLocation(world_, "uLightDir"), -0.4f, -0.8f, 0.4f);
        GLint model = glGetUniformLocation(world_, "uModel"), color = glGetUniformLocation(world_, "uColor");
        for (const Pass& pass : passes_) {
            glClear(GL_DEPTH_BUFFER_BIT);
            glUniformMatrix4fv(glGetUniformLocation(world_, "uViewProj"), 1, GL_FALSE, pass.viewProj.values.data());
            for (const Object& o : pass.objects) {
                const MeshBuffer& m = meshes_[o.mesh];
                glBindVertexArray(m.vao);
                glUniformMatrix4fv(model, 1, GL_FALSE, o.model.values.data());
                glUniform4f(color, 0.8f, 0.2f, 0.2f, 1);
                glDrawArrays(GL_TRIANGLES, 0, m.count);
            }
        }
        glDisable(GL_DEPTH_TEST);
        glUseProgram(overlay_);
        glUniform2f(glGetUniformLocation(overlay_, "uScreen"), float(kW), float(kH));
        glBindTexture(GL_TEXTURE_2D, atlas_);
        glBindVertexArray(quadVao_);
        glDrawArrays(GL_TRIANGLES, 0, quadCount_);
        glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    }

private:
    static constexpr int kW = 1280, kH = 720;
    struct MeshBuffer {
        const engine::Mesh* mesh;
        GLuint vbo, vao;
        GLsizei count;
    };
    struct Object {
        size_t mesh;
        engine::Matrix4x4 model;
    };
    struct Pass {
        engine::Matrix4x4 viewProj;
        std::vector<Object> objects;
    };

    static GLuint Program(const char* vs, const char* fs)
    {
        GLuint p = glCreateProgram();
        for (auto [kind, src] : {std::pair{GL_VERTEX_SHADER, vs}, std::pair{GL_FRAGMENT_SHADER, fs}}) {
            GLuint sh = glCreateShader(kind);
            glShaderSource(sh, 1, &src, nullptr);
            glCompileShader(sh);
            glAttachShader(p, sh);
            glDeleteShader(sh);
        }
        glLinkProgram(p);
        return p;
    }

    size_t Upload(const engine::Mesh& mesh)
    {
        for (size_t i = 0; i < meshes_.size(); ++i)
            if (meshes_[i].mesh == &mesh) return i;
        std::vector<float> v;
        const auto& verts = mesh.GetVertices();
        const auto& normals = mesh.GetNormals();
        for (int sub = 0; sub < mesh.GetSubMeshCount(); ++sub)
            for (int i : mesh.GetTriangles(sub)) {
                engine::Vector3 p = verts[size_t(i)], n = normals[size_t(i)];
                v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
            }
        MeshBuffer b{&mesh, 0, 0, GLsizei(v.size() / 6)};
        glGenVertexArrays(1, &b.vao);
        glBindVertexArray(b.vao);
        glGenBuffers(1, &b.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<void*>(12));
        meshes_.push_back(b);
        return meshes_.size() - 1;
    }

    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLContext context_ = EGL_NO_CONTEXT;
    bool ok_ = false;
    GLuint fbo_ = 0, color_ = 0, depth_ = 0, world_ = 0, overlay_ = 0, atlas_ = 0, quadVao_ = 0, quadVbo_ = 0;
    GLsizei quadCount_ = 0;
    std::vector<MeshBuffer> meshes_;
    std::vector<Pass> passes_;
    std::vector<uint8_t> pixels_;
};

void DrawnFramePlainGl(benchmark::State& state, Scene scene)
{
    BenchGame game(false, scene);
    PlainGl plain;
    if (!game.Ok() || !plain.Ok()) return state.SkipWithError("no off-screen OpenGL context");
    // Each camera the engine draws, with what it sees (a camera a later one covers whole shows nothing).
    std::vector<PlainGl::View> views;
    for (engine::Camera* cam : engine::GlRenderer::ScreenCamerasShown(engine::Camera::AllCameras(), 1280, 720)) {
        views.push_back({cam->GetProjectionMatrix() * cam->GetWorldToCameraMatrix(), {}});
        for (engine::Renderer* r : game.Render().Renderers()) {
            auto* filter = r->GetGameObject()->GetComponent<engine::MeshFilter>();
            if (r->IsActiveAndEnabled() && filter && filter->GetSharedMesh() &&
                cam->CanSee(r->GetBounds(), r->GetGameObject()->GetLayer()))
                views.back().renderers.emplace_back(filter->GetSharedMesh().get(),
                                                    r->GetTransform()->LocalToWorldMatrix());
        }
    }
    // The overlay's triangles as the engine lists them, and a quad per character of its text, a
    // glyph's size, along the text's rectangle.
    engine::OverlayDrawList overlay;
    if (game.Render().overlaySource) game.Render().overlaySource(overlay);
    std::vector<float> quads;
    for (const engine::OverlayDrawList::Item& item : overlay.items) {
        for (const engine::OverlayDrawList::Vertex& v : item.vertices)
            quads.insert(quads.end(), {v.position.x, v.position.y, v.uv.x, v.uv.y});
        float y = item.rect.y;
        for (const engine::OverlayDrawList::TextLine& line : item.lines) {
            float x = item.rect.x, w = item.fontSize * 0.55f, h = item.fontSize;
            for (const engine::OverlayDrawList::TextRun& run : line.runs)
                for (size_t c = 0; c < run.text.size(); ++c, x += w) {
                    auto at = [&](float lx, float ly) {
                        return std::pair{item.m[0] * lx + item.m[2] * ly + item.m[4],
                                         item.m[1] * lx + item.m[3] * ly + item.m[5]};
                    };
                    auto [ax, ay] = at(x, y);
                    auto [bx, by] = at(x + w, y + h);
                    quads.insert(quads.end(),
                                 {ax, ay, 0, 1, bx, ay, 1, 1, bx, by, 1, 0, ax, ay, 0, 1, bx, by, 1, 0, ax, by, 0, 0});
                }
            y += item.lineHeight;
        }
    }
    plain.Take(views, quads);
    for (auto _ : state) {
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

void HeadlessFrame(benchmark::State& state, bool renderer)
{
    BenchGame game(renderer, Scene::Field);
    if (!game.Ok()) return state.SkipWithError("the scene or renderer is not available");
    for (auto _ : state) game.Step();
}
BENCHMARK_CAPTURE(HeadlessFrame, off, false)->Name("DrawnFrame1280x720/Baseline")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(HeadlessFrame, attached, true)->Name("RendererAttachedIdle/Engine")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(HeadlessFrame, none, false)->Name("RendererAttachedIdle/Baseline")->Unit(benchmark::kMicrosecond);

}  // namespace
