// A local promotion service for trying the game's promotion client by hand:
//   promotion_service [--port N] [--work-dir DIR] [--fault NAME]
// prints the base address and the CA file to pass to game_app (--promotion-service, --ca-file),
// then serves until interrupted.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "engine/storage/Json.h"
#include "tools/promotion-service/PromotionService.h"

namespace {

// This type may be written in a signal handler and read by the main loop.
volatile std::sig_atomic_t stop = 0;

// Only sets the flag: locking and joining, which stopping the service needs, are not allowed in a
// signal handler.
void OnSignal(int)
{
    stop = 1;
}

}  // namespace

// Turns the options and the game's settings into a running service and waits for a signal. Exit
// code 2 means a bad command line, 1 a failure to read the settings or start.
int main(int argc, char** argv)
{
    const std::string here = std::string(GAME_SOURCE_DIR) + "/tools/promotion-service";
    promotion_service::PromotionService::Options options;
    options.catalogueFile = here + "/catalogue.json";
    options.assetsDir = here + "/assets";
    options.workDir = "/tmp/promotion-service";
    std::string fault = "none";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves i past the value it returns: with "--port 8443" the loop goes on after 8443. A
        // missing value exits with code 2.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << arg << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--port") {
            const std::string v = value();
            char* end = nullptr;
            const long port = std::strtol(v.c_str(), &end, 10);
            // *end catches trailing text, so "80x" is refused. 0 is refused too; leaving the
            // option out is how to get a free port.
            if (v.empty() || *end || port < 1 || port > 65535) {
                std::cerr << "--port takes 1..65535\n";
                return 2;
            }
            options.port = int(port);
        } else if (arg == "--work-dir") {
            options.workDir = value();
        } else if (arg == "--fault") {
            fault = value();
        } else if (arg == "--help") {
            std::cout << "promotion_service [--port N] [--work-dir DIR] [--fault none|stall|403|expired|bad-digest|"
                         "malformed|truncated|page-fails|not-promoting]\n";
            return 0;
        } else {
            std::cerr << "unknown option " << arg << "\n";
            return 2;
        }
    }
    // Checked after the loop, so when --fault is repeated the last one counts.
    promotion_service::Fault parsed;
    if (!promotion_service::ParseFault(fault, parsed)) {
        std::cerr << "unknown fault " << fault << "\n";
        return 2;
    }
    // The service knows the game by the keys of the game's own settings.
    auto settings =
        engine::Json::ParseFile(std::string(GAME_SOURCE_DIR) + "/content/resources/PromotSystem/ServiceSettings.json");
    if (!settings.ok()) {
        std::cerr << "cannot read the game's promotion settings: " << settings.error() << "\n";
        return 1;
    }
    // A missing key becomes an empty string and does not stop the start.
    options.appKey = settings->Find("appKey") ? settings->Find("appKey")->AsString() : "";
    options.appSecretId = settings->Find("appSecretId") ? settings->Find("appSecretId")->AsString() : "";

    promotion_service::PromotionService service(options);
    // Set before Start, so the first request already meets the fault.
    service.SetFault(parsed);
    if (!service.Start()) {
        std::cerr << service.Error() << "\n";
        return 1;
    }
    // Installed once the service is up; until then an interrupt ends the process in the default
    // way.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // std::endl flushes, so a script reading through a pipe gets the address before the wait
    // begins.
    std::cout << "promotion service at " << service.BaseUrl() << "\nca file " << service.CaFile() << "\nstatistics "
              << service.StatsFile() << std::endl;
    while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // The loop sees the flag within about 100 ms. The destructor stops the service again, which
    // does no harm.
    service.Stop();
    return 0;
}
