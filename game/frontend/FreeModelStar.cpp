/*
 * Writes the current star count into the text on its own object each frame, unless Start finds
 * free ride unlocked and switches off the parent that holds it.
 */
#include "game/frontend/FreeModelStar.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/frontend/GameConfiguration.h"

void FreeModelStar::Start()
{
    nowStars = GetGameObject()->GetComponent<engine::Text>();
    // Without a mode state this reads as locked, so the badge stays.
    if (!GameConfiguration::GetModeUnlockState()) return;
    if (engine::Transform* parent = GetGameObject()->GetTransform()->GetParent()) {
        parent->GetGameObject()->SetActive(false);
    }
}

void FreeModelStar::Update()
{
    if (engine::Text* text = nowStars.Get()) text->SetText(std::to_string(GameConfiguration::GetNowUnLockStar()));
}

void FreeModelStar::Reflect(engine::TypeBuilder<FreeModelStar>& t)
{
    t.Field("nowStars", &FreeModelStar::nowStars);
}
