#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// A level template's car camera list: replaces the level rules' `cameraList` when created.
class CameraSpcData : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<CameraSpcData>& t);
    void Awake() override;

    std::vector<std::string> list;
};
