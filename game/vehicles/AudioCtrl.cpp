/*
 * Blends two looping engine sounds by throttle and speed. Start adds both sources to the object,
 * sets them playing and hands them to the sound settings. Update then moves their volumes towards
 * shares taken from the rigidbody's speed, or back to idle when the throttle is released. The idle
 * loop keeps a fixed pitch, while the running loop follows the computed one.
 */
#include "game/vehicles/AudioCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/VirtualAxisRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/SoundSetting.h"
#include "game/core/TimeManager.h"
#include "game/vehicles/VehicleController.h"

using namespace engine;

void AudioCtrl::Start()
{
    vehicle = GetComponent<VehicleController>();
    auto make = [this](std::shared_ptr<AudioClip> clip) {
        auto* source = GetGameObject()->AddComponent<AudioSource>();
        source->SetClip(std::move(clip));
        source->SetSpatialBlend(0.5f);
        source->SetLoop(true);
        source->Play();
        return source;
    };
    AudioSource* idle = make(lowClip);
    AudioSource* run = make(hightClip);
    SoundSetting::AdditionSoundAudio(std::vector<AudioSource*>{idle, run});
    idle->SetPitch(motoPitch);
    motoSound = idle;
    runSound = run;
}

void AudioCtrl::Update()
{
    AudioSource* idle = motoSound.Get();
    AudioSource* run = runSound.Get();
    if (!idle || !run) return;
    float dt = Time::DeltaTime();
    VehicleController* v = vehicle.Get();
    float throttle =
        v && !v->ThrottleAxisName.empty() ? VirtualAxisRegistry::Second()->GetAxis(v->ThrottleAxisName) : 0.0f;
    // A non-zero throttle implies that v is set, so it is used below without a check.
    if (throttle != 0.0f) {
        Rigidbody* body = v->rigibody.Get();
        float speed = body ? body->GetVelocity().Magnitude() : 0.0f;
        float top = maxPitch > 0.0f ? maxPitch : 0.0f;
        // With the default maximum of 0.6, a speed of 3 gives pitch 0.3 and share 0.5; from 6
        // upwards the running loop takes the whole share.
        pitch = Mathf::Clamp(speed * 0.1f, 0.0f, top);
        // A zero maximum pitch would divide by zero: the running loop then stays silent.
        float share = top > 0.0f ? pitch / top : 0.0f;
        // Volumes change by at most dt, so a full fade takes one second.
        run->SetVolume(Mathf::MoveTowards(run->GetVolume(), share, dt));
        idle->SetVolume(Mathf::MoveTowards(idle->GetVolume(), 1.0f - share, dt));
    } else {
        idle->SetVolume(Mathf::MoveTowards(idle->GetVolume(), 1.0f, dt));
        run->SetVolume(Mathf::MoveTowards(run->GetVolume(), 0.0f, dt));
        pitch = Mathf::MoveTowards(pitch, 0.0f, dt);
    }
    run->SetPitch(pitch);
    // A zero scale mutes both loops outright; afterwards they fade back in from zero.
    if (TimeManager::scale() == 0.0f) {
        idle->SetVolume(0.0f);
        run->SetVolume(0.0f);
    }
}

void AudioCtrl::Reflect(TypeBuilder<AudioCtrl>& t)
{
    t.Field("lowClip", &AudioCtrl::lowClip)
        .Field("hightClip", &AudioCtrl::hightClip)
        .Field("motoPitch", &AudioCtrl::motoPitch)
        .Field("maxPitch", &AudioCtrl::maxPitch)
        .Field("pitch", &AudioCtrl::pitch);
}
