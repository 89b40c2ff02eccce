#include "engine/render/ScreenCapture.h"

#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/math/Rect.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace engine {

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
    std::vector<uint8_t> png = CaptureScreenshotAsTexture()->EncodeToPNG();
    std::ofstream out(path, std::ios::binary);
    if (png.empty() || !out || !out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()))) {
        Log::Error("ScreenCapture: cannot write " + path + ".");
        return false;
    }
    return true;
}

}  // namespace engine
