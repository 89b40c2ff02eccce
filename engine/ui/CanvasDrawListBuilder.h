#pragma once

namespace engine {

struct OverlayDrawList;

/// Turns the UI into what the renderer draws over the world: the canvases' graphics in draw order
/// (images simple, sliced, tiled, filled; raw images; texts laid out as Text lays them out),
/// clipped by their masks, then the immediate-mode GUI pass's commands.
class CanvasDrawListBuilder {
public:
    /// Appends the running engine's UI to `out`, for a screen of `screenHeight` pixels.
    static void Build(OverlayDrawList& out, int screenHeight);
};

}  // namespace engine
