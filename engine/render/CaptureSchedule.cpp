/*
 * Keeps a sorted list of requested pictures and an optional repeating one, and takes those that
 * are due when a frame ends, judged by unscaled time. OnEndOfFrame removes or advances an entry
 * before it hands the file to Take, because Take asks HasWork whether more pictures will follow.
 * With releasePages set, Take also wraps the capture in memory releases.
 */
#include "engine/render/CaptureSchedule.h"

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/LoadedPages.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"

namespace engine {

void CaptureSchedule::At(double time, std::string file)
{
    shots_.push_back({time, std::move(file)});
    // The stable sort keeps the earliest shot in front, where OnEndOfFrame looks, and leaves shots
    // with equal times in the order they were asked for.
    std::stable_sort(shots_.begin(), shots_.end(), [](const Shot& a, const Shot& b) { return a.time < b.time; });
}

void CaptureSchedule::Every(double seconds, std::string directory)
{
    if (seconds <= 0) return;
    every_ = seconds;
    nextEvery_ = seconds;
    directory_ = std::move(directory);
    std::error_code ec;
    std::filesystem::create_directories(directory_, ec);
    if (ec) Log::Error("CaptureSchedule: cannot make the folder " + directory_ + ".");
}

void CaptureSchedule::Take(const std::string& file)
{
    const bool release = releasePages && !tookOne_ && LoadedPages::kOwnPagesReleasable;
    tookOne_ = true;
    RenderSystem* render = RenderSystem::Current();
    GlRenderer* renderer = render ? render->GetRenderer() : nullptr;
    if (release) LoadedPages::ReleaseAll();
    if (renderer && release) renderer->releasePagesWhileDrawing = true;
    if (ScreenCapture::CaptureScreenshot(file)) written_.push_back(file);
    if (renderer) renderer->releasePagesWhileDrawing = false;
    // After an off-screen run's last picture its screen's buffers need not stay, nor the heap freed since.
    if (releasePages && !HasWork() && renderer) {
        renderer->ReleaseScreen();
        malloc_trim(0);
    }
    if (release) LoadedPages::ReleaseAll();
}

void CaptureSchedule::OnEndOfFrame()
{
    double now = Time::UnscaledTime();
    // One picture per frame at most for each kind: a late frame catches up without a burst.
    if (!shots_.empty() && shots_.front().time <= now + 1e-9) {
        std::string file = shots_.front().file;
        shots_.erase(shots_.begin());
        Take(file);
    }
    // With every_ at 1 and a frame ending at 3.5, one picture is written and nextEvery_ moves from
    // 1 to 4, so the missed moments are skipped.
    if (every_ > 0 && nextEvery_ <= now + 1e-9) {
        char name[32];
        std::snprintf(name, sizeof name, "capture-%04d.png", ++everyCount_);
        std::string file = (std::filesystem::path(directory_) / name).string();
        while (nextEvery_ <= now + 1e-9) nextEvery_ += every_;
        Take(file);
    }
}

}  // namespace engine
