#include "engine/render/ScreenCapture.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/math/Rect.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Screen rows read from the drawn frame at a time: the picture is encoded without a copy of the whole screen.
constexpr int kBandRows = 32;

// The PNG CaptureScreenshotAsTexture()->EncodeToPNG() makes, built from the screen's pixels a band of
// rows at a time: neither the screen-sized texture it fills first (allocated before the frame is drawn)
// nor a whole copy of the drawn frame is made. Empty for an empty screen, which the texture's path reports.
std::vector<uint8_t> EncodeScreen()
{
    const int w = Screen::Width(), h = Screen::Height();
    if (w <= 0 || h <= 0) return {};
    RenderTexture* active = RenderTexture::GetActive();
    RenderTexture::SetActive(nullptr);
    std::vector<Color32> cleared;
    GlRenderer* drawn = nullptr;
    if (RenderSystem* sys = RenderSystem::Current()) drawn = sys->DrawnScreen(w, h);
    if (!drawn) cleared = RenderSystem::ClearColours(w, h);
    RenderTexture::SetActive(active);
    // Each channel as a texture stores it (to a colour and back).
    std::array<uint8_t, 256> through{};
    for (int v = 0; v < 256; ++v) {
        const uint8_t b = uint8_t(v);
        through[size_t(v)] = Color::FromColor32({b, b, b, b}).ToColor32().r;
    }
    // The screen rows [bandFirst, bandFirst + kBandRows) when drawn, read as the file reaches them.
    std::vector<Color32> band(drawn ? size_t(w) * size_t(std::min(h, kBandRows)) : 0);
    int bandFirst = -1;
    auto screenRow = [&](int y) -> const Color32* {
        if (!drawn) return cleared.data() + size_t(y) * size_t(w);
        if (bandFirst < 0 || y < bandFirst) {
            bandFirst = std::max(0, y - kBandRows + 1);
            drawn->ReadFrameRows(bandFirst, y - bandFirst + 1, band.data());
        }
        return band.data() + size_t(y - bandFirst) * size_t(w);
    };
    // The file's top row is the screen's last.
    return EncodePngRows(w, h, 3, [&](size_t y, uint8_t* d) {
        const Color32* p = screenRow(h - 1 - int(y));
        for (int x = 0; x < w; ++x, d += 3) {
            d[0] = through[p[x].r];
            d[1] = through[p[x].g];
            d[2] = through[p[x].b];
        }
    });
}

}  // namespace

std::shared_ptr<Texture2D> ScreenCapture::CaptureScreenshotAsTexture()
{
    int w = Screen::Width(), h = Screen::Height();
    auto tex = Texture2D::Create(w, h, TextureFormat::RGB24, false);
    RenderTexture* active = RenderTexture::GetActive();
    RenderTexture::SetActive(nullptr);
    tex->ReadPixels(Rect(0, 0, float(w), float(h)), 0, 0, false);
    RenderTexture::SetActive(active);
    tex->Apply();
    return tex;
}

bool ScreenCapture::CaptureScreenshot(const std::string& path)
{
    std::vector<uint8_t> png = EncodeScreen();
    if (png.empty()) png = CaptureScreenshotAsTexture()->EncodeToPNG();
    std::ofstream out(path, std::ios::binary);
    if (png.empty() || !out || !out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()))) {
        Log::Error("ScreenCapture: cannot write " + path + ".");
        return false;
    }
    return true;
}

}  // namespace engine
