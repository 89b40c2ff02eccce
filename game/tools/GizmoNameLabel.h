#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"

/// Editor marker component; it has no behaviour of its own.
class GizmoNameLabel : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<GizmoNameLabel>&) {}
};
