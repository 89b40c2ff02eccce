/*
 * Gives static access to the lighting state held by the current RenderSystem. Getters go through
 * Read, which falls back to a constant set of defaults when there is no system, while setters go
 * through State and drop the value in that case. SceneRenderSettings carries the same kind of
 * values as reflected scene data and copies them into that shared state in Awake, so the last one
 * to wake wins.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/TypeBuilder.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
RenderSystem::SceneLighting* State()
{
    RenderSystem* sys = RenderSystem::Current();
    return sys ? &sys->lighting : nullptr;
}
const RenderSystem::SceneLighting kDefaults{};
// Refers either to the live state or to kDefaults, so the getters need no null check of their own.
const RenderSystem::SceneLighting& Read()
{
    auto* s = State();
    return s ? *s : kDefaults;
}
}  // namespace

std::shared_ptr<Material> RenderSettings::GetSkybox()
{
    return Read().skybox;
}
void RenderSettings::SetSkybox(std::shared_ptr<Material> material)
{
    if (auto* s = State()) s->skybox = std::move(material);
}
Color RenderSettings::GetAmbientLight()
{
    return Read().ambientLight;
}
void RenderSettings::SetAmbientLight(const Color& color)
{
    if (auto* s = State()) s->ambientLight = color;
}
float RenderSettings::GetAmbientIntensity()
{
    return Read().ambientIntensity;
}
void RenderSettings::SetAmbientIntensity(float intensity)
{
    if (auto* s = State()) s->ambientIntensity = intensity;
}
bool RenderSettings::GetFog()
{
    return Read().fog;
}
void RenderSettings::SetFog(bool on)
{
    if (auto* s = State()) s->fog = on;
}
Color RenderSettings::GetFogColor()
{
    return Read().fogColor;
}
void RenderSettings::SetFogColor(const Color& color)
{
    if (auto* s = State()) s->fogColor = color;
}
float RenderSettings::GetFogDensity()
{
    return Read().fogDensity;
}
void RenderSettings::SetFogDensity(float density)
{
    if (auto* s = State()) s->fogDensity = density;
}
Light* RenderSettings::GetSun()
{
    return Read().sun.Get();
}
void RenderSettings::SetSun(Light* light)
{
    if (auto* s = State()) s->sun = light;
}

Color RenderSettings::SkyColor(const Color& fallback)
{
    auto sky = GetSkybox();
    // HasProperty is asked first, so a sky material without the property gives the fallback and
    // not whatever GetColor returns for it.
    return sky && sky->HasProperty("_Tint") ? sky->GetColor("_Tint") : fallback;
}

void SceneRenderSettings::Reflect(TypeBuilder<SceneRenderSettings>& t)
{
    t.Field("skybox", &SceneRenderSettings::skybox)
        .Field("ambientLight", &SceneRenderSettings::ambientLight)
        .Field("ambientIntensity", &SceneRenderSettings::ambientIntensity)
        .Field("fog", &SceneRenderSettings::fog)
        .Field("fogColor", &SceneRenderSettings::fogColor)
        .Field("fogDensity", &SceneRenderSettings::fogDensity);
}

// The sun is not among the copied values, so a light set earlier through SetSun stays in place.
// The other lighting values are overwritten, and a null skybox clears the previous sky.
void SceneRenderSettings::Awake()
{
    RenderSettings::SetSkybox(skybox);
    RenderSettings::SetAmbientLight(ambientLight);
    RenderSettings::SetAmbientIntensity(ambientIntensity);
    RenderSettings::SetFog(fog);
    RenderSettings::SetFogColor(fogColor);
    RenderSettings::SetFogDensity(fogDensity);
}

}  // namespace engine
