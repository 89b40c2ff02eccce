#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"

/// Shows its object only while a skip-level offer makes sense.
class NextLevelIsUnlock : public engine::Behaviour {
public:
    void CheckShow();
    void Start() override;
    static void Reflect(engine::TypeBuilder<NextLevelIsUnlock>& t);
};
