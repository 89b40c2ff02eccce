#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Result.h"

/// What game_app is asked to do, read from its command line.
struct AppOptions {
    /// Longest run that may be asked for, in seconds (a year).
    static constexpr double kMaxSeconds = 365.0 * 24 * 3600;

    double seconds = 30;
    bool realtime = false;
    bool help = false;
    std::string dataDir;            ///< empty: the default data folder; made absolute when given
    std::string contentDir;         ///< empty: the content folder found from the executable; absolute
    std::string sceneName;          ///< set when --scene names a scene
    std::optional<int> sceneIndex;  ///< set when --scene is a build index
    std::string script;             ///< input script file; empty: none
    std::string level;              ///< --level N|free: start that level in "ingame"; empty: none
    bool secondsGiven = false;      ///< --seconds was given (a window otherwise runs until closed)

    /// A picture of the screen at `time` seconds of the run, written as a PNG to `file`.
    struct Capture {
        double time = 0;
        std::string file;
    };
    std::vector<Capture> captures;        ///< --capture T:FILE, repeatable
    double captureEvery = 0;              ///< --capture-every S: one picture every S seconds; 0: none
    std::string captureDir = "captures";  ///< --capture-dir DIR: where --capture-every writes
    bool window = false;                  ///< --window: play in a window in real time
    bool noSound = false;                 ///< --no-sound: the window opens no sound device
    std::string captureAudio;             ///< --capture-audio FILE: record the mix as a WAV; empty: none
    std::string promotionService;         ///< --promotion-service URL: another promotion service; empty: as configured
    std::string caFile;                   ///< --ca-file F: the certificates to trust for it
    /// True when pictures or a window are asked for (the renderer is then needed).
    bool PicturesWanted() const { return window || captureEvery > 0 || !captures.empty(); }

    /// Reads the flags after the program name. Numbers are read whole and checked (finite, in
    /// range); --script must name a readable regular file. The failure text names the flag.
    static engine::Result<AppOptions> Parse(const std::vector<std::string>& args);
    /// The usage text printed for --help and after a bad flag.
    static const char* Usage();
    /// The content folder beside the executable at `executablePath`: the nearest "content" folder
    /// holding a build list in the executable's folder or up to two above it (a build tree inside
    /// the source tree), then "<prefix>/share/driving-game/content" (an install), then the source
    /// tree the executable was built from. "content" when none holds a build list.
    static std::string FindContentDir(const std::string& executablePath);
};
