#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Behaviour;
class Component;
class GameObject;
class Value;
}  // namespace engine

class SmoothFollow;

/// The vehicles' door to the level rules (the component "CarParkGameRule") and to the other
/// per-vehicle parts built elsewhere (the minimap marker "MiniMapPoint"), reached by type, field and
/// method names so that a scene without them simply gets no effect.
class LevelRulesLink {
public:
    /// The live level rules component of the loaded scenes, or null.
    static engine::Component* Rules();
    /// The rules' follow camera (`followCamera`), else the scene's rig, or null.
    static SmoothFollow* FollowCamera();
    /// Writes the rules' current vehicle (`userCar`).
    static void SetCurrentVehicle(engine::GameObject* vehicle);
    /// Writes the rules' camera index (`nowCameraIndex`).
    static void SetCameraIndex(int index);
    /// Reads the rules' camera index (0 without rules).
    static int CameraIndex();
    /// The rules' preset names for the car (`cameraList`) or the helicopter (`cameraListPlane`).
    static std::vector<std::string> CameraList(bool plane);
    /// True while the rules' `gameState` reads `pause`.
    static bool IsPaused();
    /// Asks the rules to run `method` (with `arg` when given); true when it ran. No rules: false.
    static bool Call(std::string_view method, const engine::Value* arg = nullptr);
    /// Enables or disables the minimap marker on `vehicle`, if it has one.
    static void SetMarkerEnabled(engine::GameObject* vehicle, bool on);
};
