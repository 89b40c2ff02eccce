#pragma once
#include "engine/core/TypeBuilder.h"
#include "game/services/ads/RewardWatchAdButton.h"

/// The reward button of list cells: resizes its picture only with setNativeSize.
class RewardWatchAdButtonItem : public RewardWatchAdButton {
public:
    bool setNativeSize = true;

    static void Reflect(engine::TypeBuilder<RewardWatchAdButtonItem>& t);

protected:
    bool SetsNativeSize() const override { return setNativeSize; }
};
