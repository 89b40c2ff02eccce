// What a player hears from the built game: the shipped scripts' runs ask only for sounds their scenes
// have, a recording follows the horn and the music switch, and a window plays through a sound device.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "engine/audio/PersistentAudioSettings.h"
#include "engine/audio/WavFile.h"
#include "engine/core/FileReader.h"
#include "engine/storage/SettingsStore.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/VirtualDisplay.h"

namespace {

struct GameRun {
    // Stays -1 when the pipe cannot be opened or the shell does not end by a normal exit, so a
    // check for 0 fails in both cases.
    int exitCode = -1;
    std::string output;
};

// Runs game_app with `args` (and `env` before it) over the shipped content; stdout and stderr together.
GameRun Game(const std::string& args, const std::string& env = "")
{
    // `env` goes first so that the shell reads it as assignments for this one command. `args` is
    // pasted in as it is, so callers quote their own paths.
    const std::string command =
        env + " '" + GAME_APP_BINARY + "' --content '" GAME_SOURCE_DIR "/content' " + args + " 2>&1";
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    // The output is read to its end before this wait; a game still writing into a full pipe would
    // otherwise never exit.
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The lines of `text` that contain `needle`.
std::vector<std::string> Lines(const std::string& text, const std::string& needle)
{
    std::vector<std::string> out;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        // A last line without a newline still counts. For "a\nb" the second pass runs from 2 to 3,
        // then `at` becomes 4 and the loop ends.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        if (line.find(needle) != std::string::npos) out.push_back(line);
        at = end + 1;
    }
    return out;
}

// The loudness (root mean square, 0..1) of the recording's left channel from `from` to `to` seconds.
float Loudness(const engine::PcmSound& sound, double from, double to)
{
    // Seconds become frame indices: 0.5 to 2 at 44100 Hz is frames 22050 to 88200. The end is cut
    // to the recording's length, and a range left empty gives 0.
    const size_t a = size_t(from * sound.frequency), b = std::min(size_t(to * sound.frequency), sound.Frames());
    double sum = 0;
    // Samples are interleaved, so the step of two picks the left channel only in a stereo
    // recording; with one channel it would run past the end.
    for (size_t i = a; i < b; ++i) sum += double(sound.samples[i * 2]) * sound.samples[i * 2];
    return b > a ? float(std::sqrt(sum / double(b - a))) : 0.0f;
}

// A failed read or decode is reported here and gives back a default sound. ASSERT macros cannot be
// used, because they return without a value.
engine::PcmSound ReadRecording(const std::string& file)
{
    auto bytes = engine::FileReader::ReadBytes(file);
    EXPECT_TRUE(bytes) << bytes.error();
    // A failed read is turned into a failed result, so that value() is not called on missing
    // bytes.
    auto sound = bytes ? engine::WavFile::Decode(bytes.value()) : engine::Result<engine::PcmSound>::Fail("unread");
    EXPECT_TRUE(sound) << sound.error();
    return sound ? sound.value() : engine::PcmSound{};
}

// The folder is walked rather than a fixed list, so a newly shipped script cannot be left out
// unnoticed.
TEST(SoundTest, EveryShippedScriptsRunFindsTheSoundGroupsAndPlaylistsItAsksFor)
{
    // How each script is run; the levelN scripts run level N.
    const std::map<std::string, std::string> runs = {
        {"career.txt", "--seconds 280"},
        {"free-ride.txt", "--level free --seconds 20"},
        {"garage-not-enough-coins.txt", "--seconds 60"},
        {"garage-panels.txt", "--seconds 36"},
        {"press-back.txt", "--seconds 20"},
        {"screenshot-gallery.txt", "--scene MobileScreenshotDemo --seconds 14"},
        {"vehicle-drive.txt", "--scene VehicleTest --seconds 20"},
        {"vehicle-helicopter.txt", "--scene VehicleTest --seconds 30"},
        {"developer.txt", "--scene DeveloperScene --seconds 40"},
        {"ads-console.txt", "--scene AdsTestDemo --seconds 50"},
        {"ads-banner.txt", "--scene SDKBannarTest --seconds 10"},
        {"ads-facade.txt", "--scene SDKDemoScene --seconds 30"},
    };
    int scripts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(GAME_SOURCE_DIR "/content/scripts")) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".txt") continue;
        std::string how;
        std::smatch m;
        // The whole name has to match: level34.txt gives "--level 34 --seconds 60", while other
        // names are looked up in the table.
        if (std::regex_match(name, m, std::regex(R"(level(\d+)\.txt)")))
            how = "--level " + m[1].str() + " --seconds 60";
        else if (auto it = runs.find(name); it != runs.end())
            how = it->second;
        if (how.empty()) {
            ADD_FAILURE() << name << ": say in this test how the script is run";
            continue;
        }
        ++scripts;
        // A new data folder for each script keeps one run's saved progress from changing what the
        // next one meets.
        testing_support::TempDir data;
        const GameRun run = Game("--data-dir '" + data.Path() + "' --script '" + entry.path().string() + "' " + how);
        EXPECT_EQ(run.exitCode, 0) << name;
        for (const char* missing : {"No sound group named", "No playlist named"})
            for (const std::string& line : Lines(run.output, missing)) ADD_FAILURE() << name << ": " << line;
        for (const std::string& line : Lines(run.output, "AudioClip '")) ADD_FAILURE() << name << ": " << line;
    }
    // With no script found the loop would check nothing and the test would pass.
    EXPECT_GE(scripts, 1);
}

TEST(SoundTest, AHornTapIsLoudInTheRecordingAndTheSwitchesQuietenIt)
{
    testing_support::TempDir dir;
    const std::string script = dir.Path() + "/horn.txt";
    std::ofstream(script) << "wait 3\ntap MobileCarControl/Trumpet\nwait 2\n";
    // Level 1 with the horn tapped at 3 s, recorded; `off` are the settings-store keys switched off first.
    auto record = [&](const std::string& name, std::vector<const char*> off) {
        const std::string data = dir.Path() + "/" + name, file = data + ".wav";
        std::filesystem::create_directories(data);
        {
            // The store is closed before the game starts on the same data folder, so the switches
            // are already stored when it launches.
            engine::SettingsStore store;
            EXPECT_TRUE(store.Open(data + "/settings.db"));
            for (const char* key : off) EXPECT_TRUE(store.SetFloat(key, 0.0f));
            store.Close();
        }
        const GameRun run = Game("--data-dir '" + data + "' --level 1 --seconds 5 --script '" + script +
                                 "' --capture-audio '" + file + "'");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_FALSE(Lines(run.output, "Sound recorded into").empty()) << run.output;
        return ReadRecording(file);
    };
    using engine::PersistentAudioSettings;
    const engine::PcmSound all = record("all", {});
    ASSERT_EQ(all.channels, 2);
    // The recording covers the run's five game seconds, give or take 10 ms; the time windows below
    // rely on that.
    EXPECT_NEAR(double(all.Frames()) / all.frequency, 5.0, 0.01);
    // The first window ends before the tap at 3 s and the second starts just after it, so the horn
    // is measured against the same run's background.
    const float before = Loudness(all, 1.0, 2.8), horn = Loudness(all, 3.05, 3.5);
    EXPECT_GT(before, 0.02f);  // the level's music and the idling engine
    EXPECT_GT(horn, 3 * before);

    const engine::PcmSound noMusic = record("no-music", {PersistentAudioSettings::kMusicVolumeKey});
    // The engine still idles, so only a drop of over a fifth is asked for: a background of 0.05
    // has to fall below 0.04, while the horn must still exceed 0.15.
    EXPECT_LT(Loudness(noMusic, 1.0, 2.8), 0.8f * before);
    EXPECT_GT(Loudness(noMusic, 3.05, 3.5), 3 * before);  // sound effects still play

    const engine::PcmSound silent =
        record("silent", {PersistentAudioSettings::kMusicVolumeKey, PersistentAudioSettings::kMixerVolumeKey});
    // The window spans the whole run, so the horn tap has to be silent too.
    EXPECT_LT(Loudness(silent, 0.0, 5.0), 0.002f);
}

TEST(SoundTest, AWindowPlaysThroughAVirtualSoundDeviceWithoutErrors)
{
    testing_support::VirtualDisplay display;
    if (!display.Start()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
    testing_support::TempDir dir;
    const std::string device = dir.Path() + "/device.raw";
    // SDL's disk driver writes the sound to a file instead of a device, so the test needs no sound
    // hardware.
    const GameRun run = Game("--data-dir '" + dir.Path() + "/data' --scene Cover --window --seconds 3",
                             "DISPLAY=" + display.Name() + " SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + device + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(Lines(run.output, "Sound plays through the disk driver").empty()) << run.output;
    EXPECT_TRUE(Lines(run.output, "without sound").empty()) << run.output;
    // Error lines that mention promotion are let through; any other one fails the test.
    for (const std::string& line : Lines(run.output, "[Error]"))
        if (line.find("promotion") == std::string::npos) ADD_FAILURE() << line;

    // The disk driver writes what the device plays: the menu's music, as float samples.
    auto bytes = engine::FileReader::ReadBytes(device);
    ASSERT_TRUE(bytes) << bytes.error();
    const std::vector<uint8_t>& raw = bytes.value();
    EXPECT_GT(raw.size(), size_t(44100 * 2 * 4));  // more than a second of it
    float peak = 0;
    // The bound drops an incomplete sample at the end: with 10 bytes, only offsets 0 and 4 are
    // read. Copying the bytes avoids reading a float through a byte pointer.
    for (size_t i = 0; i + 4 <= raw.size(); i += 4) {
        float v;
        std::memcpy(&v, raw.data() + i, 4);
        peak = std::max(peak, std::fabs(v));
    }
    // The size check alone would also pass for a file of pure silence.
    EXPECT_GT(peak, 0.05f);
}

}  // namespace
