#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class ParkTriger;

/// Shows its tip once, `delayTime` after its area first counts a vehicle probe, and freezes the
/// game until the tip is tapped.
class TipTrigger : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<TipTrigger>& t);

    void Update() override;
    void ShowTip();

    bool readOver = false;
    float delayTime = 1;
    engine::Ref<engine::GameObject> tip;
    engine::Ref<ParkTriger> areaTrigger;
    bool DoOnce = true;
};
