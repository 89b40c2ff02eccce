#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector3.h"

/// Keeps a rain effect at its target's position plus an offset.
class weatherFollow : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    engine::Vector3 offset;
    std::shared_ptr<engine::AudioClip> rainSoundclip;
    /// The rain sound's source; none is made, so the rain stays silent.
    engine::Ref<engine::AudioSource> rainaudio;

    void Update() override;
    static void Reflect(engine::TypeBuilder<weatherFollow>& t);
};
