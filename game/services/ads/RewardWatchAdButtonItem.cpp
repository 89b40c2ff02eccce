/*
 * Adds setNativeSize to the reflected fields, the switch that SetAdState consults through
 * SetsNativeSize.
 */
#include "game/services/ads/RewardWatchAdButtonItem.h"

void RewardWatchAdButtonItem::Reflect(engine::TypeBuilder<RewardWatchAdButtonItem>& t)
{
    t.Field("setNativeSize", &RewardWatchAdButtonItem::setNativeSize);
}
