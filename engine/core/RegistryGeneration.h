#pragma once
#include <cstdint>

namespace engine::detail {

/// Moves whenever a type registry is made or destroyed or a type's fields are being filled in: a
/// field looked up before is not used again once this has moved (a type's field list may have
/// grown and moved its fields).
std::uint64_t RegistryGeneration();
void RegistryChanged();

}  // namespace engine::detail
