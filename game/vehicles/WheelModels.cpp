/*
 * Copies each collider's world pose to the model with the same index. LateUpdate does so only when
 * a renderer exists, whereas a direct call to Place skips that test.
 */
#include "game/vehicles/WheelModels.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/RenderSystem.h"

void WheelModels::Reflect(engine::TypeBuilder<WheelModels>& t)
{
    t.Field("wheels", &WheelModels::wheels).Field("models", &WheelModels::models);
}

void WheelModels::LateUpdate()
{
    engine::RenderSystem* render = engine::RenderSystem::Current();
    if (!render || !render->GetRenderer()) return;
    Place();
}

void WheelModels::Place()
{
    // The shorter list sets the number of pairs: with four wheels and three models, the fourth
    // wheel is ignored.
    for (size_t i = 0; i < wheels.size() && i < models.size(); ++i) {
        engine::WheelCollider* wheel = wheels[i].Get();
        engine::Transform* model = models[i].Get();
        if (!wheel || !model) continue;
        engine::Vector3 position;
        engine::Quaternion rotation;
        wheel->GetWorldPose(position, rotation);
        model->SetPositionAndRotation(position, rotation);
    }
}
