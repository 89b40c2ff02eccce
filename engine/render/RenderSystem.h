#pragma once
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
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
///   changes are told to the behaviours on its object (OnBecameVisible / OnBecameInvisible); the lines
///   drawn during the frame become the frame's drawn lines.
/// The screen itself is never drawn; ComposeScreen works out what a read-back would show.
class RenderSystem : public EngineSystem {
public:
    /// The render system of the running engine, or null.
    static RenderSystem* Current();

    void OnUpdate() override;
    void OnRender() override;

    void AddCamera(Camera* c);
    void RemoveCamera(Camera* c);
    /// Enabled cameras in creation order (not owned).
    std::vector<Camera*> Cameras() const;
    void AddRenderer(Renderer* r);
    void RemoveRenderer(Renderer* r);
    void AddParticleSystem(ParticleSystem* p);
    void RemoveParticleSystem(ParticleSystem* p);
    void AddVideoPlayer(VideoPlayer* v);
    void RemoveVideoPlayer(VideoPlayer* v);

    /// Works out every renderer's visibility now (OnRender does this each frame).
    void UpdateVisibility();
    /// The screen as a read-back would see it: opaque black, then each screen camera (by depth) clears
    /// its viewport by its clear flags. Bottom row first.
    static std::vector<Color32> ComposeScreen(int width, int height);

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
    std::vector<Ref<ParticleSystem>> particles_;
    std::vector<Ref<VideoPlayer>> videos_;
    std::shared_ptr<Texture2D> black_, white_;
};

}  // namespace engine
