#include "engine/net/NetRoom.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/net/NetSystem.h"

namespace engine {

void InstallNet(Engine& engine)
{
    engine.AddSystem(std::make_unique<NetSystem>());
}

}  // namespace engine
