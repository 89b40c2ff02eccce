#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// The scene names a developer scene switcher offers.
class SceneLoadingList : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<SceneLoadingList>& t);

    std::vector<std::string> sceneList;
};
