/*
 * Adds the camera helper components to the type registry in one pass, each under a string name and
 * with engine::Behaviour as its base. RegisterCameraTypes calls this as its last step, after the
 * follow camera and its presets. The function keeps no state of its own; everything goes into the
 * registry passed in.
 */
#include "game/cameras/RegisterCameraAidTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/cameras/CameraCullByDistanceWithLayer.h"
#include "game/cameras/CameraFlashEffect.h"
#include "game/cameras/CameraRotation.h"
#include "game/cameras/CameraTouchCtrl.h"
#include "game/cameras/CameraTriggrt.h"
#include "game/cameras/CarBackCameraDeal.h"
#include "game/cameras/CarCameraButton.h"
#include "game/cameras/CarCameraCtrl.h"
#include "game/cameras/FixToTarget.h"
#include "game/cameras/HelicopterCameraEx.h"
#include "game/cameras/LookAtCamera.h"
#include "game/cameras/OrthoCameraSetter.h"
#include "game/cameras/RotateFollow.h"
#include "game/cameras/ShowCarCameraInfo.h"
#include "game/cameras/StartCamera.h"

namespace game {

void RegisterCameraAidTypes(engine::TypeRegistry& registry)
{
    // The string is written apart from the class, so renaming a class leaves its registered name
    // as it was. Here each string equals its class name letter for letter, unusual spellings
    // included.
    registry.Register<CameraTriggrt, engine::Behaviour>("CameraTriggrt");
    // StartCamera has an empty Reflect, so it describes no fields or methods by name.
    registry.Register<StartCamera, engine::Behaviour>("StartCamera");
    registry.Register<HelicopterCameraEx, engine::Behaviour>("HelicopterCameraEx");
    registry.Register<CarCameraCtrl, engine::Behaviour>("CarCameraCtrl");
    registry.Register<CameraTouchCtrl, engine::Behaviour>("CameraTouchCtrl");
    registry.Register<CameraRotation, engine::Behaviour>("CameraRotation");
    registry.Register<CameraFlashEffect, engine::Behaviour>("CameraFlashEffect");
    registry.Register<CameraCullByDistanceWithLayer, engine::Behaviour>("CameraCullByDistanceWithLayer");
    registry.Register<ShowCarCameraInfo, engine::Behaviour>("ShowCarCameraInfo");
    registry.Register<OrthoCameraSetter, engine::Behaviour>("OrthoCameraSetter");
    registry.Register<LookAtCamera, engine::Behaviour>("LookAtCamera");
    registry.Register<FixToTarget, engine::Behaviour>("FixToTarget");
    registry.Register<RotateFollow, engine::Behaviour>("RotateFollow");
    registry.Register<CarBackCameraDeal, engine::Behaviour>("CarBackCameraDeal");
    registry.Register<CarCameraButton, engine::Behaviour>("CarCameraButton");
}

}  // namespace game
