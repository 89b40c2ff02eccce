#include "game/frontend/moneyShow.h"

#include "engine/core/Routine.h"
#include "game/frontend/RewardResponses.h"
#include "game/ui/UiFrameTime.h"

void moneyShow::OnEnable()
{
    NumberShowWithAnim::OnEnable();
}

void moneyShow::OnDisable()
{
    NumberShowWithAnim::OnDisable();
}

engine::Routine moneyShow::DoUpdate()
{
    for (;;) {
        FreashCoins(RewardResponses::Balance());
        // Measured frame by frame, so a pause that starts during a wait does not hold the label.
        float waited = 0.0f;
        while (waited < 0.5f) {
            co_await engine::NextFrame{};
            waited += game::FreezeAwareDeltaTime();
        }
    }
}

void moneyShow::Reflect(engine::TypeBuilder<moneyShow>& t)
{
    t.Field("_moneyType", &moneyShow::_moneyType);
}
