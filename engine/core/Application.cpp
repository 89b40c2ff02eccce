/*
 * Holds the process-wide application and screen state in file-level variables behind static
 * accessors. Configure should come before the folder paths are used, since they are built from the
 * directories it stores. The setters here only record values for others to read; Quit is the one
 * call that reaches the running engine.
 */
#include "engine/core/Application.h"

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
ApplicationInfo gInfo;
int gTargetFrameRate = -1;
int gWidth = 1280;
int gHeight = 720;
bool gFullScreen = true;
float gDpi = 320;
int gSleepTimeout = Screen::SystemSetting;

void EnsureFolder(const std::string& path)
{
    std::error_code ec;
    // A folder that already exists is not an error. A real failure is logged and the caller
    // carries on.
    std::filesystem::create_directories(path, ec);
    if (ec) Log::Error("Cannot create the folder " + path + ": " + ec.message());
}
}  // namespace

void Application::Configure(ApplicationInfo info)
{
    // Stored first because the path functions below read gInfo, not the argument.
    gInfo = std::move(info);
    // With no data directory the paths would become "/persistent" and "/cache" at the root of the
    // file system, so no folder is made.
    if (!gInfo.dataDirectory.empty()) {
        EnsureFolder(PersistentDataPath());
        EnsureFolder(TemporaryCachePath());
    }
}

const ApplicationInfo& Application::Info()
{
    // The reference is to the shared record itself, so a later Configure or SetPlatform shows
    // through it; copy what must stay fixed.
    return gInfo;
}
RuntimePlatform Application::Platform()
{
    return gInfo.platform;
}
void Application::SetPlatform(RuntimePlatform platform)
{
    // The platform tests below read this value on each call, so their answers change at once.
    gInfo.platform = platform;
}
bool Application::IsEditor()
{
    return gInfo.platform == RuntimePlatform::LinuxEditor;
}
bool Application::IsMobilePlatform()
{
    return IsAndroid() || IsIOS();
}
bool Application::IsAndroid()
{
    return gInfo.platform == RuntimePlatform::Android;
}
bool Application::IsIOS()
{
    return gInfo.platform == RuntimePlatform::IPhonePlayer;
}
const std::string& Application::Identifier()
{
    return gInfo.identifier;
}
const std::string& Application::ProductName()
{
    return gInfo.productName;
}
const std::string& Application::CompanyName()
{
    return gInfo.companyName;
}
const std::string& Application::Version()
{
    return gInfo.version;
}
int Application::VersionCode()
{
    return gInfo.versionCode;
}
const std::string& Application::EngineVersion()
{
    return gInfo.engineVersion;
}
std::string Application::DataPath()
{
    return gInfo.contentDirectory;
}
std::string Application::PersistentDataPath()
{
    // Built anew on each call: a data directory of "/data/game" gives "/data/game/persistent".
    return gInfo.dataDirectory + "/persistent";
}
std::string Application::TemporaryCachePath()
{
    return gInfo.dataDirectory + "/cache";
}
std::string Application::StreamingAssetsPath()
{
    return gInfo.contentDirectory + "/streaming";
}
const std::string& Application::DataDirectory()
{
    return gInfo.dataDirectory;
}

void Application::Quit()
{
    // Does nothing when no engine is running.
    if (Engine* e = Engine::Current()) e->Quit();
}

int Application::TargetFrameRate()
{
    return gTargetFrameRate;
}
void Application::SetTargetFrameRate(int fps)
{
    gTargetFrameRate = fps;
}

int Screen::Width()
{
    return gWidth;
}
int Screen::Height()
{
    return gHeight;
}

void Screen::SetResolution(int width, int height, bool fullScreen)
{
    // Both sides are checked before anything is assigned, so a refused call such as 0x720 leaves
    // the old size and full-screen flag in place.
    if (width <= 0 || height <= 0) {
        Log::Error("Screen size must be positive; got " + std::to_string(width) + "x" + std::to_string(height) + ".");
        return;
    }
    gWidth = width;
    gHeight = height;
    gFullScreen = fullScreen;
}

bool Screen::FullScreen()
{
    return gFullScreen;
}
float Screen::Dpi()
{
    return gDpi;
}
void Screen::SetDpi(float dpi)
{
    gDpi = dpi;
}
int Screen::SleepTimeout()
{
    return gSleepTimeout;
}
void Screen::SetSleepTimeout(int value)
{
    // Stored without a range check, which lets the negative NeverSleep and SystemSetting values
    // through.
    gSleepTimeout = value;
}

}  // namespace engine
