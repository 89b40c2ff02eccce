/*
 * Load returns a sprite asset as it is and builds a sprite around a texture asset, reusing that
 * sprite for as long as someone still holds it.
 */
#include "game/ui/SpriteResources.h"

#include <map>
#include <string>

#include "engine/render/Texture2D.h"
#include "engine/scene/Resources.h"

namespace {
// By texture, so a texture reloaded after an unload gets a sprite of its own.
std::map<const engine::Texture2D*, std::weak_ptr<engine::Sprite>> gTextureSprites;
}  // namespace

std::shared_ptr<engine::Sprite> SpriteResources::Load(std::string_view path)
{
    std::shared_ptr<engine::Asset> asset = engine::Resources::LoadAsset(path);
    if (auto sprite = std::dynamic_pointer_cast<engine::Sprite>(asset)) return sprite;
    auto texture = std::dynamic_pointer_cast<engine::Texture2D>(asset);
    if (!texture) return nullptr;
    // The map holds weak references, so it does not keep a sprite alive. Once the last holder lets
    // go, lock yields null and the next call builds a new one.
    if (auto kept = gTextureSprites[texture.get()].lock()) return kept;
    auto sprite = engine::Sprite::Create(
        texture, engine::Rect(0, 0, float(texture->GetWidth()), float(texture->GetHeight())), {0.5f, 0.5f});
    if (!sprite) return nullptr;
    sprite->name = texture->name;
    sprite->path = texture->path;
    gTextureSprites[texture.get()] = sprite;
    return sprite;
}
