/*
 * Registers the reward callback by name for the shared component base.
 */
#include "game/services/ads/SDKComponent.h"

void SDKComponent::Reflect(engine::TypeBuilder<SDKComponent>& t)
{
    t.Method("OnRewardAdCompleted", &SDKComponent::OnRewardAdCompleted);
}
