#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// A resolution component with no behaviour in this version.
class SetScreenResolution : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<SetScreenResolution>& t);
};
