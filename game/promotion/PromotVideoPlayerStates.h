#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace PromotSystem {

/// Decorations of a video player switched by whether a video is available.
class PromotVideoPlayerStates : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Behaviour>> availableBehaviours;
    std::vector<engine::Ref<engine::Behaviour>> unAvailableBehaviours;
    std::vector<engine::Ref<engine::GameObject>> availableItems;
    std::vector<engine::Ref<engine::GameObject>> unAvailableItems;

    void SetTargetState(bool availableState);
    static void Reflect(engine::TypeBuilder<PromotVideoPlayerStates>& t);
};

}  // namespace PromotSystem
