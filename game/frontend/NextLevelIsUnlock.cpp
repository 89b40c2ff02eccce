/*
 * Sets its object's active state at Start from Main's skip-level answer; without a Main the object
 * is hidden.
 */
#include "game/frontend/NextLevelIsUnlock.h"

#include "engine/core/GameObject.h"
#include "game/core/Main.h"

void NextLevelIsUnlock::Start()
{
    CheckShow();
}

void NextLevelIsUnlock::CheckShow()
{
    Main* main = Main::Sington();
    GetGameObject()->SetActive(main && main->CanShowSkipLevelButton());
}

void NextLevelIsUnlock::Reflect(engine::TypeBuilder<NextLevelIsUnlock>& t)
{
    t.Method("CheckShow", &NextLevelIsUnlock::CheckShow);
}
