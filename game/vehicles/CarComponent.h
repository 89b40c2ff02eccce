#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class GameObject;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

/// The car's rescue fittings: the ambulance siren, the cockpit-view parts and the stretcher sequence.
class CarComponent : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<CarComponent>& t);

    /// Toggles the siren.
    void PlayAudio();
    /// "stopAudio" observer: silences the siren's source.
    void stopAudio();
    /// Starts the stretcher sequence for the rescue node `help` (any component with "EndHelp").
    void PlayDoctorAnim(engine::Component* help);
    void StartDoctorDanjiaAnim();
    void DoctorAnimEnd();
    void closedoor();

    void Start() override;
    void OnDestroy() override;

    bool isPlayLight = false;
    std::shared_ptr<engine::AudioClip> ambulanceAudio;
    engine::Ref<engine::AudioSource> carAudioSource;
    engine::Ref<engine::Transform> fristTarget;
    engine::Ref<engine::GameObject> CarBody;
    engine::Ref<engine::GameObject> fristBody;
    engine::Ref<engine::GameObject> DoctorAndDanjia;
    engine::Ref<engine::Animator> doctoranim;
    engine::Ref<engine::Animator> patientanim;
    engine::Ref<engine::Transform> patientpos;
    engine::Ref<engine::Component> nowTASK;
};
