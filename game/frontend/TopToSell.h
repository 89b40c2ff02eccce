#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

/// Shows `obj` at the first level; leaves it as the scene set it otherwise.
class TopToSell : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> obj;
    void Start() override;
    static void Reflect(engine::TypeBuilder<TopToSell>& t);
};
