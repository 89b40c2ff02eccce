#pragma once
#include <string>

namespace engine {
class GameObject;
}

/// The player's chosen car in the game data: its key, checked against the data, and how its record
/// (speed, handling, paint, wheels, with upgrades) is put on a car object.
class UserCarRecord {
public:
    /// True when the game data has a car record of that key.
    static bool IsCarKey(const std::string& key);
    /// The user record's current car (`nowcar`) when the game data knows it, else "car1" with a log line.
    static std::string CurrentKey();
    /// Applies the car record `key` to `car`: the car controller's top speed = speed + speedAdd × nowLevel,
    /// its steering angle = handl + handlAdd × nowLevel; the renderers under the children "Body" and
    /// "Wheels" get the textures "CarTex/" + the paint's and the wheel's `resouce`. False, leaving the
    /// car as it is, without such a record.
    static bool ApplyToCar(engine::GameObject* car, const std::string& key);
};
