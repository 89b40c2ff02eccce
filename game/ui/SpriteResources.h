#pragma once
#include <memory>
#include <string_view>

#include "engine/render/Sprite.h"

/// Pictures by resource path for the UI: a sprite asset, or the whole of a texture asset (content
/// ships most icons as plain textures).
class SpriteResources {
public:
    /// The sprite at `path`; for a texture there, a sprite over all of it, pivot at its centre, made
    /// once and kept. Null when the path holds neither.
    static std::shared_ptr<engine::Sprite> Load(std::string_view path);
};
