#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

/// Swaps a vehicle's outside model for its inside model for the first-person camera.
class FirstViewObj : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> insideObj;
    engine::Ref<engine::GameObject> outSideObj;

    void ChangeToFirstView();
    void ChangeBack();

    static void Reflect(engine::TypeBuilder<FirstViewObj>& t);
};
