#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"

/// The close button of a free-ride tip overlay: time runs again and the overlay goes.
class DestoryFreeModeTip : public engine::Behaviour {
public:
    void OnClickDestory();
    static void Reflect(engine::TypeBuilder<DestoryFreeModeTip>& t);
};
