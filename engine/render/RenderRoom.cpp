/*
 * Plugs rendering into an engine: it adds the render system, then registers the enums, data types
 * and components of this module by name in the engine's type registry. Enums come first, then
 * assets and settings structs, then components, so a type is listed after the enums and structs
 * its fields use. A new render component needs a line here as well as its own Reflect.
 */
#include "engine/render/RenderRoom.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/VideoPlayer.h"

namespace engine {

void InstallRender(Engine& engine)
{
    // The engine takes ownership of the system. Components such as ParticleSystem reach it through
    // RenderSystem::Current() and skip joining it when that is null.
    engine.AddSystem(std::make_unique<RenderSystem>());
    TypeRegistry& types = engine.Types();
    types.RegisterEnum<FilterMode>("FilterMode", {{"Point", 0}, {"Bilinear", 1}, {"Trilinear", 2}});
    types.RegisterEnum<TextureWrapMode>("TextureWrapMode",
                                        {{"Repeat", 0}, {"Clamp", 1}, {"Mirror", 2}, {"MirrorOnce", 3}});
    // The numbers are written out by hand and have gaps, so a new entry needs its explicit value,
    // not the next position in the list. ARGB32 is 5 here but 0 in RenderTextureFormat, so a name
    // has a number only together with its enum.
    types.RegisterEnum<TextureFormat>("TextureFormat", {{"Alpha8", 1},
                                                        {"RGB24", 3},
                                                        {"RGBA32", 4},
                                                        {"ARGB32", 5},
                                                        {"DXT1", 10},
                                                        {"DXT5", 12},
                                                        {"ETC_RGB4", 34},
                                                        {"ETC2_RGBA8", 47}});
    types.RegisterEnum<RenderTextureFormat>(
        "RenderTextureFormat", {{"ARGB32", 0}, {"Depth", 1}, {"ARGBHalf", 2}, {"RGB565", 4}, {"Default", 7}});
    // Numbering starts at 1, so 0 has no name in this enum.
    types.RegisterEnum<CameraClearFlags>("CameraClearFlags",
                                         {{"Skybox", 1}, {"SolidColor", 2}, {"Depth", 3}, {"Nothing", 4}});
    types.RegisterEnum<LightType>("LightType", {{"Spot", 0}, {"Directional", 1}, {"Point", 2}, {"Area", 3}});
    types.RegisterEnum<LightShadows>("LightShadows", {{"None", 0}, {"Hard", 1}, {"Soft", 2}});
    // These must agree with the enumerators in Mesh.h, which Mesh::SharedPrimitive also uses as
    // array indices. "Cube" for a filter's "primitive" property corresponds to 3.
    types.RegisterEnum<PrimitiveType>(
        "PrimitiveType", {{"Sphere", 0}, {"Capsule", 1}, {"Cylinder", 2}, {"Cube", 3}, {"Plane", 4}, {"Quad", 5}});
    types.RegisterEnum<VideoAudioOutputMode>("VideoAudioOutputMode",
                                             {{"None", 0}, {"AudioSource", 1}, {"Direct", 2}, {"APIOnly", 3}});
    types.RegisterEnum<VideoRenderMode>(
        "VideoRenderMode",
        {{"CameraFarPlane", 0}, {"CameraNearPlane", 1}, {"RenderTexture", 2}, {"MaterialOverride", 3}, {"APIOnly", 4}});
    types.RegisterEnum<VideoTimeUpdateMode>("VideoTimeUpdateMode",
                                            {{"DSPTime", 0}, {"GameTime", 1}, {"UnscaledGameTime", 2}});

    // The second template argument names the base type, and Texture is registered ahead of the two
    // types that name it.
    types.Register<Texture>("Texture");
    types.Register<Texture2D, Texture>("Texture2D");
    types.Register<RenderTexture, Texture>("RenderTexture");
    types.Register<Sprite>("Sprite");
    types.Register<MaterialColor>("MaterialColor");
    types.Register<MaterialFloat>("MaterialFloat");
    types.Register<MaterialVector>("MaterialVector");
    types.Register<MaterialTexture>("MaterialTexture");
    types.Register<Material>("Material");
    types.Register<Mesh>("Mesh");
    // Both structs are the types of ParticleSystem's "main" and "emission" fields, which is why
    // they are registered although they are not components.
    types.Register<ParticleMainModule>("ParticleMainModule");
    types.Register<ParticleEmissionModule>("ParticleEmissionModule");

    types.Register<Camera, Behaviour>("Camera");
    types.Register<Light, Behaviour>("Light");
    // Renderer precedes the three types that name it as their base.
    types.Register<Renderer, Behaviour>("Renderer");
    types.Register<MeshRenderer, Renderer>("MeshRenderer");
    types.Register<SpriteRenderer, Renderer>("SpriteRenderer");
    types.Register<LineRenderer, Renderer>("LineRenderer");
    // The base is Component, not Behaviour, matching how MeshFilter is declared.
    types.Register<MeshFilter, Component>("MeshFilter");
    types.Register<ParticleSystem, Behaviour>("ParticleSystem");
    types.Register<Projector, Behaviour>("Projector");
    types.Register<LensFlare, Behaviour>("LensFlare");
    types.Register<VideoPlayer, Behaviour>("VideoPlayer");
    types.Register<SceneRenderSettings, Behaviour>("SceneRenderSettings");
}

}  // namespace engine
