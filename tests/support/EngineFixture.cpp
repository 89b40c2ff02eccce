/*
 * Gives each test a full engine runtime over its own temporary data folder, and can restart that
 * runtime while keeping the folder.
 */
#include "tests/support/EngineFixture.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>

#include "engine/scene/SceneManager.h"
#include "game/RegisterTypes.h"

namespace testing_support {

namespace {
std::atomic<int> gCounter{0};
}

TempDir::TempDir()
{
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        // The process id separates parallel test processes and the counter separates folders
        // within one; a name already taken moves on to the next number.
        auto p = base / ("game-test-" + std::to_string(getpid()) + "-" + std::to_string(gCounter++));
        std::error_code ec;
        if (std::filesystem::create_directory(p, ec)) {
            path_ = p.string();
            return;
        }
    }
}

TempDir::~TempDir()
{
    // The error code form keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string TestContentDir()
{
    return std::string(GAME_SOURCE_DIR) + "/tests/content";
}

void EngineTest::SetUp()
{
    data_ = std::make_unique<TempDir>();
    Boot();
}

void EngineTest::TearDown()
{
    runtime_.reset();
}

void EngineTest::Boot()
{
    engine::RuntimeOptions options;
    options.contentDirectory = ContentDir();
    options.dataDirectory = data_->Path() + "/data";
    runtime_ = std::make_unique<engine::Runtime>(options);
    // Types are registered before the content that may name them is loaded.
    game::RegisterTypes(runtime_->GetEngine().Types());
    (void)runtime_->LoadContent();
}

void EngineTest::Relaunch()
{
    // The old runtime must be gone before a new one opens the same folder.
    runtime_.reset();
    Boot();
}

void EngineTest::Step(int frames, double dt)
{
    for (int i = 0; i < frames; ++i) runtime_->GetEngine().Step(dt);
}

}  // namespace testing_support
