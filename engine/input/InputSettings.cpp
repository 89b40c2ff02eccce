/*
 * Describes the input settings to the type registry and builds the default axes. RegisterTypes
 * makes the axis enum, the axis and the settings document known by name, and the two Reflect
 * methods list their fields. DefaultAxes is independent of that and fills its list through two
 * small helpers, one for key axes and one for mouse axes.
 */
#include "engine/input/InputSettings.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

void InputAxis::Reflect(TypeBuilder<InputAxis>& t)
{
    // These strings are the field names used in the JSON document, so renaming one makes existing
    // documents miss that field.
    t.Field("name", &InputAxis::name)
        .Field("descriptiveName", &InputAxis::descriptiveName)
        .Field("negativeButton", &InputAxis::negativeButton)
        .Field("positiveButton", &InputAxis::positiveButton)
        .Field("altNegativeButton", &InputAxis::altNegativeButton)
        .Field("altPositiveButton", &InputAxis::altPositiveButton)
        .Field("gravity", &InputAxis::gravity)
        .Field("dead", &InputAxis::dead)
        .Field("sensitivity", &InputAxis::sensitivity)
        .Field("snap", &InputAxis::snap)
        .Field("invert", &InputAxis::invert)
        .Field("type", &InputAxis::type)
        .Field("axis", &InputAxis::axis);
}

void InputSettings::Reflect(TypeBuilder<InputSettings>& t)
{
    t.Field("axes", &InputSettings::axes);
}

void InputSettings::RegisterTypes(TypeRegistry& registry)
{
    // The numbers must match the order of the InputAxisType enumerators.
    registry.RegisterEnum<InputAxisType>("InputAxisType",
                                         {{"KeyOrMouseButton", 0}, {"MouseMovement", 1}, {"JoystickAxis", 2}});
    registry.Register<InputAxis>("InputAxis");
    registry.Register<InputSettings>("InputSettings");
}

namespace {
// Fields not passed in, such as dead, invert and type, keep their InputAxis defaults, so the
// result is a key or mouse button axis.
InputAxis KeyAxis(std::string name, std::string neg, std::string pos, std::string altNeg, std::string altPos,
                  float gravity, float sensitivity, bool snap)
{
    InputAxis a;
    a.name = std::move(name);
    a.negativeButton = std::move(neg);
    a.positiveButton = std::move(pos);
    a.altNegativeButton = std::move(altNeg);
    a.altPositiveButton = std::move(altPos);
    a.gravity = gravity;
    a.sensitivity = sensitivity;
    a.snap = snap;
    return a;
}

InputAxis MouseAxis(std::string name, int axis)
{
    InputAxis a;
    a.name = std::move(name);
    a.type = InputAxisType::MouseMovement;
    a.axis = axis;
    // Mouse movement is scaled but not smoothed, so gravity has no use here; sensitivity 0.1 turns
    // 20 units of movement into 2.
    a.gravity = 0;
    a.dead = 0;
    a.sensitivity = 0.1f;
    return a;
}
}  // namespace

std::vector<InputAxis> InputSettings::DefaultAxes()
{
    // A rate of 3 takes a third of a second from 0 to 1, which gives movement a soft start. At
    // 1000 a 0.016 s frame allows a step of 16, so button-like axes reach 1 in a single update.
    return {
        KeyAxis("Horizontal", "left", "right", "a", "d", 3, 3, true),
        KeyAxis("Vertical", "down", "up", "s", "w", 3, 3, true),
        KeyAxis("Fire1", "", "left ctrl", "", "mouse 0", 1000, 1000, false),
        KeyAxis("Fire2", "", "left alt", "", "mouse 1", 1000, 1000, false),
        KeyAxis("Fire3", "", "left shift", "", "mouse 2", 1000, 1000, false),
        KeyAxis("Jump", "", "space", "", "", 1000, 1000, false),
        MouseAxis("Mouse X", 0),
        MouseAxis("Mouse Y", 1),
        MouseAxis("Mouse ScrollWheel", 2),
        KeyAxis("Submit", "", "return", "", "space", 1000, 1000, false),
        KeyAxis("Cancel", "", "escape", "", "", 1000, 1000, false),
    };
}

}  // namespace engine
