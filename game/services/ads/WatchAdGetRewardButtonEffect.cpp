/*
 * Eases a button's scale towards a target that combines a slow pulse with an enlargement while
 * pressed. The pointer handlers set clickDir, and Update turns it and nowValue into one uniform
 * scale.
 */
#include "game/services/ads/WatchAdGetRewardButtonEffect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void WatchAdGetRewardButtonEffect::Update()
{
    const float dt = engine::Time::DeltaTime();
    // With nowValue 1.05 and clickvalue 0.1, a press gives 1.05 + 0.105 = 1.155; after release the
    // target is 1.05.
    const float wanted = nowValue + nowValue * clickvalue * static_cast<float>(clickDir);
    engine::Transform* transform = GetGameObject()->GetTransform();
    const float current = transform->GetLocalScale().x;
    // Limits the change to one scale unit per second, so a press grows smoothly instead of
    // jumping.
    const float step = std::clamp(wanted - current, -dt, dt);
    const float next = current + step;
    transform->SetLocalScale(engine::Vector3(next, next, next));
    if (!IsAnimate) return;
    nowValue += dt * static_cast<float>(nowDir) * 0.2f;
    // At the defaults nowValue climbs from 1.0 to 1.1 in half a second, then turns back.
    if (nowValue > 1.0f + animteValue) nowDir = -1;
    if (nowValue < 1.0f) nowDir = 1;
}

void WatchAdGetRewardButtonEffect::OnPointerDown(engine::PointerEventData&)
{
    if (clickEffect) clickDir = 1;
}

void WatchAdGetRewardButtonEffect::OnPointerUp(engine::PointerEventData&)
{
    if (clickEffect) clickDir = 0;
}

void WatchAdGetRewardButtonEffect::Reflect(engine::TypeBuilder<WatchAdGetRewardButtonEffect>& t)
{
    t.Field("clickEffect", &WatchAdGetRewardButtonEffect::clickEffect)
        .Field("IsAnimate", &WatchAdGetRewardButtonEffect::IsAnimate)
        .Field("animteValue", &WatchAdGetRewardButtonEffect::animteValue)
        .Field("clickvalue", &WatchAdGetRewardButtonEffect::clickvalue);
}
