#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"

/// Base of the components that receive the ads facade's rewarded-video result.
class SDKComponent : public engine::Behaviour {
public:
    /// The ads state changed; refresh.
    virtual void FreashData() {}
    /// A post to the first social network succeeded.
    virtual void TwPostSucceeded() {}
    /// A post to the second social network succeeded.
    virtual void FBPostSucceeded() {}
    /// Called once when the player has earned the reward of the video this component asked for.
    virtual void OnRewardAdCompleted() {}

    static void Reflect(engine::TypeBuilder<SDKComponent>& t);
};
