/*
 * Registers the follow camera's enums, its preset struct and its components, then passes the same
 * registry on for the camera aids.
 */
#include "game/cameras/RegisterTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/cameras/CameraSpcData.h"
#include "game/cameras/OverrideZorelCamera.h"
#include "game/cameras/RegisterCameraAidTypes.h"
#include "game/cameras/SmoothFollow.h"
#include "game/cameras/SmoothFollowData.h"
#include "game/cameras/ZorelCameraConfig.h"

namespace game {

void RegisterCameraTypes(engine::TypeRegistry& registry)
{
    // These numbers repeat the enumerator values in SmoothFollowData.h; change both together, or a
    // name will stand for another mode.
    registry.RegisterEnum<CameraMotionType>("CameraMotionType", {{"Axle3LerpMode", 0}, {"AxleSingleLerpMode", 1}});
    registry.RegisterEnum<SmoothFollowUpdateType>("SmoothFollowUpdateType",
                                                  {{"Update", 0}, {"LateUpdate", 1}, {"FixedUpdate", 2}});
    // Registered without a Behaviour base, because a preset is a plain struct held by value inside
    // components.
    registry.Register<SmoothFollowData>("SmoothFollowData");
    registry.Register<SmoothFollow, engine::Behaviour>("SmoothFollow");
    registry.Register<OverrideZorelCamera, engine::Behaviour>("OverrideZorelCamera");
    registry.Register<ZorelCameraConfig, engine::Behaviour>("ZorelCameraConfig");
    registry.Register<CameraSpcData, engine::Behaviour>("CameraSpcData");
    RegisterCameraAidTypes(registry);
}

}  // namespace game
