#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class Image;
template <class T>
class TypeBuilder;
}  // namespace engine

/// The canvas fade of the template "FadeCanvas": fades its image to black on real time (linear),
/// then sends a named message to a receiver or loads a scene, holds, fades back and destroys
/// itself. One fade at a time.
///
/// A fade that loses its running tween or hold (a clear-all of every tween during a scene change)
/// picks its phase up again on the next frame from where its alpha stands, so it never stays
/// behind half-way and blocks later fades.
class FadeEffect : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<FadeEffect>& t);

    /// Fades to black over `ftime`, asks `messobj` (a receiver is required) to run `messfun`,
    /// holds `keeptime`, fades back. Ignored while another fade runs. The fade belongs to the
    /// current scene.
    static void DoFade(float ftime, engine::GameObject* messobj, const std::string& messfun, float keeptime);
    /// Fades to black over `ftime`, loads `sceneName`, holds `keeptime`, fades back; kept across
    /// the load. Ignored while another fade runs.
    static void DoChangeScene(const std::string& sceneName, float ftime, float keeptime);
    /// As DoChangeScene with the scene recorded by the last scene-changing fade.
    static void BackLastScene(float ftime, float keeptime);
    /// True while a fade runs.
    static bool IsFading();

    void Update() override;

    engine::Ref<engine::Image> fader;
    engine::Ref<engine::GameObject> mobj;
    std::string mfun;
    float ftime = 0.5f;
    float keeptime = 0.0f;
    std::string SceneName;

    static engine::Ref<FadeEffect> single;
    static std::string LastSceneName;

private:
    enum class Phase { Idle, ToBlack, Hold, ToClear };

    static FadeEffect* Create(bool longLived);
    void Begin(bool changesScene);
    void FadeTo(float alpha, float duration);
    void AtBlack();
    void StartHold();
    float Alpha() const;
    void SetAlpha(float a);

    Phase phase = Phase::Idle;
    bool changesScene = false;
    float alphaWithoutImage = 0.0f;
    engine::Tween running;
};
