/*
 * Starts a private Xvfb server on a free display number and stops it again on destruction.
 */
#include "tests/support/VirtualDisplay.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

extern char** environ;

namespace testing_support {

bool VirtualDisplay::Start()
{
    std::string xvfb;
    for (const char* p : {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"})
        if (std::filesystem::exists(p)) xvfb = p;
    if (xvfb.empty()) return false;
    // Starting at 90 to 139 by process id (1234 gives 124) makes parallel runs less likely to pick
    // the same number.
    for (int n = 90 + int(getpid() % 50); n < 200; ++n) {
        std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        if (std::filesystem::exists(socket) || std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
            continue;
        display_ = ":" + std::to_string(n);
        const char* argv[] = {xvfb.c_str(),  display_.c_str(), "-screen", "0",
                              "1280x720x24", "-nolisten",      "tcp",     nullptr};
        if (posix_spawn(&pid_, xvfb.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return false;
        // Waits up to 100 * 50 ms = 5 s for the server's socket, which shows that it accepts
        // clients.
        for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return std::filesystem::exists(socket);
    }
    return false;
}

VirtualDisplay::~VirtualDisplay()
{
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        // Collects the ended child so that no zombie process remains.
        waitpid(pid_, nullptr, 0);
    }
}

}  // namespace testing_support
