#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace MobileScreenshot {

class MobileScreenshotManager;

/// One stored picture: its file and, once loaded, its texture and sprite. Shared by reference between
/// the manager's list and the gallery; the texture goes with the last owner.
class ScreenshotData {
public:
    /// Largest file read for decoding.
    static constexpr std::uint64_t kMaxFileBytes = 32u * 1024u * 1024u;
    /// Largest width or height decoded.
    static constexpr int kMaxDimension = 8192;

    ScreenshotData() = default;
    explicit ScreenshotData(std::string filePath) : path(std::move(filePath)) {}

    std::shared_ptr<engine::Texture2D> tex;
    std::shared_ptr<engine::Sprite> sprite;
    std::string path;
    /// True once decoding the file failed; the record then shows as missing until disposed.
    bool loadFailed = false;

    /// The shared empty record.
    static const std::shared_ptr<ScreenshotData>& Empty();
    /// The file name part of `path`.
    std::string shotFileName() const;
    /// The sprite over the picture, decoding the file when needed; null when the file is missing or
    /// cannot be decoded.
    std::shared_ptr<engine::Sprite> Load(const MobileScreenshotManager* manager);
    /// Reads and decodes the picture at `path`; null (with a log line) for a file too large, an image
    /// too big, or bytes that do not decode.
    static std::shared_ptr<engine::Texture2D> LoadTextureByIO(const std::string& path, engine::Vector2 size);
    /// Width and height from a PNG or JPEG header without decoding; false when not recognised.
    static bool PeekImageSize(const std::vector<std::uint8_t>& bytes, int& width, int& height);
    /// Frees the sprite, then the texture.
    void Dispose();

    static bool IsNullOrEmpty(const std::shared_ptr<ScreenshotData>& data) { return !data || data->path.empty(); }
    /// Both null, or both set with equal paths.
    static bool Equals(const std::shared_ptr<ScreenshotData>& a, const std::shared_ptr<ScreenshotData>& b);
};

using ScreenshotDataPtr = std::shared_ptr<ScreenshotData>;

}  // namespace MobileScreenshot
