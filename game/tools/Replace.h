#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/Resources.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// Replaces its object, when created, by a copy of a template at the same world placement and parent.
class Replace : public engine::Behaviour {
public:
    engine::Prefab replaceObj;

    static void Reflect(engine::TypeBuilder<Replace>& t);
    void Awake() override;
};
