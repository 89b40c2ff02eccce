#pragma once
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

/// Writes PNG pictures of the screen at chosen moments of a run: at given times, and every so many
/// seconds into a folder. Times are seconds of unscaled time since the start, so a paused game
/// (time scale 0) is still pictured. Runs at the end of each frame, after the frame was drawn.
class CaptureSchedule : public EngineSystem {
public:
    /// A picture at `time` into `file`.
    void At(double time, std::string file);
    /// A picture every `seconds` (> 0) into `directory` as capture-0001.png, capture-0002.png, ...
    void Every(double seconds, std::string directory);
    /// True when some picture is due now or later.
    bool HasWork() const { return !shots_.empty() || every_ > 0; }
    /// Files written so far.
    const std::vector<std::string>& Written() const { return written_; }

    void OnEndOfFrame() override;

    /// Off-screen runs: the process's code pages (LoadedPages) are let go of before the first picture is
    /// drawn, while it is drawn (GlRenderer::releasePagesWhileDrawing) and again once it is written, so the
    /// driver's buffers and the frame's code do not stack on top of every page the run has read so far.
    bool releasePages = false;

private:
    struct Shot {
        double time;
        std::string file;
    };
    std::vector<Shot> shots_;
    double every_ = 0;
    double nextEvery_ = 0;
    int everyCount_ = 0;
    std::string directory_;
    std::vector<std::string> written_;
    bool tookOne_ = false;

    void Take(const std::string& file);
};

}  // namespace engine
