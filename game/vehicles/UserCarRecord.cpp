/*
 * Looks up the player's car record and applies its numbers and textures to a car object.
 * CurrentKey and ApplyToCar both rely on IsCarKey, which compares a key with the list of car
 * records in the game data. Missing pieces, such as a controller, a child or a texture, are
 * skipped one by one.
 */
#include "game/vehicles/UserCarRecord.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"
#include "engine/vehicles/CarController.h"
#include "game/core/GDECarData.h"
#include "game/core/GDEDataExtensions.h"
#include "game/core/GDEItemData.h"
#include "game/core/GDEUserDataData.h"
#include "game/core/Main.h"

namespace {

void SetTexture(engine::GameObject* holder, const std::string& resouce)
{
    // An empty name, or a texture that does not load, leaves the current texture in place.
    if (!holder || resouce.empty()) return;
    auto texture = engine::Resources::Load<engine::Texture>("CarTex/" + resouce);
    if (!texture) return;
    for (auto* renderer : holder->GetComponentsInChildren<engine::MeshRenderer>(true))
        if (auto material = renderer->GetMaterial()) material->SetMainTexture(texture);
}

}  // namespace

bool UserCarRecord::IsCarKey(const std::string& key)
{
    if (key.empty()) return false;
    auto keys = GDEDataExtensions::GetKeysList(GDECarData::SchemaName);
    if (!keys) return false;
    for (const auto& k : *keys)
        if (k == key) return true;
    return false;
}

std::string UserCarRecord::CurrentKey()
{
    std::string key;
    if (Main* main = Main::Sington()) key = main->GetUserData()->nowcar();
    // With no Main the key is still empty here, and IsCarKey refuses it, so that case also ends in
    // car1.
    if (IsCarKey(key)) return key;
    engine::Log::Warning("UserCarRecord: current car '" + key + "' is not a car of the game data; using car1");
    return "car1";
}

bool UserCarRecord::ApplyToCar(engine::GameObject* car, const std::string& key)
{
    if (!car || !IsCarKey(key)) return false;
    // Only the fields used here are read: a whole record would load every item it lists.
    if (!GDEDataExtensions::HasRecord<GDECarData>(key)) return false;
    if (auto* controller = car->GetComponent<engine::CarController>()) {
        const float level = float(GDECarData::Read_nowLevel(key));
        const float steer = GDECarData::Read_handl(key) + GDECarData::Read_handlAdd(key) * level;
        // A speed of 100 with speedAdd 5 at level 3 gives 115.
        const float speed = GDECarData::Read_speed(key) + GDECarData::Read_speedAdd(key) * level;
        // A NaN or infinite result is dropped and the controller keeps its former value; steering
        // and speed are checked separately.
        if (std::isfinite(steer)) controller->SetMaxSteerAngle(steer);
        if (std::isfinite(speed)) controller->SetMaxSpeed(speed);
    }
    engine::Transform* root = car->GetTransform();
    if (!root) return true;
    // Paint and wheels are optional: the result is true even when either is absent.
    if (auto paint = GDECarData::Read_nowpaint(key))
        if (engine::Transform* body = root->Find("Body")) SetTexture(body->GetGameObject(), paint->resouce());
    if (auto wheel = GDECarData::Read_nowwheel(key))
        if (engine::Transform* wheels = root->Find("Wheels")) SetTexture(wheels->GetGameObject(), wheel->resouce());
    return true;
}
