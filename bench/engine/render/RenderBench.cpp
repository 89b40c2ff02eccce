// One frame of the "ingame" scene, filled with a lit field of cubes and a canvas of images and text,
// drawn off-screen at 1280x720 on the software rasteriser, against the same headless frame with
// rendering off; and the headless frame with a renderer attached but nothing asking for a picture
// against the frame without one, which must be the same.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Runtime.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/RegisterTypes.h"

namespace {

namespace fs = std::filesystem;
using engine::Vector2;

class BenchGame {
public:
    explicit BenchGame(bool renderer) : dir_(fs::temp_directory_path() / ("render-bench-" + std::to_string(getpid())))
    {
        engine::Log::SetConsole(false);
        engine::RuntimeOptions options;
        options.contentDirectory = std::string(GAME_SOURCE_DIR) + "/content";
        options.dataDirectory = dir_.string();
        runtime_ = std::make_unique<engine::Runtime>(options);
        game::RegisterTypes(runtime_->GetEngine().Types());
        ok_ = bool(runtime_->LoadContent()) && runtime_->Scenes().LoadScene("ingame");
        engine::Screen::SetResolution(1280, 720);
        runtime_->GetEngine().Step(1.0 / 60.0);
        Populate();
        render_ = runtime_->GetEngine().GetSystem<engine::RenderSystem>();
        if (renderer && !render_->EnsureRenderer()) ok_ = false;
        for (int i = 0; i < 10; ++i) runtime_->GetEngine().Step(1.0 / 60.0);
    }
    ~BenchGame()
    {
        runtime_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    bool Ok() const { return ok_; }
    void Step() { runtime_->GetEngine().Step(1.0 / 60.0); }
    void Draw() { render_->DrawNow(); }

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

void DrawnFrameEngine(benchmark::State& state)
{
    BenchGame game(true);
    if (!game.Ok()) return state.SkipWithError("no off-screen renderer");
    for (auto _ : state) {
        game.Step();
        game.Draw();
    }
}
BENCHMARK(DrawnFrameEngine)->Name("DrawnFrame1280x720/Engine")->Unit(benchmark::kMicrosecond);

void HeadlessFrame(benchmark::State& state, bool renderer)
{
    BenchGame game(renderer);
    if (!game.Ok()) return state.SkipWithError("the scene or renderer is not available");
    for (auto _ : state) game.Step();
}
BENCHMARK_CAPTURE(HeadlessFrame, off, false)->Name("DrawnFrame1280x720/Baseline")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(HeadlessFrame, attached, true)->Name("RendererAttachedIdle/Engine")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(HeadlessFrame, none, false)->Name("RendererAttachedIdle/Baseline")->Unit(benchmark::kMicrosecond);

}  // namespace
