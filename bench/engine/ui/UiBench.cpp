// One pointer ray test over 1,000 UI rectangles (every graphic placed from its anchors, then tested
// topmost first, as the event system does for each pointer every frame) against a plain loop that
// tests 1,000 screen rectangles for containment, in the same run so the ratio is what counts.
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
#include "engine/math/Rect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace {

namespace fs = std::filesystem;
using engine::Vector2;

constexpr int kColumns = 40;
constexpr int kRows = 25;  // 1,000 cells over a 1920x1080 screen
constexpr float kCellW = 1920.0f / kColumns;
constexpr float kCellH = 1080.0f / kRows;
const Vector2 kPointer(1000.0f, 500.0f);

class BenchRuntime {
public:
    BenchRuntime() : dir_(fs::temp_directory_path() / ("ui-bench-" + std::to_string(getpid())))
    {
        engine::Log::SetConsole(false);
        engine::RuntimeOptions options;
        options.contentDirectory = std::string(GAME_SOURCE_DIR) + "/tests/content";
        options.dataDirectory = dir_.string();
        runtime_ = std::make_unique<engine::Runtime>(options);
        engine::Screen::SetResolution(1920, 1080);
    }
    ~BenchRuntime()
    {
        runtime_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

private:
    fs::path dir_;
    std::unique_ptr<engine::Runtime> runtime_;
};

// A scaled canvas with ten panels of a hundred images each, as a screen of list cells would be.
void BuildScene()
{
    auto* canvasObject = engine::GameObject::CreateWithTransform("Canvas", "RectTransform");
    canvasObject->AddComponent<engine::Canvas>();
    auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = Vector2(1920, 1080);
    for (int p = 0; p < 10; ++p) {
        auto* panel = engine::GameObject::CreateWithTransform("Panel", "RectTransform");
        panel->GetTransform()->SetParent(canvasObject->GetTransform(), false);
        auto* prt = static_cast<engine::RectTransform*>(panel->GetTransform());
        prt->SetAnchorMin(Vector2(0, 0));
        prt->SetAnchorMax(Vector2(1, 1));
        prt->SetSizeDelta(Vector2(0, 0));
        for (int i = 0; i < 100; ++i) {
            int cell = p * 100 + i;
            auto* go = engine::GameObject::CreateWithTransform("Cell", "RectTransform");
            go->GetTransform()->SetParent(panel->GetTransform(), false);
            auto* rt = static_cast<engine::RectTransform*>(go->GetTransform());
            rt->SetAnchorMin(Vector2(0, 0));
            rt->SetAnchorMax(Vector2(0, 0));
            rt->SetPivot(Vector2(0, 0));
            rt->SetSizeDelta(Vector2(kCellW - 2, kCellH - 2));
            rt->SetAnchoredPosition(Vector2(float(cell % kColumns) * kCellW, float(cell / kColumns) * kCellH));
            go->AddComponent<engine::Image>();
        }
    }
}

void PointerRaycastEngine(benchmark::State& state)
{
    BenchRuntime runtime;
    BuildScene();
    engine::UiSystem* ui = engine::UiSystem::Current();
    ui->UpdateLayout();
    if (ui->RaycastAll(kPointer).size() != 1) {
        state.SkipWithError("the pointer should hit exactly one cell");
        return;
    }
    for (auto _ : state) {
        auto hits = ui->RaycastAll(kPointer);
        benchmark::DoNotOptimize(hits.data());
    }
    state.SetItemsProcessed(state.iterations() * kColumns * kRows);
}

void PointerRaycastBaseline(benchmark::State& state)
{
    std::vector<engine::Rect> rects;
    for (int cell = 0; cell < kColumns * kRows; ++cell)
        rects.emplace_back(float(cell % kColumns) * kCellW, float(cell / kColumns) * kCellH, kCellW - 2, kCellH - 2);
    for (auto _ : state) {
        int top = -1;  // the last hit is the topmost
        for (size_t i = 0; i < rects.size(); ++i)
            if (rects[i].Contains(kPointer)) top = int(i);
        benchmark::DoNotOptimize(top);
    }
    state.SetItemsProcessed(state.iterations() * kColumns * kRows);
}

BENCHMARK(PointerRaycastEngine)->Name("BM_PointerRaycast1000/Engine");
BENCHMARK(PointerRaycastBaseline)->Name("BM_PointerRaycast1000/Baseline");

}  // namespace
