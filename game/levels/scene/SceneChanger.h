#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/weather/WeatherData.h"

namespace engine {
class GameObject;
class Light;
class Material;
template <class T>
class TypeBuilder;
}  // namespace engine

/// Dresses the level scene in one of its weather presets, chosen by the level record's `weather`:
/// w > 0 is preset w - 1, 0 is preset 0 or 1 at random.
class SceneChanger : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<SceneChanger>& t);

    void Awake() override;
    void Init();
    /// Chooses and applies the current level's preset; an index with no preset is logged and the
    /// scene is left as it is.
    void FreashScene();
    /// Applies preset `weather` of the level record (see the class); false when it has none.
    bool ApplyWeather(int weather);
    /// Applies preset `index`; an index outside the list is logged and changes nothing.
    void SetWeatherData(int index);
    /// Stores the scene's current sky, water and light values into preset `index` (rain not captured).
    void GetWeatherData(int index);

    void GetWeather1();
    void GetWeather2();
    void GetWeather3();
    void GetWeather4();
    void SetWeather1();
    void SetWeather2();
    void SetWeather3();
    void SetWeather4();
    void SetNormal();
    void SetSmallSnow();
    void SetBigSnow();

    std::shared_ptr<engine::Material> sky;
    engine::Ref<engine::GameObject> rain;
    std::shared_ptr<engine::Material> water;
    std::vector<WeatherData> weatherList;
    engine::Ref<engine::Light> light;

    /// The preset applied last, -1 before any (read by tests).
    int appliedIndex = -1;

private:
    bool InRange(int index) const { return index >= 0 && index < int(weatherList.size()); }
};
