/*
 * Answers a pointer release with the click sound, then calls RatemeButton's static method, so no
 * RatemeButton instance is needed.
 */
#include "game/services/ads/RateShowScrpit.h"

#include "engine/audio/AudioManager.h"
#include "game/services/ads/RatemeButton.h"

void RateShowScrpit::OnPointerUp(engine::PointerEventData&)
{
    engine::AudioManager::PlaySound("Menu_Click01");
    RatemeButton::ShowGameRatePage();
}

void RateShowScrpit::Reflect(engine::TypeBuilder<RateShowScrpit>&) {}
