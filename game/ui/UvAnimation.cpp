/*
 * Advances startOffset by offset on each step and writes it to the material as a vertical texture
 * offset.
 */
#include "game/ui/UvAnimation.h"

#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"

void UvAnimation::Reflect(engine::TypeBuilder<UvAnimation>& t)
{
    t.Field("material", &UvAnimation::material)
        .Field("offset", &UvAnimation::offset)
        .Field("startOffset", &UvAnimation::startOffset)
        .Method("changeUV", &UvAnimation::changeUV);
}

void UvAnimation::changeUV()
{
    startOffset += offset;
    // A reset to 0 writes nothing, so the texture keeps its old offset until the next step writes
    // 0.1 (with the default offset).
    if (startOffset > 1.0f) {
        startOffset = 0.0f;
        return;
    }
    if (material) material->SetMainTextureOffset(engine::Vector2(0.0f, startOffset));
}

void UvAnimation::Start()
{
    InvokeRepeating("changeUV", 0.1f, 1.0f);
}

void UvAnimation::Update()
{
    changeUV();
}
