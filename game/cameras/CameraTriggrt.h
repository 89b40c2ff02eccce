#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/cameras/SmoothFollow.h"

/// A camera zone: switches the rig to its preset while the player's vehicle is inside, and back to
/// the preset it found on entry when the vehicle leaves.
class CameraTriggrt : public engine::Behaviour {
public:
    std::string cameraName = "Cam2";
    std::string oldCameraName;

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    static void Reflect(engine::TypeBuilder<CameraTriggrt>& t);

private:
    SmoothFollow* Rig();
    engine::Ref<SmoothFollow> rig_;
};
