/*
 * Appends the current colour to a growing text, through a reflected entry named "SaveColor".
 */
#include "game/tools/GetColorTool.h"

#include "engine/core/TypeBuilder.h"

void GetColorTool::Reflect(engine::TypeBuilder<GetColorTool>& t)
{
    t.Field("nowColor", &GetColorTool::nowColor)
        .Field("colors", &GetColorTool::colors)
        .Method("SaveColor", &GetColorTool::AddColor);
}

void GetColorTool::AddColor()
{
    // The cast truncates and nothing clamps: 0.5 gives 127, 2.0 gives 510.
    auto channel = [](float v) { return std::to_string(static_cast<int>(v * 255.0f)); };
    colors +=
        channel(nowColor.r) + "," + channel(nowColor.g) + "," + channel(nowColor.b) + "," + channel(nowColor.a) + " ";
}
