#pragma once
#include <string>

#include "engine/core/Ref.h"

namespace engine {
class Text;
}

/// One entry of the stunt pop-up list: its text object, name, summed points and time before fading.
class StuntTextData {
public:
    /// Writes name + "+" + score into the text.
    void SetText();

    engine::Ref<engine::Text> info;
    std::string stuntName;
    int score = 0;
    float keepTime = 1;
};
