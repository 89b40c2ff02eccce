#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine {

/// A named resource shared by reference: sprites, textures, audio clips, materials and the like.
/// Rooms derive their own asset kinds; content names them by resource path.
class Asset {
public:
    virtual ~Asset() = default;
    std::string name;  ///< the asset's own name
    std::string path;  ///< the resource path it was loaded from; empty for assets made in code

    /// Loads an asset by resource path (installed by the content loader); null when none loads.
    using Loader = std::function<std::shared_ptr<Asset>(const std::string& path)>;
    static void SetLoader(Loader loader);
    /// The asset at `path` through the installed loader, or null.
    static std::shared_ptr<Asset> Load(const std::string& path);
};

}  // namespace engine
