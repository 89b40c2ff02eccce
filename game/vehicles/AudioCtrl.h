#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

class VehicleController;

/// The engine sound of a rideable vehicle: an idle loop and a running loop cross-faded by speed.
class AudioCtrl : public engine::Behaviour {
public:
    std::shared_ptr<engine::AudioClip> lowClip;
    std::shared_ptr<engine::AudioClip> hightClip;
    float motoPitch = 0.6f;
    float maxPitch = 0.6f;
    engine::Ref<engine::AudioSource> motoSound;
    engine::Ref<engine::AudioSource> runSound;
    engine::Ref<VehicleController> vehicle;
    float pitch = 0.0f;

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<AudioCtrl>& t);
};
