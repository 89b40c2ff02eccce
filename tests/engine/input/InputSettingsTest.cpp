/*
 * Checks that a settings document in the content folder defines the axes that Input answers for.
 * The fixture writes the document to a temporary folder and hands that folder to the engine
 * through ContentDir(); the test then feeds keys and mouse moves and reads the axes by name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Boots over a content folder whose input settings document adds the game's own axes.
class InputSettingsTest : public testing_support::EngineTest {
protected:
    // gtest constructs the fixture before calling SetUp(), so both documents are on disk by then.
    InputSettingsTest()
    {
        std::filesystem::create_directories(content_.Path() + "/resources");
        std::filesystem::copy_file(testing_support::TestContentDir() + "/build.json", content_.Path() + "/build.json");
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before anything reads it.
        std::ofstream(content_.Path() + "/resources/InputSettings.json")
            << R"({"asset": "InputSettings", "fields": {"axes": [
            {"name": "Horizontal", "negativeButton": "left", "positiveButton": "right", "gravity": 3, "sensitivity": 3, "snap": true},
            {"name": "LeftVertical", "negativeButton": "s", "positiveButton": "w", "sensitivity": 10, "invert": true},
            {"name": "Mouse X", "type": "MouseMovement", "axis": 0, "sensitivity": 0.5},
            {"name": "Cancel", "positiveButton": "escape"}
        ]}})";
    }
    std::string ContentDir() const override { return content_.Path(); }
    testing_support::TempDir content_;
};

TEST_F(InputSettingsTest, TheContentDocumentDefinesTheNamedAxes)
{
    EXPECT_TRUE(Input::IsAxisDefined("LeftVertical"));
    EXPECT_FALSE(Input::IsAxisDefined("Jump"));  // the document replaces the engine's defaults
    InputSystem* in = InputSystem::Current();
    in->FeedKeyDown(KeyCode::W);
    Step(1, 0.05);
    // 10 per second over 0.05 s gives 0.5, and invert turns it to -0.5.
    EXPECT_NEAR(Input::GetAxis("LeftVertical"), -0.5f, 1e-4f);  // inverted, 10 units per second
    in->FeedMouseMove({100, 0});
    // 100 times the sensitivity of 0.5; the movement is not scaled by frame time.
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 50.0f, 1e-4f);
    in->FeedKeyDown(KeyCode::Escape);
    EXPECT_TRUE(Input::GetButtonDown("Cancel"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
