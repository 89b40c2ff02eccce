/*
 * Keeps a label at the coin balance by polling, so a change made elsewhere can show up to half a
 * second late.
 */
#include "game/frontend/Coins.h"

#include "game/frontend/RewardResponses.h"
#include "game/frontend/SceneSwitch.h"

void Coins::Start()
{
    // Called by name, as registered in Reflect.
    InvokeRepeating("FreashCoins", 0.01f, 0.5f);
}

void Coins::FreashCoins()
{
    if (engine::Text* label = text.Get()) label->SetText(std::to_string(RewardResponses::Balance()));
}

void Coins::OnShop()
{
    SceneSwitch::StartChange("Shop", 2.0f);
}

void Coins::Reflect(engine::TypeBuilder<Coins>& t)
{
    t.Field("text", &Coins::text).Method("FreashCoins", &Coins::FreashCoins).Method("OnShop", &Coins::OnShop);
}
