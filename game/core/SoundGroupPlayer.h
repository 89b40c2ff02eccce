#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// Plays audioGroupName on demand (bound to controls or animation events).
class SoundGroupPlayer : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<SoundGroupPlayer>& t);
    /// Plays audioGroupName at volume 1; nothing for an empty name.
    void PlaySound();

    std::string audioGroupName;
};
