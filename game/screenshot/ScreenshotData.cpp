/*
 * Loads a stored picture on demand and keeps texture and sprite in its record until Dispose. Load
 * goes through LoadTextureByIO, which reads the file, checks the size declared in its header with
 * PeekImageSize and only then decodes it. A failure is remembered in loadFailed, which Dispose
 * clears again.
 */
#include "game/screenshot/ScreenshotData.h"

#include "engine/core/Log.h"
#include "engine/storage/FileSystem.h"
#include "game/screenshot/MobileScreenshotManager.h"

namespace MobileScreenshot {

// One record serves all callers and it is not const, so nobody may fill it in.
const std::shared_ptr<ScreenshotData>& ScreenshotData::Empty()
{
    static const auto empty = std::make_shared<ScreenshotData>();
    return empty;
}

std::string ScreenshotData::shotFileName() const
{
    const std::string sep = MobileScreenshotManager::FolderSeparatedStr(path);
    size_t at = path.rfind(sep);
    // The + 1 relies on a separator one character long; a path without one is returned whole.
    return at == std::string::npos ? path : path.substr(at + 1);
}

std::shared_ptr<engine::Sprite> ScreenshotData::Load(const MobileScreenshotManager* manager)
{
    // A sprite counts as current only if it was made from the present texture, and returning it
    // needs no disk access.
    if (sprite && sprite->GetTexture() == tex) return sprite;
    // A missing file does not set loadFailed, so the picture loads once the file appears.
    if (path.empty() || !engine::FileSystem::FileExists(path)) return nullptr;
    // A picture that failed once is not read again on every refresh.
    if (loadFailed) return nullptr;
    if (!tex) {
        engine::Vector2 size = manager ? manager->screenshotTargetSize : engine::Vector2{1920, 1080};
        tex = LoadTextureByIO(path, size);
        if (!tex) loadFailed = true;
    }
    if (!tex) return sprite;
    sprite = engine::Sprite::Create(tex, {0, 0, float(tex->GetWidth()), float(tex->GetHeight())}, {0.5f, 0.5f});
    return sprite;
}

namespace {
// Does no bounds check; the caller makes sure that at + 1 is inside.
int BigEndian16(const std::vector<std::uint8_t>& b, size_t at)
{
    return (b[at] << 8) | b[at + 1];
}
}  // namespace

bool ScreenshotData::PeekImageSize(const std::vector<std::uint8_t>& b, int& width, int& height)
{
    static const std::uint8_t pngSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // In a PNG the width and height are big-endian at offsets 16 and 20, hence the 24 bytes: 00 00
    // 07 80 reads as 1920.
    if (b.size() >= 24 && std::equal(pngSig, pngSig + 8, b.begin())) {
        auto be32 = [&](size_t at) {
            return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) | (std::uint32_t(b[at + 2]) << 8) |
                   std::uint32_t(b[at + 3]);
        };
        std::uint32_t w = be32(16), h = be32(20);
        if (w > 0x7fffffffu || h > 0x7fffffffu) return false;
        width = int(w);
        height = int(h);
        return true;
    }
    if (b.size() >= 4 && b[0] == 0xFF && b[1] == 0xD8) {
        // Walks the JPEG segments until a frame header turns up; each pass moves at least one byte
        // on, so it ends.
        size_t at = 2;
        while (at + 4 <= b.size()) {
            if (b[at] != 0xFF) return false;
            std::uint8_t marker = b[at + 1];
            if (marker == 0xFF) {
                ++at;
                continue;
            }
            // These markers stand alone, with no length field to read.
            if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
                at += 2;
                continue;
            }
            int len = BigEndian16(b, at + 2);
            // C4, C8 and CC lie in the frame range but do not start a frame. In a frame header the
            // height comes before the width.
            bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (frame) {
                if (at + 9 > b.size()) return false;
                height = BigEndian16(b, at + 5);
                width = BigEndian16(b, at + 7);
                return true;
            }
            // The length includes its own two bytes, so less than 2 is malformed.
            if (len < 2) return false;
            at += 2 + size_t(len);
        }
    }
    return false;
}

std::shared_ptr<engine::Texture2D> ScreenshotData::LoadTextureByIO(const std::string& path, engine::Vector2 size)
{
    auto entries = engine::FileSystem::ReadAll(path);
    if (!entries) {
        engine::Log::Error("Screenshot read failed: " + entries.error());
        return nullptr;
    }
    const std::vector<std::uint8_t>& bytes = entries.value();
    if (bytes.size() > kMaxFileBytes) {
        engine::Log::Error("Screenshot file too large: " + path);
        return nullptr;
    }
    int w = 0, h = 0;
    // Checked before decoding because a small file can declare a huge picture; 8192 itself still
    // passes.
    if (!PeekImageSize(bytes, w, h) || w <= 0 || h <= 0 || w > kMaxDimension || h > kMaxDimension) {
        engine::Log::Error("Screenshot image refused: " + path);
        return nullptr;
    }
    auto tex = engine::Texture2D::Create(int(size.x), int(size.y), engine::TextureFormat::RGB24, false);
    if (!tex->LoadImage(bytes)) return nullptr;
    return tex;
}

void ScreenshotData::Dispose()
{
    // The sprite goes first because it refers to the texture.
    sprite.reset();
    tex.reset();
    loadFailed = false;
}

bool ScreenshotData::Equals(const std::shared_ptr<ScreenshotData>& a, const std::shared_ptr<ScreenshotData>& b)
{
    if (!a || !b) return !a && !b;
    return a->path == b->path;
}

}  // namespace MobileScreenshot
