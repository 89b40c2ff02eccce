/*
 * Fixes two persistent identifiers in the constructor and afterwards answers for time, vibration
 * and screen orientation from its members. LoadIdentity parses the saved lines, fills the gaps
 * with random values and writes the file back only when something was missing. The orientation
 * depends on three stored inputs: the one requested, the permissions and the way the device is
 * held. Each setter stores its own input and goes through FollowDevice or straight to
 * ShowOrientation, the one place that changes screen_ and the resolution.
 */
#include "engine/platform/LocalDevice.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <random>
#include <sstream>

#include "engine/core/FileReader.h"
#include "engine/core/Log.h"
#include "engine/platform/SystemDeviceClock.h"

namespace engine {

namespace {

constexpr const char* kIdentityFile = "device-identity.txt";

// Each draw of 32 bits yields up to eight digits, four bits at a time from the low end. The size
// check in the inner loop stops within a draw when `digits` is not a multiple of eight; 32 digits
// take exactly four draws.
std::string RandomHex(std::size_t digits)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::random_device source;
    std::string out;
    out.reserve(digits);
    while (out.size() < digits) {
        std::uint32_t bits = source();
        for (int i = 0; i < 8 && out.size() < digits; ++i, bits >>= 4) out += kDigits[bits & 0xf];
    }
    return out;
}

// A version-4 identifier in the usual 8-4-4-4-12 form.
std::string RandomUuid()
{
    std::string hex = RandomHex(32);
    // Index 12 opens the third group and holds the version digit. Index 16 opens the fourth, whose
    // two top bits must be 10, which leaves 8, 9, a or b.
    hex[12] = '4';
    // The character's code modulo 4 picks one of them: '0' (48) gives 8, 'a' (97) gives 9.
    hex[16] = "89ab"[hex[16] % 4];
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
           hex.substr(20, 12);
}

// Accepts lowercase only, as RandomHex writes it, so an identifier edited to uppercase counts as
// damaged and is replaced.
bool IsHex(const std::string& text, std::size_t length)
{
    if (text.size() != length) return false;
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c))) return false;
    return true;
}

// Checks the shape alone. Both letter cases pass, and the version and variant digits are not
// looked at, so identifiers not made by RandomUuid are kept too.
bool IsUuid(const std::string& text)
{
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // One comparison rejects both a missing dash and a stray one.
        if (dash != (text[i] == '-')) return false;
        if (!dash && !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

std::string TempPathOf(const std::string& path)
{
    return path + ".tmp";
}

// Temporary file, flush, rename: a crash while saving leaves the old identity or the new one.
bool SaveAtomically(const std::string& path, const std::string& text)
{
    // Exclusive: a file or link already at the temporary name is never written through.
    const std::string temp = TempPathOf(path);
    // O_EXCL fails if the name exists, which is why LoadIdentity unlinks a leftover before it gets
    // this far.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // A short write counts as a failure. fsync comes before the rename, so the real name does not
    // come to point at data that is still unwritten.
    bool ok = ::write(fd, text.data(), text.size()) == ssize_t(text.size()) && ::fsync(fd) == 0;
    // close stands on the left of && so that the descriptor is released even after a failed write.
    ok = (::close(fd) == 0) && ok;
    // Both names are in the same directory, so the rename replaces the old file in one step.
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

bool IsPortrait(ScreenOrientation o)
{
    return o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
}
bool IsLandscape(ScreenOrientation o)
{
    return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;
}

}  // namespace

LocalDevice::LocalDevice(std::string dataDirectory) : clock_(std::make_shared<SystemDeviceClock>())
{
    LoadIdentity(dataDirectory);
}

void LocalDevice::LoadIdentity(const std::string& dataDirectory)
{
    // An empty directory would otherwise give the path "/device-identity.txt", at the root of the
    // file system.
    if (dataDirectory.empty()) {
        uniqueId_ = RandomHex(32);
        advertiserId_ = RandomUuid();
        Log::Warning("No data directory: the device identifiers are kept for this run only.");
        return;
    }
    const std::string path = dataDirectory + "/" + kIdentityFile;
    // Left by a run that died while saving; nothing else writes that name.
    ::unlink(TempPathOf(path).c_str());
    bool existed = false;
    {
        struct stat st {};
        // Asked apart from the read, so that a missing file, normal at the first launch, stays
        // silent while an unreadable one is reported.
        existed = ::stat(path.c_str(), &st) == 0;
        auto text = FileReader::ReadText(path, 64 * 1024);
        if (!text.ok() && existed) Log::Warning("The device identity file cannot be read: " + text.error());
        // An unreadable file is parsed as empty text, which leaves both identifiers to be made
        // anew below.
        std::istringstream in(text.ok() ? text.value() : std::string());
        std::string line;
        while (std::getline(in, line)) {
            // Lines without '=' and unknown keys are skipped, and the last valid value of a
            // repeated key wins. Nothing is trimmed: a trailing space or carriage return makes the
            // value fail its check.
            const std::size_t eq = line.find('=');
            if (eq == std::string::npos) continue;
            const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
            if (key == "deviceId" && IsHex(value, 32))
                uniqueId_ = value;
            else if (key == "advertiserId" && IsUuid(value))
                advertiserId_ = value;
        }
    }
    if (!uniqueId_.empty() && !advertiserId_.empty()) return;

    // Keep whichever identifier is still sound, so a damaged line does not change the other.
    if (existed)
        Log::Warning("The device identity file " + path + " is damaged; the missing identifiers are made anew.");
    if (uniqueId_.empty()) uniqueId_ = RandomHex(32);
    if (advertiserId_.empty()) advertiserId_ = RandomUuid();
    std::ostringstream text;
    text << "deviceId=" << uniqueId_ << "\nadvertiserId=" << advertiserId_ << "\n";
    if (!SaveAtomically(path, text.str()))
        Log::Error("Cannot save the device identity to " + path + "; the identifiers will change at the next launch.");
}

std::chrono::system_clock::time_point LocalDevice::Now() const
{
    return clock_->Now();
}
// The offset is asked for at the clock's own present instant, since a zone's offset can change
// during the year.
int LocalDevice::UtcOffsetSeconds() const
{
    return clock_->UtcOffsetSeconds(clock_->Now());
}

// clock_ is never left null, which lets Now and UtcOffsetSeconds use it unchecked.
void LocalDevice::SetClock(std::shared_ptr<DeviceClock> clock)
{
    clock_ = clock ? std::move(clock) : std::make_shared<SystemDeviceClock>();
}

void LocalDevice::Vibrate()
{
    ++vibrations_;
    Log::Info("Device: vibrate");
}

// A fixed orientation is shown whatever the permissions say, and holds until the next request.
// AutoRotation is stored in requested_ only; screen_ receives the concrete orientation that
// results.
void LocalDevice::SetScreenOrientation(ScreenOrientation orientation)
{
    if (orientation == ScreenOrientation::Unknown) {
        Log::Warning("Device: the screen orientation cannot be set to Unknown; ignored.");
        return;
    }
    requested_ = orientation;
    if (orientation == ScreenOrientation::AutoRotation)
        FollowDevice();
    else
        ShowOrientation(orientation);
}

// Takes effect at once if the device is already held in a newly permitted orientation. Withdrawing
// the permission of the one on screen turns nothing by itself.
void LocalDevice::SetAutorotation(const AutorotationPermissions& permissions)
{
    permissions_ = permissions;
    FollowDevice();
}

// Stored even while the orientation is fixed, so a later switch to AutoRotation turns to the way
// the device is held by then.
void LocalDevice::SetHeldOrientation(DeviceOrientation orientation)
{
    held_ = orientation;
    FollowDevice();
}

void LocalDevice::FollowDevice()
{
    if (requested_ != ScreenOrientation::AutoRotation) return;
    switch (held_) {
        case DeviceOrientation::Portrait:
            if (permissions_.portrait) ShowOrientation(ScreenOrientation::Portrait);
            break;
        case DeviceOrientation::PortraitUpsideDown:
            if (permissions_.portraitUpsideDown) ShowOrientation(ScreenOrientation::PortraitUpsideDown);
            break;
        case DeviceOrientation::LandscapeLeft:
            if (permissions_.landscapeLeft) ShowOrientation(ScreenOrientation::LandscapeLeft);
            break;
        case DeviceOrientation::LandscapeRight:
            if (permissions_.landscapeRight) ShowOrientation(ScreenOrientation::LandscapeRight);
            break;
        default:
            break;  // lying flat or unknown: the screen keeps its orientation
    }
}

// Swaps the sides only when their shape disagrees: 1920x1080 becomes 1080x1920 for Portrait, while
// a turn from LandscapeLeft to LandscapeRight, or a square size, keeps the resolution.
void LocalDevice::ShowOrientation(ScreenOrientation orientation)
{
    screen_ = orientation;
    const int w = Screen::Width(), h = Screen::Height();
    if ((IsPortrait(orientation) && w > h) || (IsLandscape(orientation) && h > w))
        Screen::SetResolution(h, w, Screen::FullScreen());
}

}  // namespace engine
