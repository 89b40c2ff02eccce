/*
 * Reads a .json file below the content root into a new text asset, checking the path before
 * touching the disk and logging each refusal or failed read.
 */
#include "game/catalogue/TextAsset.h"

#include "engine/core/FileReader.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

std::shared_ptr<TextAsset> TextAsset::Load(std::string_view path)
{
    if (!engine::Resources::IsSafePath(path)) {
        engine::Log::Error("TextAsset: refused resource path '" + std::string(path) + "'.");
        return nullptr;
    }
    const std::string file = engine::Resources::ContentRoot() + "/resources/" + std::string(path) + ".json";
    auto read = engine::FileReader::ReadText(file, engine::Resources::MaxFileBytes());
    if (!read.ok()) {
        engine::Log::Error("TextAsset: cannot read " + file + ".");
        return nullptr;
    }
    auto asset = std::make_shared<TextAsset>();
    asset->text = std::move(read.value());
    asset->path = std::string(path);
    // The name is the part after the last slash: "data/levels" gives "levels", and a path without
    // a slash is its own name.
    const size_t slash = asset->path.rfind('/');
    asset->name = slash == std::string::npos ? asset->path : asset->path.substr(slash + 1);
    return asset;
}
