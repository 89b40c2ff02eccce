#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Runtime.h"
#include "engine/core/Engine.h"
#include "tests/support/LogCapture.h"

namespace testing_support {

/// A unique empty folder under the system's temp folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

/// The folder of the test content (build.json, scenes/, resources/) under tests/content.
std::string TestContentDir();

/// Boots a whole runtime headless on the virtual clock with a fresh data folder and captured log.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Options for the runtime; override to change the content folder.
    virtual std::string ContentDir() const { return TestContentDir(); }

    engine::Engine& Eng() { return runtime_->GetEngine(); }
    engine::Runtime& Rt() { return *runtime_; }
    /// Runs `frames` frames of `dt` seconds each.
    void Step(int frames = 1, double dt = 1.0 / 60.0);
    /// Tears the runtime down and boots a new one over the same data folder (a "relaunch").
    void Relaunch();
    const std::string& DataDir() const { return data_->Path(); }

    LogCapture log;

private:
    void Boot();
    std::unique_ptr<TempDir> data_;
    std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace testing_support
