#pragma once
#include <memory>
#include <string>

namespace engine {

class Texture2D;

/// Pictures of the screen: drawn pixels when a renderer is attached, else what the cameras clear it
/// to (see RenderSystem::ComposeScreen).
class ScreenCapture {
public:
    /// A new RGB24 texture of the screen's size holding the screen now. Caller owns it.
    static std::shared_ptr<Texture2D> CaptureScreenshotAsTexture();
    /// Writes the screen as a PNG file at `path`; false with an error log when it cannot be written.
    static bool CaptureScreenshot(const std::string& path);
};

}  // namespace engine
