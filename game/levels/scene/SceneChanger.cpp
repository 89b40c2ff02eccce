/*
 * Turns the current level's weather number into a preset and writes that preset into the skybox,
 * water, light, rain object and global fog. The automatic path runs from Awake through a delayed
 * Init to FreashScene, ApplyWeather and SetWeatherData. The path back, GetWeatherData, copies the
 * scene's present look into a preset, so a look can be adjusted in the scene and then stored. Both
 * directions share `weatherList` and its range check.
 */
#include "game/levels/scene/SceneChanger.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Random.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "game/core/GDELevelDataData.h"
#include "game/core/GDEUserDataData.h"
#include "game/core/Main.h"

void SceneChanger::Reflect(engine::TypeBuilder<SceneChanger>& t)
{
    t.Field("sky", &SceneChanger::sky)
        .Field("rain", &SceneChanger::rain)
        .Field("water", &SceneChanger::water)
        .Field("weatherList", &SceneChanger::weatherList)
        .Field("light", &SceneChanger::light)
        .Method("Init", &SceneChanger::Init)
        .Method("FreashScene", &SceneChanger::FreashScene)
        .Method("SetWeatherData", &SceneChanger::SetWeatherData)
        .Method("GetWeatherData", &SceneChanger::GetWeatherData)
        .Method("GetWeather1", &SceneChanger::GetWeather1)
        .Method("GetWeather2", &SceneChanger::GetWeather2)
        .Method("GetWeather3", &SceneChanger::GetWeather3)
        .Method("GetWeather4", &SceneChanger::GetWeather4)
        .Method("SetWeather1", &SceneChanger::SetWeather1)
        .Method("SetWeather2", &SceneChanger::SetWeather2)
        .Method("SetWeather3", &SceneChanger::SetWeather3)
        .Method("SetWeather4", &SceneChanger::SetWeather4)
        .Method("SetNormal", &SceneChanger::SetNormal)
        .Method("SetSmallSnow", &SceneChanger::SetSmallSnow)
        .Method("SetBigSnow", &SceneChanger::SetBigSnow);
}

void SceneChanger::Awake()
{
    // Init is called by name after a tenth of a second, so the name must match the one registered
    // in Reflect.
    Invoke("Init", 0.1f);
}

void SceneChanger::Init()
{
    FreashScene();
}

void SceneChanger::FreashScene()
{
    Main* main = Main::Sington();
    // The user record gives the current level, the level's record gives the weather number. The
    // result of ApplyWeather is dropped because a failure has already been logged there.
    ApplyWeather(main->GetNowLevelData(main->GetUserData()->nowlevel())->weather());
}

bool SceneChanger::ApplyWeather(int weather)
{
    const int count = int(weatherList.size());
    // 0 draws from the first two presets, so it needs both; w > 0 needs preset w - 1.
    if (weather < 0 || weather > count || (weather == 0 && count < 2)) {
        engine::Log::Error("SceneChanger: weather " + std::to_string(weather) + " has no preset (" +
                               std::to_string(count) + " presets); the scene stays as it is",
                           GetGameObject());
        return false;
    }
    // The upper bound of Range is exclusive, so weather 0 gives index 0 or 1. With three presets,
    // weather 3 gives index 2, while weather 4 was rejected above.
    SetWeatherData(weather == 0 ? engine::Random::Global().Range(0, 2) : weather - 1);
    return true;
}

void SceneChanger::SetWeatherData(int index)
{
    // Checked again here because this method can be called directly with an index that never
    // passed through ApplyWeather.
    if (!InRange(index)) {
        engine::Log::Error("SceneChanger: no preset " + std::to_string(index), GetGameObject());
        return;
    }
    const WeatherData& w = weatherList[size_t(index)];
    // Skybox, water, light and rain are each optional and skipped when absent; the fog settings
    // are global and are written in every case.
    if (auto skybox = engine::RenderSettings::GetSkybox()) skybox->SetColor("_Tint", w.skyColor);
    if (water) water->SetColor("_horizonColor", w.waterColor);
    if (engine::Light* l = light.Get()) {
        l->color = w.lightColor;
        l->intensity = w.lightValue;
    }
    if (engine::GameObject* r = rain.Get()) r->SetActive(w.rain);
    engine::RenderSettings::SetFog(w.fog);
    engine::RenderSettings::SetFogColor(w.fogColor);
    engine::RenderSettings::SetFogDensity(w.fogDensity);
    // Recorded only once the preset has been applied, so a rejected index leaves the previous
    // value.
    appliedIndex = index;
}

void SceneChanger::GetWeatherData(int index)
{
    if (!InRange(index)) {
        engine::Log::Error("SceneChanger: no preset " + std::to_string(index), GetGameObject());
        return;
    }
    // A non-const reference, so the values read below land in the list itself. Where the skybox,
    // water or light is absent, the preset keeps its old value for it.
    WeatherData& w = weatherList[size_t(index)];
    if (auto skybox = engine::RenderSettings::GetSkybox()) w.skyColor = skybox->GetColor("_Tint");
    if (water) w.waterColor = water->GetColor("_horizonColor");
    if (engine::Light* l = light.Get()) {
        w.lightColor = l->color;
        w.lightValue = l->intensity;
    }
    w.fog = engine::RenderSettings::GetFog();
    w.fogColor = engine::RenderSettings::GetFogColor();
    w.fogDensity = engine::RenderSettings::GetFogDensity();
}

// The method names count from 1 and the list from 0, so GetWeather1 stores into preset 0 and
// GetWeather4 into preset 3. With fewer presets the call only logs an error.
void SceneChanger::GetWeather1()
{
    GetWeatherData(0);
}
void SceneChanger::GetWeather2()
{
    GetWeatherData(1);
}
void SceneChanger::GetWeather3()
{
    GetWeatherData(2);
}
void SceneChanger::GetWeather4()
{
    GetWeatherData(3);
}
// Same shift as the getters: SetWeather1 applies preset 0. These bypass the level's weather number
// and its random choice.
void SceneChanger::SetWeather1()
{
    SetWeatherData(0);
}
void SceneChanger::SetWeather2()
{
    SetWeatherData(1);
}
void SceneChanger::SetWeather3()
{
    SetWeatherData(2);
}
void SceneChanger::SetWeather4()
{
    SetWeatherData(3);
}

// Changes the exposure alone. SetWeatherData does not write that property, so the value lasts
// through later preset changes.
void SceneChanger::SetNormal()
{
    if (auto skybox = engine::RenderSettings::GetSkybox()) skybox->SetFloat("_Exposure", 1.73f);
}

void SceneChanger::SetSmallSnow()
{
    if (auto skybox = engine::RenderSettings::GetSkybox()) skybox->SetFloat("_Exposure", 1.15f);
}

void SceneChanger::SetBigSnow()
{
    if (sky) sky->SetFloat("_Exposure", 0.83f);
}
