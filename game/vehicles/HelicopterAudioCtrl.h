/*
 * Holds a reference to the sound source it creates and to the helicopter beside it, both filled in
 * Start and read by Update.
 */
#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
template <class T>
class TypeBuilder;
}  // namespace engine

class Helicopter;

/// The rotor sound, pitched and loud by rotor power.
class HelicopterAudioCtrl : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<HelicopterAudioCtrl>& t);
    void SetAudioStop();
    void Start() override;
    void Update() override;

    std::shared_ptr<engine::AudioClip> audioClip;
    // Handed to the source once in Start as its spatial blend.
    float effect3D = 0.1f;

private:
    engine::Ref<engine::AudioSource> source_;
    engine::Ref<Helicopter> heli_;
};
