/*
 * Reacts to a collider whose root object is tagged "Player": it points the tween at "FireButton",
 * creates the tip and removes itself.
 */
#include "game/levels/LevelTip2.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Resources.h"
#include "game/ui/UITween.h"

void LevelTip2::Reflect(engine::TypeBuilder<LevelTip2>& t)
{
    t.Field("Tip", &LevelTip2::Tip);
}

void LevelTip2::OnTriggerEnter(engine::Collider* other)
{
    // The tag is read from the root, so an untagged part of the vehicle counts too.
    if (!other || !other->GetTransform()->GetRoot()->GetGameObject()->CompareTag("Player")) return;
    UITween::SetTweenTarget("FireButton");
    engine::Resources::Instantiate(Tip);
    engine::Destroy(GetGameObject());
}
