#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
template <class T>
class TypeBuilder;
}  // namespace engine

class Loading;

/// A decoration of the loading scene holding its loading controller and a car picture; it has no
/// behaviour of its own.
class LoadingAnimate : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<LoadingAnimate>& t);

    engine::Ref<Loading> loading;
    engine::Ref<engine::RectTransform> car;
};
