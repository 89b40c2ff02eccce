#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// Developer tool: writes picked colours as text, "r,g,b,a " in 0 to 255 per colour.
class GetColorTool : public engine::Behaviour {
public:
    engine::Color nowColor;
    std::string colors;

    static void Reflect(engine::TypeBuilder<GetColorTool>& t);
    /// Appends nowColor's channels × 255, cut toward zero, joined by "," and followed by one space.
    void AddColor();
};
