#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class GlRenderer;
struct OverlayDrawList;
class Light;
class Material;
class ParticleSystem;
class Renderer;
class RenderTexture;
class Texture2D;
class VideoPlayer;

/// The render room's part of the frame and its per-engine state.
/// - OnUpdate (after Update and the routines): particle systems and video players advance.
/// - OnRender: each enabled renderer's visibility against the enabled cameras is worked out and
///   changes are told to the behaviours on its object (OnBecameVisible / OnBecameInvisible); unless a
///   renderer draws every frame, renderers with no such behaviour work theirs out only when read; the lines
///   drawn during the frame become the frame's drawn lines.
/// Without a renderer the screen is never drawn and ComposeScreen works out what a read-back would
/// show. With one attached (AttachRenderer / EnsureRenderer) reads return drawn pixels: with
/// drawEveryFrame each frame is drawn once, at the first read after the rendering point or at the end
/// of the frame; without it a read draws the state as it is at the read.
class RenderSystem : public EngineSystem {
public:
    /// The render system of the running engine, or null.
    static RenderSystem* Current();

    void OnUpdate() override;
    void OnRender() override;
    void OnEndOfFrame() override;
    RenderSystem();
    ~RenderSystem() override;

    void AddCamera(Camera* c);
    void RemoveCamera(Camera* c);
    /// Enabled cameras in creation order (not owned).
    std::vector<Camera*> Cameras() const;
    /// Every registered camera in the order of Cameras(), live or not and enabled or not (no copy).
    const std::vector<Ref<Camera>>& CameraList() const { return cameras_; }
    void AddRenderer(Renderer* r);
    void RemoveRenderer(Renderer* r);
    void AddParticleSystem(ParticleSystem* p);
    void RemoveParticleSystem(ParticleSystem* p);
    void AddVideoPlayer(VideoPlayer* v);
    void RemoveVideoPlayer(VideoPlayer* v);
    /// Live registered renderers and particle systems (not owned).
    std::vector<Renderer*> Renderers() const;
    std::vector<ParticleSystem*> ParticleSystems() const;

    /// Takes `renderer` as the one that draws the screen and render textures (null detaches).
    void AttachRenderer(std::unique_ptr<GlRenderer> renderer);
    /// Detaches the renderer and hands it over (null when none is attached).
    std::unique_ptr<GlRenderer> DetachRenderer();
    /// Attaches an off-screen renderer unless one is attached; false with an error log when the
    /// platform has none (reads then keep the composed clear colours).
    bool EnsureRenderer();
    /// The attached renderer, or null.
    GlRenderer* GetRenderer() const { return renderer_.get(); }
    /// Draws the screen now at the screen's size (no-op without a renderer); true when drawn.
    bool DrawNow();
    /// The drawn screen of `width` x `height` for a read: drawn now unless this frame's picture is
    /// already drawn at that size. Null without a renderer.
    const std::vector<Color32>* ReadScreen(int width, int height);
    /// As ReadScreen, but the renderer holding the drawn screen, for reading it a band of rows at a time
    /// (GlRenderer::ReadFrameRows). Null where ReadScreen gives null.
    GlRenderer* DrawnScreen(int width, int height);
    /// Before a read of `target`: draws the cameras that render into it unless it was drawn this frame
    /// (or draws this frame, when frames are drawn every frame and this one is not yet). No-op without
    /// a renderer.
    void RefreshTarget(RenderTexture* target);
    /// Draw every frame (a window, periodic captures); off, frames are drawn only when read.
    bool drawEveryFrame = false;
    /// Fills the overlay drawn over the cameras (the UI room sets it).
    std::function<void(OverlayDrawList&)> overlaySource;

    /// True when `r` is enabled in an active object and one of `cams` can see its bounds.
    static bool SeenBy(const Renderer& r, const std::vector<Camera*>& cams);
    /// Works out every renderer's visibility now (OnRender does this each frame); unless a renderer
    /// draws every frame, only for renderers whose objects have visibility receivers (the others on reading).
    void UpdateVisibility();
    /// The number of visibility passes so far: a renderer's visibility holds for the pass it was worked out at.
    uint64_t VisibilityPass() const { return visibilityPass_; }
    /// The screen as a read-back would see it, bottom row first: with a renderer attached the drawn
    /// pixels (see ReadScreen); without one opaque black, then each screen camera (by depth) clears its
    /// viewport by its clear flags.
    static std::vector<Color32> ComposeScreen(int width, int height);
    /// The screen without a drawn picture: opaque black, then each screen camera's clear.
    static std::vector<Color32> ClearColours(int width, int height);

    /// The engine's shared 4 x 4 black or white texture.
    std::shared_ptr<Texture2D> SharedTexture(bool white);

    /// A line drawn with LineDrawing.
    struct Line {
        Vector3 start, end;
        Color color;
        double until = 0;  ///< unscaled time it stays until (drawn for at least one frame)
    };
    /// Scene-wide lighting and sky (read through RenderSettings).
    struct SceneLighting {
        std::shared_ptr<Material> skybox;
        Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
        float ambientIntensity = 1.0f;
        bool fog = false;
        Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
        float fogDensity = 0.01f;
        Ref<Light> sun;
    };

    SceneLighting lighting;
    /// The active render target (null: the screen); not owned.
    RenderTexture* activeTarget = nullptr;
    /// Lines drawn since the last render, and those the last render showed.
    std::vector<Line> pendingLines;
    std::vector<Line> drawnLines;

private:
    template <class T>
    static void AddTo(std::vector<Ref<T>>& list, T* item);
    template <class T>
    static void RemoveFrom(std::vector<Ref<T>>& list, T* item);

    std::vector<Ref<Camera>> cameras_;
    std::vector<Ref<Renderer>> renderers_;
    /// Lists in receivers_ the positions in renderers_ of those whose objects have visibility receivers.
    void ListReceivers();
    /// Works out the visibility of renderers_ from `from` on (every one, or those with receivers).
    void PassFrom(size_t from, bool everyRenderer, std::vector<Camera*>& cams, bool& listed);
    std::vector<uint32_t> receivers_;
    uint64_t receiversStamp_ = 0;  ///< the change count receivers_ was listed at
    bool receiversListed_ = false;
    bool renderersGone_ = false;  ///< renderers_ may hold destroyed entries
    uint64_t visibilityPass_ = 0;
    std::vector<Ref<ParticleSystem>> particles_;
    std::vector<Ref<VideoPlayer>> videos_;
    std::shared_ptr<Texture2D> black_, white_;
    std::unique_ptr<GlRenderer> renderer_;
    bool framePending_ = false;
    bool frameDrawn_ = false;
    bool refreshing_ = false;
};

}  // namespace engine
