#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// A marker placed on listener objects in the scenes; it has no fields and does nothing.
class DelayEnterAudioListence : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<DelayEnterAudioListence>& t);
};
