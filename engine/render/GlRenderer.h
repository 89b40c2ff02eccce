#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"

namespace engine {

class Camera;
struct OverlayDrawList;

/// The two colours of the sky dome a skybox camera draws behind everything.
struct SkyGradient {
    Color horizon;
    Color zenith;
};

/// The gradient of the sky colour `tint` (RenderSettings::SkyColor): paler at the horizon, deeper overhead.
SkyGradient SkyGradientOf(const Color& tint);

/// Draws the render state with OpenGL 3.3 core into an off-screen framebuffer of the screen's size:
/// screen cameras by depth (viewport, clear flags, culling mask, projection), their mesh, sprite, line
/// and particle renderers lit by the scene's lights and fog, then the overlay (canvases and the
/// immediate-mode GUI). Cameras with a target texture draw into it and its pixels are read back.
///
/// Off-screen it owns an EGL context on Mesa's surfaceless platform (no display needed); in a window
/// it uses the context the window made current and copies each frame to the window.
class GlRenderer {
public:
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// A renderer with its own display-less context; null with `error` set when none can be made.
    static std::unique_ptr<GlRenderer> CreateOffscreen(std::string& error);
    /// A renderer on the context current on this thread (a window's). Null with `error` set when the context is not
    /// usable.
    static std::unique_ptr<GlRenderer> CreateOnCurrentContext(std::string& error);

    /// Draws one frame of `width` x `height` (the screen): every camera, then `overlay`.
    void DrawFrame(int width, int height, const OverlayDrawList* overlay);
    /// Draws `camera` into its target texture and stores the pixels there; no-op without a target.
    void DrawCameraToTarget(Camera& camera);
    /// The last frame's pixels, bottom row first (empty before the first frame); read back from the
    /// driver on the first call after a frame, so frames nobody reads (a window's) skip the copy.
    const std::vector<Color32>& FramePixels() const;
    /// Rows [first, first + count) of the last frame (bottom row first), as FramePixels holds them, into
    /// `out` (count x FrameWidth pixels). Read from the driver unless FramePixels has been called since the
    /// frame, so a reader taking a band at a time holds no copy of the whole frame. False, `out` untouched,
    /// for rows outside the frame.
    bool ReadFrameRows(int first, int count, Color32* out) const;
    int FrameWidth() const { return frameWidth_; }
    int FrameHeight() const { return frameHeight_; }
    /// Lets go of the screen's buffers and the last frame (FrameWidth and FrameHeight read 0 until the next
    /// frame, which makes them again).
    void ReleaseScreen();
    /// Copies the last frame to the default framebuffer of `width` x `height` (the window), scaled.
    void PresentToWindow(int width, int height);
    /// The screen cameras of `cams` (in drawing order) whose pictures show on a screen of `width` x
    /// `height`: those whose viewport no later camera clears whole, colour and depth, are left out.
    static std::vector<Camera*> ScreenCamerasShown(const std::vector<Camera*>& cams, int width, int height);
    /// What opaque meshes are ordered by, nearest first, for an eye at `eye`: the distance to the
    /// far side of the sphere around the world box `b`, so a large plane comes after what stands on it.
    static float OpaqueDrawDistance(const Bounds& b, const Vector3& eye)
    {
        return (b.center - eye).Magnitude() + b.extents.Magnitude();
    }
    /// "Mesa llvmpipe ..." and the like, for logs.
    std::string Description() const;

    /// While set, DrawFrame draws the cameras, then the overlay, once into a few pixels of a small target first,
    /// so their programs and the driver's code for them are built before the screen's buffers exist, and lets
    /// go of the process's never-written pages (LoadedPages::ReleaseAll) after each: a frame that builds its
    /// programs reads much of the shader compiler back, and those pages need not stay while the rest of the
    /// frame and its picture are made. Where pages are not read back singly (LoadedPages::ReadingBackSingly),
    /// it lets go of them between the cameras' programs and their draws, and after the frame's cameras and
    /// overlay too.
    bool releasePagesWhileDrawing = false;

    /// The GL objects and caches (defined with the drawing code).
    struct State;

private:
    GlRenderer();
    bool Init(std::string& error);
    /// Waits for the start-up's warm-up draw (CreateOffscreen) to end and makes the context current here.
    void Settle() const;
    std::unique_ptr<State> s_;
    mutable std::vector<Color32> frame_;
    mutable bool frameRead_ = true;  // frame_ holds the last frame drawn
    int frameWidth_ = 0, frameHeight_ = 0;
};

}  // namespace engine
