#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class UITween;

/// Holds a reference to one global UITween for the scene; it has no behaviour of its own.
class TweenSaver : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<TweenSaver>& t);

    engine::Ref<UITween> tween;
};
