#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {

template <class T>
class TypeBuilder;

enum class LightType { Spot = 0, Directional = 1, Point = 2, Area = 3 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

/// A light source as state: kind, colour, intensity, range and spot angle; on or off by `enabled`.
class Light : public Behaviour {
public:
    static void Reflect(TypeBuilder<Light>& t);

    LightType type = LightType::Point;
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;
    LightShadows shadows = LightShadows::None;
    int cullingMask = -1;
};

}  // namespace engine
