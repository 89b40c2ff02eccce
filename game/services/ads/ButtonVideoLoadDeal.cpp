/*
 * Polls reward-ad readiness every frame and turns the answer into the object's scale.
 */
#include "game/services/ads/ButtonVideoLoadDeal.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/services/ads/SDKManager.h"

void ButtonVideoLoadDeal::Update()
{
    const float scale = SDKManager::IsRewardAdReady() ? 1.0f : 0.0f;
    // Scaling to zero leaves the active state untouched, so Update keeps running and can bring the
    // object back.
    GetGameObject()->GetTransform()->SetLocalScale(engine::Vector3(scale, scale, scale));
}
