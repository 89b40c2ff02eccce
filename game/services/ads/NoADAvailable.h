#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"

/// A button that only shows the no-video tip.
class NoADAvailable : public engine::Behaviour {
public:
    void OnClick();
    static void Reflect(engine::TypeBuilder<NoADAvailable>& t);
};
