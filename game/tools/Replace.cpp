/*
 * Instantiates the template at this object's world position and rotation, moves the copy under the
 * same parent and then destroys this object, all within Awake.
 */
#include "game/tools/Replace.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"

void Replace::Reflect(engine::TypeBuilder<Replace>& t)
{
    t.Field("replaceObj", &Replace::replaceObj);
}

void Replace::Awake()
{
    engine::Log::Info("xdcfds");
    engine::Transform* own = GetTransform();
    engine::GameObject* copy = replaceObj.Instantiate(own->GetPosition(), own->GetRotation());
    // Without a copy the object stays, so nothing of the scene is lost.
    if (!copy) {
        engine::Log::Error("Replace: no template to replace " + GetGameObject()->GetName() + " with.", GetGameObject());
        return;
    }
    // Reads the parent from the object about to go, so it comes before Destroy.
    copy->GetTransform()->SetParent(own->GetParent(), true);
    engine::Destroy(GetGameObject());
}
