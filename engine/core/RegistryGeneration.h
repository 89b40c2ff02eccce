#pragma once
#include <cstdint>

namespace engine::detail {

/// Moves whenever a type registry is made or destroyed: a field looked up in one registry is not
/// used again once this has moved.
std::uint64_t RegistryGeneration();

}  // namespace engine::detail
