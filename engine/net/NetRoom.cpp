/*
 * Hands the engine a NetSystem to own; its default constructor uses the same shared library
 * PrepareNet starts loading.
 */
#include "engine/net/NetRoom.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/net/NetSystem.h"
#include "engine/net/detail/TransferLibrary.h"

namespace engine {

void InstallNet(Engine& engine)
{
    engine.AddSystem(std::make_unique<NetSystem>());
}

void PrepareNet()
{
    detail::TransferLibrary::Shared().StartLoading();
}

}  // namespace engine
