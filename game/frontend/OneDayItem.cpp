/*
 * Plain base behaviour of a daily cell: both reward shows are over at once, so the callback runs
 * before the call returns, and paying is left to InvokeRewardEvent.
 */
#include "game/frontend/OneDayItem.h"

void OneDayItem::GetNomalReward(CallBack callBack)
{
    if (callBack) callBack();
}

void OneDayItem::GetADsReward(CallBack callBack)
{
    if (callBack) callBack();
}

void OneDayItem::InvokeRewardEvent(bool nomalReward, bool watchAdsReward)
{
    if (nomalReward) todayReward.Invoke();
    if (watchAdsReward) watchADsReward.Invoke();
}

void OneDayItem::Reflect(engine::TypeBuilder<OneDayItem>& t)
{
    t.Field("todayReward", &OneDayItem::todayReward).Field("watchADsReward", &OneDayItem::watchADsReward);
}
