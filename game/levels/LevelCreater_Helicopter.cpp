/*
 * Maps a level's snow number to an operation name and calls that operation on the snow controllers
 * in the scene. With no controller present the loop does nothing.
 */
#include "game/levels/LevelCreater_Helicopter.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"

void LevelCreater_Helicopter::Reflect(engine::TypeBuilder<LevelCreater_Helicopter>& t)
{
    t.Field("SnowType", &LevelCreater_Helicopter::SnowType);
}

// The names are looked up as text at run time, so they must match the controller's registered
// methods.
const char* LevelCreater_Helicopter::SnowMethod(int snowType)
{
    switch (snowType) {
        case 1:
            return "ChangeToFluffySnow";
        case 2:
            return "ChangeToFastSnow";
        case 3:
            return "ChangeToBlizzardSnow";
        // Also taken by 0, the field's default, and by negative numbers.
        default:
            return "ChangeToNoSnow";
    }
}

void LevelCreater_Helicopter::Start()
{
    // The snow controller belongs to the weather; it is reached by its registered name.
    for (engine::Component* snow : engine::FindObjectsOfTypeName("SnowChange"))
        engine::TypeRegistry::Call(snow, SnowMethod(SnowType));
}
