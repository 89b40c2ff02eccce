#include "game/ui/Tip.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "game/core/TimeManager.h"

void Tip::Reflect(engine::TypeBuilder<Tip>& t)
{
    t.Field("readOver", &Tip::readOver).Method("ReadOver", &Tip::ReadOver);
}

void Tip::OnEnable()
{
    if (started_) return;
    started_ = true;
    // The tip sets the scale itself rather than holding a freeze lock, as the game has always done.
    TimeManager::Set_scale(0.0f);
    engine::Ref<Tip> self(this);
    engine::Tweens::DelayedCall(
        1.0f,
        [self] {
            if (Tip* tip = self.Get()) tip->ReadOver();
        },
        true)
        .SetTarget(this);
}

void Tip::ReadOver()
{
    readOver = true;
}

void Tip::Update()
{
    if (!readOver || !engine::Input::GetMouseButtonDown(0)) return;
    readOver = false;
    engine::Destroy(GetGameObject());
    TimeManager::Set_scale(1.0f);
}
