#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {

class Light;
class Material;
template <class T>
class TypeBuilder;

/// The running scene's lighting and sky: sky material, ambient light and fog. Static access to the
/// render system's state (defaults when no engine runs; setters then do nothing).
class RenderSettings {
public:
    /// The sky material, or null.
    static std::shared_ptr<Material> GetSkybox();
    static void SetSkybox(std::shared_ptr<Material> material);
    static Color GetAmbientLight();
    static void SetAmbientLight(const Color& color);
    static float GetAmbientIntensity();
    static void SetAmbientIntensity(float intensity);
    static bool GetFog();
    static void SetFog(bool on);
    static Color GetFogColor();
    static void SetFogColor(const Color& color);
    static float GetFogDensity();
    static void SetFogDensity(float density);
    /// The light treated as the sun, or null.
    static Light* GetSun();
    static void SetSun(Light* light);
    /// The colour a sky clear shows: the sky material's "_Tint" when set, else `fallback`.
    static Color SkyColor(const Color& fallback);
};

/// Puts a scene's render settings in place when the scene wakes (content places one per scene).
class SceneRenderSettings : public Behaviour {
public:
    static void Reflect(TypeBuilder<SceneRenderSettings>& t);
    void Awake() override;

    std::shared_ptr<Material> skybox;
    Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
    float ambientIntensity = 1.0f;
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;
};

}  // namespace engine
