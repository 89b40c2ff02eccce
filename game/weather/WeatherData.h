#pragma once
#include "engine/core/TypeBuilder.h"
#include "engine/math/Color.h"

/// One weather preset, applied to the sky, the water and the scene's main light.
struct WeatherData {
    engine::Color skyColor = engine::Color::White();
    /// Horizon colour of the water material.
    engine::Color waterColor = engine::Color::White();
    engine::Color lightColor = engine::Color::White();
    float lightValue = 1.0f;
    /// The rain effect object is active.
    bool rain = false;
    /// Distance fog: on or off, its colour and density (as RenderSettings takes them).
    bool fog = false;
    engine::Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;

    static void Reflect(engine::TypeBuilder<WeatherData>& t);
};
