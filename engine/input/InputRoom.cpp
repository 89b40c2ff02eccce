#include "engine/input/InputRoom.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/input/InputScriptRunner.h"
#include "engine/input/InputSettings.h"
#include "engine/input/InputSystem.h"

namespace engine {

void InstallInput(Engine& engine)
{
    InputSettings::RegisterTypes(engine.Types());
    // The runner feeds the next frame's events, so it must come after the system rolls its frame over.
    engine.AddSystem(std::make_unique<InputSystem>());
    engine.AddSystem(std::make_unique<InputScriptRunner>());
}

}  // namespace engine
