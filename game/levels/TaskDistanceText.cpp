/*
 * Each frame picks the helicopter or car that the drive hub says is in use, measures to the rules'
 * node target and updates the label. Neither reference is kept between frames, so a change of
 * vehicle or target shows on the next update.
 */
#include "game/levels/TaskDistanceText.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "engine/vehicles/CarController.h"
#include "game/levels/CarParkGameRule.h"
#include "game/vehicles/DriveCarChange.h"
#include "game/vehicles/Helicopter.h"

void TaskDistanceText::Reflect(engine::TypeBuilder<TaskDistanceText>& t)
{
    t.Field("text", &TaskDistanceText::text);
}

void TaskDistanceText::Update()
{
    engine::Text* out = text.Get();
    if (!out) return;
    const engine::Transform* vehicle = nullptr;
    if (DriveCarChange* hub = DriveCarChange::single()) {
        if (hub->nowDrivetype == DriveType::plane && hub->userHelicopter)
            vehicle = hub->userHelicopter->GetTransform();
        else if (hub->nowDrivetype == DriveType::car && hub->userCar)
            vehicle = hub->userCar->GetTransform();
    }
    CarParkGameRule* rules = CarParkGameRule::single();
    const engine::Transform* target = rules ? rules->nowNodeTarget.Get() : nullptr;
    if (!vehicle || !target) {
        if (!out->GetText().empty()) out->SetText("");
        return;
    }
    const engine::Vector3 a = vehicle->GetPosition(), b = target->GetPosition();
    // Height is left out and the result rounded to the nearest metre: offsets of 3 in x and 4 in z
    // give "5M", whatever y is.
    const int metres = int(std::lround(std::hypot(b.x - a.x, b.z - a.z)));
    std::string shown = std::to_string(metres) + "M";
    // The label is written only when its text differs, which spares SetText calls while the
    // distance stays within the same metre.
    if (out->GetText() != shown) out->SetText(std::move(shown));
}
