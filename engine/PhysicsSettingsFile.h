#pragma once
#include <string>

#include "engine/core/Result.h"
#include "engine/physics/PhysicsSettings.h"

namespace engine {

/// Reads a physics settings document (JSON, every entry optional):
///
///     {
///       "gravity": [0, -9.81, 0],
///       "queriesHitTriggers": true,
///       "layers": ["Default", "", "Ignore Raycast", "", "", "", "", "", "NpcCar"],
///       "ignore": [["NpcCar", "NpcCar"], ["Default", 9]]
///     }
///
/// "layers" names the layers by position (index = layer number, up to 32, "" for unnamed ones);
/// "ignore" lists pairs of layers, by name or number, whose colliders never touch; the document's
/// matrix replaces the old one whole, and entries it leaves out keep `base`'s values. An unreadable
/// or non-object document is an error log and a failure; a bad entry is a warning and is skipped.
Result<PhysicsSettings> ReadPhysicsSettings(const std::string& path, const PhysicsSettings& base = {});

/// Reads `path` over the running physics system's settings and applies them; on failure (or with
/// no physics system running) nothing changes.
Status LoadPhysicsSettings(const std::string& path);

}  // namespace engine
