#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// Starts the playlist MusicName 0.1 s after its object starts, unless it is already the one playing.
class BGMStayCtrl : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<BGMStayCtrl>& t);
    /// SoundSetting::StartPlaylist(MusicName).
    void PlayBGM();
    void Start() override;

    std::string MusicName = "Cover";
};
