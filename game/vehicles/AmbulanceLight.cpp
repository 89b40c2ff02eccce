/*
 * Drives a lens flare's brightness as a triangle wave while the car's light flag is set. Start
 * takes the flare's own brightness as the peak and darkens it; each physics step then moves the
 * level up or down and writes it back.
 */
#include "game/vehicles/AmbulanceLight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/LensFlare.h"
#include "game/vehicles/CarComponent.h"

void AmbulanceLight::Reflect(engine::TypeBuilder<AmbulanceLight>& t)
{
    t.Field("speed", &AmbulanceLight::speed)
        .Field("carcomponent", &AmbulanceLight::carcomponent)
        .Field("Brightness", &AmbulanceLight::Brightness)
        .Field("nowBrightness", &AmbulanceLight::nowBrightness)
        .Field("isWeak", &AmbulanceLight::isWeak);
}

void AmbulanceLight::Start()
{
    flare_ = GetGameObject()->GetComponent<engine::LensFlare>();
    if (engine::LensFlare* f = flare_.Get()) {
        Brightness = f->brightness;
        nowBrightness = Brightness;
        f->brightness = 0.0f;
    }
}

void AmbulanceLight::FixedUpdate()
{
    engine::LensFlare* f = flare_.Get();
    CarComponent* car = carcomponent.Get();
    if (!car || !car->isPlayLight) {
        // The level and direction are kept, so the pulse later resumes where it stopped.
        if (f) f->brightness = 0.0f;
        return;
    }
    const float step = speed * engine::Time::FixedDeltaTime();
    if (!isWeak) {
        nowBrightness += step;
        // The level can overshoot the peak by less than one step before it turns.
        if (nowBrightness >= Brightness) isWeak = true;
    } else {
        nowBrightness -= step;
        if (nowBrightness <= 0.0f) isWeak = false;
    }
    if (f) f->brightness = nowBrightness;
}
