#pragma once
#include <string>

namespace engine {

enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer, LinuxEditor };

/// What the application knows of itself: platform, identity, version and its folders.
struct ApplicationInfo {
    RuntimePlatform platform = RuntimePlatform::Android;  // the game runs as an Android build by default
    std::string identifier = "com.game.driving";
    std::string productName = "Driving Game";
    std::string companyName = "Game";
    std::string version = "1.0.0";
    int versionCode = 1;
    std::string engineVersion = "1.0.0";
    std::string dataDirectory;     // settings store and files live here
    std::string contentDirectory;  // shipped data
};

/// Static access to the application's identity, folders and quitting.
class Application {
public:
    static void Configure(ApplicationInfo info);
    static const ApplicationInfo& Info();

    static RuntimePlatform Platform();
    static void SetPlatform(RuntimePlatform platform);
    static bool IsEditor();
    static bool IsMobilePlatform();
    static bool IsAndroid();
    static bool IsIOS();
    static const std::string& Identifier();
    static const std::string& ProductName();
    static const std::string& CompanyName();
    /// The version name, e.g. "1.0.0".
    static const std::string& Version();
    static int VersionCode();
    static const std::string& EngineVersion();

    /// The shipped data folder (the content).
    static std::string DataPath();
    /// The folder for files the game keeps ("<data>/persistent"); created on Configure.
    static std::string PersistentDataPath();
    /// The folder for throw-away files ("<data>/cache"); created on Configure.
    static std::string TemporaryCachePath();
    /// Shipped files read as they are ("<content>/streaming").
    static std::string StreamingAssetsPath();
    /// The data directory itself.
    static const std::string& DataDirectory();

    /// Asks the running engine to quit at the end of this frame (OnApplicationQuit runs now).
    static void Quit();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
};

/// The screen: size, resolution and the sleep time-out.
class Screen {
public:
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;

    static int Width();
    static int Height();
    /// Sets the screen size in pixels (headless: any positive size).
    static void SetResolution(int width, int height, bool fullScreen = true);
    static bool FullScreen();
    static float Dpi();
    static void SetDpi(float dpi);
    /// Seconds without input before the screen sleeps, or NeverSleep / SystemSetting.
    static int SleepTimeout();
    static void SetSleepTimeout(int value);
};

}  // namespace engine
