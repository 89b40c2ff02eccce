#pragma once
#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

template <class T>
class TypeBuilder;
class TypeRegistry;

/// What drives a named axis: keys and mouse buttons, mouse movement, or a joystick axis.
enum class InputAxisType { KeyOrMouseButton, MouseMovement, JoystickAxis };

/// One named axis or button of the input settings. Key names as KeyCodeFromName reads them.
struct InputAxis {
    std::string name;
    std::string descriptiveName;
    std::string negativeButton;
    std::string positiveButton;
    std::string altNegativeButton;
    std::string altPositiveButton;
    float gravity = 3.0f;      ///< units per second back to 0 when no button is held
    float dead = 0.001f;       ///< values nearer 0 than this read as 0
    float sensitivity = 3.0f;  ///< units per second towards the target (a factor for mouse movement)
    bool snap = false;         ///< jump to 0 first when the opposite button is pressed
    bool invert = false;
    InputAxisType type = InputAxisType::KeyOrMouseButton;
    int axis = 0;  ///< mouse movement: 0 x, 1 y, 2 scroll wheel; joystick: the axis index

    /// Lists the fields and methods reachable by name.
    static void Reflect(TypeBuilder<InputAxis>& t);
};

/// The input settings document: content/resources/InputSettings.json, written as
/// {"asset": "InputSettings", "fields": {"axes": [{"name": "Horizontal", "negativeButton": "left",
/// "positiveButton": "right", "altNegativeButton": "a", "altPositiveButton": "d", "gravity": 3,
/// "dead": 0.001, "sensitivity": 3, "snap": true, "invert": false, "type": "KeyOrMouseButton",
/// "axis": 0}, ...]}}. Without the document the engine's default axes apply (DefaultAxes).
class InputSettings : public Asset {
public:
    std::vector<InputAxis> axes;

    /// Lists the fields and methods reachable by name.
    static void Reflect(TypeBuilder<InputSettings>& t);
    /// The engine's own axes: Horizontal, Vertical, Fire1, Fire2, Fire3, Jump, Mouse X, Mouse Y,
    /// Mouse ScrollWheel, Submit, Cancel.
    static std::vector<InputAxis> DefaultAxes();
    /// Registers InputAxisType, InputAxis and InputSettings with `registry`.
    static void RegisterTypes(TypeRegistry& registry);
};

}  // namespace engine
