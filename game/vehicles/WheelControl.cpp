/*
 * Binds one wheel's settings and running state to names. VehicleController overwrites the friction
 * curve and stiffness in its configuration check where a collider exists, and its Update keeps
 * adding to Rotation.
 */
#include "game/vehicles/WheelControl.h"

void WheelControl::Reflect(engine::TypeBuilder<WheelControl>& t)
{
    t.Field("Collider", &WheelControl::Collider)
        .Field("nomralStiffness", &WheelControl::nomralStiffness)
        .Field("fwheelFrinctionCure", &WheelControl::fwheelFrinctionCure)
        .Field("Transform", &WheelControl::Transform)
        .Field("Rotation", &WheelControl::Rotation)
        .Field("SteerAngle", &WheelControl::SteerAngle)
        .Field("Torque", &WheelControl::Torque)
        .Field("HasSteering", &WheelControl::HasSteering)
        .Field("HasTorque", &WheelControl::HasTorque)
        .Field("HasEBrake", &WheelControl::HasEBrake);
}
