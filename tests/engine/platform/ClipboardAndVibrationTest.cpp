/*
 * Checks that the clipboard text and the vibration count hold within one run and are back to empty
 * and zero after Relaunch, so neither carries over.
 */
#include "engine/platform/Clipboard.h"
#include "engine/platform/Vibration.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

using ClipboardAndVibrationTest = testing_support::EngineTest;

TEST_F(ClipboardAndVibrationTest, ClipboardAndVibrationAreKeptPerRun)
{
    Clipboard::SetText("support@example.com");
    EXPECT_EQ(Clipboard::GetText(), "support@example.com");
    Vibration::Vibrate();
    Vibration::Vibrate();
    EXPECT_EQ(Vibration::Count(), 2);
    Relaunch();
    EXPECT_EQ(Clipboard::GetText(), "");
    EXPECT_EQ(Vibration::Count(), 0);
}

}  // namespace
