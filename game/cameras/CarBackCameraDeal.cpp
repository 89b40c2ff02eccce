/*
 * Looks up the SmoothFollow beside it at Start and stores the reference.
 */
#include "game/cameras/CarBackCameraDeal.h"

#include "engine/core/GameObject.h"

void CarBackCameraDeal::Start()
{
    rig_ = GetComponent<SmoothFollow>();
}

void CarBackCameraDeal::Reflect(engine::TypeBuilder<CarBackCameraDeal>& t)
{
    t.Field("useAngel", &CarBackCameraDeal::useAngel);
}
