#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

/// Cycles the text on its object through `strs`, one every `changetime` seconds of game time (the cycle
/// halts while the time scale is 0), each fading in over 0.5 s. Starts after a random entry, so the
/// first one shown is the one after it. With no texts it shows nothing.
class ChangeText : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<ChangeText>& t);

    /// Shows the next entry, fades it in and arranges the next "Change" after changetime.
    void Change();

    /// Draws the random index and shows the entry after it.
    void Start() override;

    std::vector<std::string> strs;
    int nowIndex = 0;
    float changetime = 2.0f;
};
