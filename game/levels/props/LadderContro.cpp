/*
 * Plays the ladder's two animator states, on a direct call or on a notification that Start signs
 * up for.
 */
#include "game/levels/props/LadderContro.h"

#include "engine/anim/Animator.h"
#include "engine/core/TypeBuilder.h"
#include "game/core/NotificationCenter.h"

void LadderContro::Reflect(engine::TypeBuilder<LadderContro>& t)
{
    t.Field("ladderAnimator", &LadderContro::ladderAnimator)
        .Method("PlayDown", &LadderContro::PlayDown)
        .Method("PlayUp", &LadderContro::PlayUp);
}

void LadderContro::Start()
{
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) {
        // The notification names are the same words as the method names in Reflect; keep them
        // equal when renaming. Without a centre, direct calls still work.
        center->AddObserver(this, "PlayDown");
        center->AddObserver(this, "PlayUp");
    }
}

void LadderContro::PlayDown()
{
    if (engine::Animator* a = ladderAnimator.Get()) a->Play("LadderAnimation_Down");
}

void LadderContro::PlayUp()
{
    if (engine::Animator* a = ladderAnimator.Get()) a->Play("LadderAnimation_Up");
}
