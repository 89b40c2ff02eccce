#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

/// Lets the rider get on (key V) and off (key C) a controlled vehicle behind a fade.
class RideTriger : public engine::Behaviour {
public:
    /// The vehicle's object.
    engine::Ref<engine::GameObject> car;
    /// Something is inside the trigger volume.
    bool havePeople = false;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void Update() override;

    /// Run by the fade at full black: the vehicle is driven; posts "RideCar".
    void DoRide();
    /// Run by the fade at full black: the vehicle is left; posts "UnRideCar".
    void DoUnRide();

    static void Reflect(engine::TypeBuilder<RideTriger>& t);

private:
    void Post(const char* name);
};
