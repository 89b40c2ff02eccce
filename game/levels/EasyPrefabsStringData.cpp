/*
 * Publishes a setting's three texts to reflection and formats them for reading.
 */
#include "game/levels/EasyPrefabsStringData.h"

#include "engine/core/TypeBuilder.h"

void EasyPrefabsStringData::Reflect(engine::TypeBuilder<EasyPrefabsStringData>& t)
{
    t.Field("Name", &EasyPrefabsStringData::Name)
        .Field("type", &EasyPrefabsStringData::type)
        .Field("value", &EasyPrefabsStringData::value);
}

// Name "speed", type "float" and value "3" give "(speed,float, 3)".
std::string EasyPrefabsStringData::ToString() const
{
    return "(" + Name + "," + type + ", " + value + ")";
}
