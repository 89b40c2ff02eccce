/*
 * Gives vehicle code access to the level rules through type and field names, so it needs no rules
 * header. Every rules accessor starts at Rules(), which finds the component and remembers the
 * result, and then reads or writes a named field or calls a named method. FieldCodec converts
 * between engine values and C++ types on the way. Without rules, writes do nothing and reads fall
 * back to a default.
 */
#include "game/vehicles/LevelRulesLink.h"

#include <cstdint>

#include "engine/core/ChangeStamp.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Value.h"
#include "game/cameras/SmoothFollow.h"

engine::Component* LevelRulesLink::Rules()
{
    // The search walks every live object: its answer is kept until objects, their activity or their
    // components change (the change stamp), or another engine or type registry is current.
    struct Found {
        uint64_t stamp = 0;
        const engine::Engine* engine = nullptr;
        const engine::TypeRegistry* registry = nullptr;
        engine::Ref<engine::Component> rules;
        // Tells a remembered "no rules" from a remembered component that has since gone, as
        // rules.Get() is null in both cases.
        bool found = false;
        // False until the first search, so the default stamp of 0 cannot pass for a kept answer.
        bool valid = false;
    };
    static Found kept;
    const engine::Engine* engine = engine::Engine::Current();
    const engine::TypeRegistry* registry = engine::TypeRegistry::Current();
    // A kept miss is a valid answer and returns null without a new search, but a kept component
    // must still be alive.
    if (kept.valid && kept.stamp == engine::ChangeStamp::Now() && kept.engine == engine && kept.registry == registry &&
        (!kept.found || kept.rules.Get()))
        return kept.rules.Get();
    auto found = engine::FindObjectsOfTypeName("CarParkGameRule");
    kept.rules = found.empty() ? nullptr : found.front();
    kept.found = !found.empty();
    kept.stamp = engine::ChangeStamp::Now();
    kept.engine = engine;
    kept.registry = registry;
    kept.valid = true;
    return kept.rules.Get();
}

SmoothFollow* LevelRulesLink::FollowCamera()
{
    if (engine::Component* rules = Rules()) {
        engine::Ref<SmoothFollow> cam;
        // Both steps must succeed: the field has to convert to a camera reference and that
        // reference has to be live. Otherwise control falls through to SmoothFollow::Find().
        if (engine::FieldCodec<engine::Ref<SmoothFollow>>::FromValue(
                engine::TypeRegistry::GetField(rules, "followCamera"), cam) &&
            cam.Get())
            return cam.Get();
    }
    return SmoothFollow::Find();
}

void LevelRulesLink::SetCurrentVehicle(engine::GameObject* vehicle)
{
    if (engine::Component* rules = Rules())
        engine::TypeRegistry::SetField(rules, "userCar",
                                       engine::FieldCodec<engine::Ref<engine::GameObject>>::ToValue(vehicle));
}

void LevelRulesLink::SetCameraIndex(int index)
{
    if (engine::Component* rules = Rules())
        engine::TypeRegistry::SetField(rules, "nowCameraIndex", engine::Value(index));
}

int LevelRulesLink::CameraIndex()
{
    engine::Component* rules = Rules();
    if (!rules) return 0;
    int index = 0;
    engine::FieldCodec<int>::FromValue(engine::TypeRegistry::GetField(rules, "nowCameraIndex"), index);
    return index;
}

std::vector<std::string> LevelRulesLink::CameraList(bool plane)
{
    std::vector<std::string> names;
    if (engine::Component* rules = Rules())
        engine::FieldCodec<std::vector<std::string>>::FromValue(
            engine::TypeRegistry::GetField(rules, plane ? "cameraListPlane" : "cameraList"), names);
    return names;
}

bool LevelRulesLink::IsPaused()
{
    engine::Component* rules = Rules();
    if (!rules) return false;
    // The rules keep the state as an enum (pause = 2); a stand-in may keep its name as text.
    const engine::Value state = engine::TypeRegistry::GetField(rules, "gameState");
    // A numeric 2 or the text "pause" gives true; a numeric 1 or any other text gives false.
    return state.IsNumber() ? state.AsInt() == 2 : state.ToText() == "pause";
}

bool LevelRulesLink::Call(std::string_view method, const engine::Value* arg)
{
    engine::Component* rules = Rules();
    // Without rules the && stops before the registry is touched; any status other than Called also
    // counts as not run.
    return rules && engine::TypeRegistry::Call(rules, method, arg) == engine::CallStatus::Called;
}

void LevelRulesLink::SetMarkerEnabled(engine::GameObject* vehicle, bool on)
{
    if (!vehicle) return;
    // The lookup by name yields a plain Component, while SetEnabled is called on Behaviour, hence
    // the cast. A missing marker casts to null and is skipped.
    if (auto* marker = dynamic_cast<engine::Behaviour*>(vehicle->GetComponent("MiniMapPoint"))) marker->SetEnabled(on);
}
