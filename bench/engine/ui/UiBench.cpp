// One pointer ray test over 1,000 (10,000, 100,000) UI rectangles (every graphic placed from its anchors, then tested
// topmost first, as the event system does for each pointer every frame) against a plain loop that
// tests as many screen rectangles for containment, in the same run so the ratio is what counts. The
// turning case turns one element before each ray, as a HUD's needles do every frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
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

// `count` cells in a grid over a 1920x1080 screen, each a little smaller than its slot; the pointer
// sits in the middle of one cell.
struct Grid {
    int count, columns, rows;
    float cellW, cellH;
    explicit Grid(int n) : count(n)
    {
        columns = std::max(1, int(std::lround(std::sqrt(double(n) * 1920.0 / 1080.0))));
        rows = (n + columns - 1) / columns;
        cellW = 1920.0f / float(columns);
        cellH = 1080.0f / float(rows);
    }
    engine::Rect Cell(int cell) const
    {
        return engine::Rect(float(cell % columns) * cellW, float(cell / columns) * cellH, cellW * 0.9f, cellH * 0.9f);
    }
    Vector2 Pointer() const
    {
        const engine::Rect r = Cell(std::min(count - 1, (rows / 2) * columns + columns / 2));
        return Vector2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    }
};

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

// A scaled canvas with ten panels of a tenth of the images each, as a screen of list cells would be.
void BuildScene(const Grid& grid)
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
        for (int i = 0; i < grid.count / 10; ++i) {
            const int cell = p * (grid.count / 10) + i;
            const engine::Rect r = grid.Cell(cell);
            auto* go = engine::GameObject::CreateWithTransform("Cell", "RectTransform");
            go->GetTransform()->SetParent(panel->GetTransform(), false);
            auto* rt = static_cast<engine::RectTransform*>(go->GetTransform());
            rt->SetAnchorMin(Vector2(0, 0));
            rt->SetAnchorMax(Vector2(0, 0));
            rt->SetPivot(Vector2(0, 0));
            rt->SetSizeDelta(Vector2(r.width, r.height));
            rt->SetAnchoredPosition(Vector2(r.x, r.y));
            go->AddComponent<engine::Image>();
        }
    }
}

void PointerRaycastEngine(benchmark::State& state)
{
    BenchRuntime runtime;
    const Grid grid(int(state.range(0)));
    const Vector2 pointer = grid.Pointer();
    BuildScene(grid);
    engine::UiSystem* ui = engine::UiSystem::Current();
    ui->UpdateLayout();
    if (ui->RaycastAll(pointer).size() != 1) {
        state.SkipWithError("the pointer should hit exactly one cell");
        return;
    }
    for (auto _ : state) {
        auto hits = ui->RaycastAll(pointer);
        benchmark::DoNotOptimize(hits.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same ray on a frame where a HUD needle (one of the cells, away from the pointer) has turned:
// only that element is placed again before the ray.
void PointerRaycastEngineTurning(benchmark::State& state)
{
    BenchRuntime runtime;
    const Grid grid(int(state.range(0)));
    const Vector2 pointer = grid.Pointer();
    BuildScene(grid);
    engine::UiSystem* ui = engine::UiSystem::Current();
    ui->UpdateLayout();
    engine::Transform* needle = nullptr;
    for (engine::Canvas* c : ui->RootCanvases()) needle = c->GetTransform()->GetChild(0)->GetChild(0);
    if (!needle || ui->RaycastAll(pointer).size() != 1) {
        state.SkipWithError("the pointer should hit exactly one cell");
        return;
    }
    float angle = 0;
    for (auto _ : state) {
        angle = angle < 90.0f ? angle + 1.0f : 0.0f;
        needle->SetLocalEulerAngles(engine::Vector3(0, 0, angle));
        auto hits = ui->RaycastAll(pointer);
        benchmark::DoNotOptimize(hits.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void PointerRaycastBaseline(benchmark::State& state)
{
    const Grid grid(int(state.range(0)));
    const Vector2 pointer = grid.Pointer();
    std::vector<engine::Rect> rects;
    for (int cell = 0; cell < grid.count; ++cell) rects.push_back(grid.Cell(cell));
    for (auto _ : state) {
        int top = -1;  // the last hit is the topmost
        for (size_t i = 0; i < rects.size(); ++i)
            if (rects[i].Contains(pointer)) top = int(i);
        benchmark::DoNotOptimize(top);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(PointerRaycastEngine)->Name("BM_PointerRaycast/Engine")->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(PointerRaycastEngineTurning)->Name("BM_PointerRaycast/EngineTurning")->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(PointerRaycastBaseline)->Name("BM_PointerRaycast/Baseline")->Arg(1000)->Arg(10000)->Arg(100000);

}  // namespace
