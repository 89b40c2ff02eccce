/*
 * Turns the command line into a checked AppOptions value and finds the content folder on disk.
 * Parse makes one pass over the arguments: plain switches are settled first, then each remaining
 * flag takes the next argument as its value, and the first problem ends the pass with a failure
 * text instead of options. The small helpers check numbers, files and folders and report through
 * their return values. FindContentDir works apart from Parse; Run in main calls it when no content
 * folder was given.
 */
#include "app/AppOptions.h"

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// Folders are fixed once, against the folder the game started in: paths stored under them (the
// promotion cache's records) must read the same on every launch.
std::string Absolute(const std::string& path)
{
    // Started in /home/u/game, "../data/./x" becomes "/home/u/data/x". The clean-up works on the
    // text alone, so the folder need not exist yet; if absolute reports an error, the path stays
    // as given.
    std::error_code ec;
    fs::path full = fs::absolute(path, ec);
    return ec ? path : full.lexically_normal().string();
}

using R = engine::Result<AppOptions>;

bool ReadSeconds(const std::string& text, double& out)
{
    if (text.empty()) return false;
    // from_chars takes no leading blanks or '+', so the whole text must be the number.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // "5s" reads as 5 but leaves the end at the "s", so it is refused; "inf" and "nan" read
    // without an error, and isfinite is what stops them.
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

bool HasBuildList(const fs::path& dir)
{
    std::error_code ec;
    // With the error_code form a missing folder answers false instead of throwing, so
    // FindContentDir can probe places that may not exist.
    return fs::is_regular_file(dir / "build.json", ec);
}

// Returns the reason the file cannot be used, or an empty text when there is none; --ca-file goes
// through the same check as --script.
std::string ScriptProblem(const std::string& path)
{
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (ec || !fs::exists(st)) return "no such file";
    if (!fs::is_regular_file(st)) return "not a file";
    if (::access(path.c_str(), R_OK) != 0) return "not readable";
    return {};
}

}  // namespace

// Repeating a flag replaces its earlier value, except --capture, which adds a picture each time.
// --help does not end the pass, so a bad flag after it still fails.
R AppOptions::Parse(const std::vector<std::string>& args)
{
    AppOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            o.help = true;
            continue;
        }
        if (arg == "--realtime") {
            o.realtime = true;
            continue;
        }
        if (arg == "--window") {
            o.window = true;
            continue;
        }
        if (arg == "--no-sound") {
            o.noSound = true;
            continue;
        }
        // Each flag listed here needs its own branch below: the final else takes whatever is left
        // as --script, so a flag added only here would have its value stored as the script file.
        const bool takesValue = arg == "--seconds" || arg == "--data-dir" || arg == "--content" || arg == "--scene" ||
                                arg == "--script" || arg == "--capture" || arg == "--capture-every" ||
                                arg == "--capture-dir" || arg == "--promotion-service" || arg == "--ca-file" ||
                                arg == "--level" || arg == "--capture-audio";
        if (!takesValue) return R::Fail("unknown option '" + arg + "'");
        if (i + 1 >= args.size()) return R::Fail(arg + " needs a value");
        const std::string& v = args[++i];
        if (arg == "--seconds") {
            double s = 0;
            if (!ReadSeconds(v, s)) return R::Fail("--seconds '" + v + "' is not a finite number");
            // The limit itself, 31536000, is accepted and 0 is not; the integer cast keeps the
            // message from printing the limit with six decimals.
            if (s <= 0 || s > kMaxSeconds)
                return R::Fail("--seconds " + v + " is out of range (above 0, at most " +
                               std::to_string(std::int64_t(kMaxSeconds)) + ")");
            o.seconds = s;
            o.secondsGiven = true;
        } else if (arg == "--capture") {
            // The first colon splits the value, so the file name may hold more of them:
            // "2.5:a:b.png" gives 2.5 and "a:b.png". "3:" has no file and ":a.png" no time, and
            // both are refused. Unlike --seconds, 0 is a valid time.
            const size_t colon = v.find(':');
            double t = 0;
            if (colon == std::string::npos || colon + 1 >= v.size() || !ReadSeconds(v.substr(0, colon), t) || t < 0 ||
                t > kMaxSeconds)
                return R::Fail("--capture '" + v + "' is not T:FILE with T seconds of the run");
            o.captures.push_back({t, v.substr(colon + 1)});
        } else if (arg == "--capture-every") {
            double s = 0;
            // 0 is refused because captureEvery uses it to mean no pictures.
            if (!ReadSeconds(v, s) || s <= 0 || s > kMaxSeconds)
                return R::Fail("--capture-every '" + v + "' is not a number of seconds above 0");
            o.captureEvery = s;
        } else if (v.empty()) {
            // The number branches above refuse empty text themselves. The --scene test below
            // relies on this check, since an empty value has no non-digit and would pass as an
            // index.
            return R::Fail(arg + " needs a value that is not empty");
        } else if (arg == "--data-dir") {
            o.dataDir = Absolute(v);
        } else if (arg == "--content") {
            o.contentDir = Absolute(v);
        } else if (arg == "--capture-dir") {
            o.captureDir = v;
        } else if (arg == "--capture-audio") {
            o.captureAudio = v;
        } else if (arg == "--level") {
            o.level = v;  // checked against the game data once it is loaded
        } else if (arg == "--promotion-service") {
            o.promotionService = v;
        } else if (arg == "--ca-file") {
            if (std::string problem = ScriptProblem(v); !problem.empty())
                return R::Fail("--ca-file '" + v + "': " + problem);
            o.caFile = v;
        } else if (arg == "--scene") {
            // Clearing both keeps at most one of them set, so the last --scene wins: Run looks at
            // the index first, and one left from "--scene 2" would hide a later name.
            o.sceneName.clear();
            o.sceneIndex.reset();
            // Digits alone make an index, so "007" is scene 7, while "-1" is taken as a name.
            if (v.find_first_not_of("0123456789") == std::string::npos) {
                int index = 0;
                auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), index);
                // Only digits get here, so this catches numbers too large for an int, such as
                // 99999999999.
                if (ec != std::errc() || end != v.data() + v.size())
                    return R::Fail("--scene " + v + " is out of range for a build index");
                o.sceneIndex = index;
            } else {
                o.sceneName = v;
            }
        } else {
            if (std::string problem = ScriptProblem(v); !problem.empty())
                return R::Fail("--script '" + v + "': " + problem);
            o.script = v;
        }
    }
    return R::Ok(std::move(o));
}

const char* AppOptions::Usage()
{
    // The defaults and ranges in this text are written by hand; a changed default in AppOptions
    // has to be changed here too.
    return "usage: game_app [--seconds N] [--realtime] [--data-dir DIR] [--content DIR] [--scene NAME|INDEX]\n"
           "                [--script FILE] [--capture T:FILE]... [--capture-every S] [--capture-dir DIR]\n"
           "                [--capture-audio FILE] [--window] [--no-sound] [--promotion-service URL [--ca-file F]]\n"
           "                [--help]\n"
           "  --seconds N     run N seconds of unscaled virtual time (default 30; above 0, finite)\n"
           "  --realtime      run at real speed instead of as fast as possible\n"
           "  --data-dir DIR  where the settings store and files live (default ~/.local/share/driving-game)\n"
           "  --content DIR   the content folder (default: the one the executable was built or installed with)\n"
           "  --scene S       start from scene S of the build list (default: scene 0)\n"
           "  --script FILE   drive the session with an input script (taps, drags, keys, axes, waits)\n"
           "  --capture T:FILE        write a PNG picture of the screen at T seconds of the run (repeatable)\n"
           "  --capture-every S       write a picture every S seconds, into --capture-dir (default captures)\n"
           "  --capture-audio FILE    record what is heard as a WAV file (headless runs are otherwise silent)\n"
           "  --window        play in a 1280x720 window in real time until it is closed (or --seconds pass)\n"
           "  --no-sound      play the window without sound (no sound device is opened)\n"
           "  --level N|free  start level N (1..40) or free ride in the scene ingame; prints the outcome at the end\n"
           "  --promotion-service URL  use the promotion service at URL (e.g. the local promotion_service)\n"
           "  --ca-file F     trust the certificates in F for it\n"
           "  --help          print this text";
}

std::string AppOptions::FindContentDir(const std::string& executablePath)
{
    std::error_code ec;
    // Run passes "/proc/self/exe", a link; resolving it gives the executable's real place, from
    // which the folders below are counted.
    fs::path exe = fs::weakly_canonical(executablePath, ec);
    if (ec) exe = executablePath;
    std::vector<fs::path> candidates;
    fs::path dir = exe.parent_path();
    // For /src/build/app/game_app this adds content under /src/build/app, /src/build and /src, in
    // that order. A relative path runs out of parents sooner, which the empty test catches.
    for (int up = 0; up < 3 && !dir.empty(); ++up, dir = dir.parent_path()) candidates.push_back(dir / "content");
    // An executable at /usr/bin/game_app leads to /usr/share/driving-game/content.
    candidates.push_back(exe.parent_path().parent_path() / "share" / "driving-game" / "content");
#ifdef GAME_SOURCE_DIR
    candidates.push_back(fs::path(GAME_SOURCE_DIR) / "content");
#endif
    // The order of the list is the preference, as the first match is returned.
    for (const fs::path& c : candidates)
        if (HasBuildList(c)) return c.string();
    return "content";
}
