#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Asset.h"

/// A resource file read as text (the game-data file and other documents that are not templates).
class TextAsset : public engine::Asset {
public:
    std::string text;

    /// The file at resource path `path` as text, or null with an error log when it cannot be read.
    static std::shared_ptr<TextAsset> Load(std::string_view path);
};
