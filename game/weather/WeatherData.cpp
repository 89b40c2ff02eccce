/*
 * Binds the members of a weather preset to text names in one chained call; a member added to the
 * struct stays unregistered until listed here.
 */
#include "game/weather/WeatherData.h"

void WeatherData::Reflect(engine::TypeBuilder<WeatherData>& t)
{
    t.Field("skyColor", &WeatherData::skyColor)
        .Field("waterColor", &WeatherData::waterColor)
        .Field("lightColor", &WeatherData::lightColor)
        .Field("lightValue", &WeatherData::lightValue)
        .Field("rain", &WeatherData::rain)
        .Field("fog", &WeatherData::fog)
        .Field("fogColor", &WeatherData::fogColor)
        .Field("fogDensity", &WeatherData::fogDensity);
}
