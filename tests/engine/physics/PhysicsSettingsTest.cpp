/*
 * Checks that physics settings reach the static Physics and LayerMask queries by two routes. The
 * first passes a PhysicsSettings struct, or nothing, straight to InstallPhysics on a bare Engine.
 * The second writes a physics.json into a temporary folder before the fixture starts, then
 * compares the resulting values and log entries with what each table row expects.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsRoom.h"
#include "engine/physics/PhysicsSettings.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// The physics room takes its settings whole, with no file anywhere.
TEST(PhysicsSettingsTest, RoomSetUpFromAPlainStruct)
{
    Log::SetConsole(false);
    PhysicsSettings settings;
    settings.gravity = Vector3(0, -2, 0);
    settings.layerNames[8] = "NpcCar";
    // Row 8 loses bit 8, so layer 8 stops colliding with itself only; the pair 8 and 0 keeps its
    // bit, as the checks below confirm.
    settings.collisionMatrix[8] &= ~(1u << 8);
    settings.queriesHitTriggers = false;
    {
        Engine engine;
        InstallPhysics(engine, settings);
        EXPECT_FLOAT_EQ(Physics::GetGravity().y, -2.0f);
        EXPECT_EQ(LayerMask::NameToLayer("NpcCar"), 8);
        EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
        EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 8));
        EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 0));
        EXPECT_FALSE(Physics::GetQueriesHitTriggers());
    }
    {
        // A second engine in its own scope, after the first is destroyed, must show the defaults:
        // nothing set above may carry over through the static queries.
        Engine engine;
        InstallPhysics(engine);
        EXPECT_FLOAT_EQ(Physics::GetGravity().y, -9.81f);
        EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
        EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8));
        EXPECT_TRUE(Physics::GetQueriesHitTriggers());
    }
    // The checks above are EXPECTs, which do not return early, so a failed one still gets here and
    // later tests keep their console output.
    Log::SetConsole(true);
}

struct ContentCase {
    const char* name;
    const char* document;  // content/physics.json; null: no file
    bool used;             // the document's settings are in force
    bool logged;           // the failure is logged and the defaults are said to stay
};

/// Boots the runtime over a content folder holding only the case's physics.json.
class ContentSettingsTest : public testing_support::EngineTest, public testing::WithParamInterface<ContentCase> {
protected:
    void SetUp() override
    {
        if (const char* doc = GetParam().document) {
            std::FILE* f = std::fopen((content_.Path() + "/physics.json").c_str(), "w");
            ASSERT_TRUE(f);
            std::fputs(doc, f);
            std::fclose(f);
        }
        // Must come after the file is written, since the base set-up starts the runtime that reads
        // it.
        EngineTest::SetUp();
    }
    std::string ContentDir() const override { return content_.Path(); }

private:
    testing_support::TempDir content_;
};

TEST_P(ContentSettingsTest, TheRootReadsTheContentSettingsOrKeepsTheDefaults)
{
    const ContentCase& c = GetParam();
    // The valid document has NpcCar at index 8 of its layers array, hence layer 8; an unknown name
    // gives -1.
    EXPECT_EQ(LayerMask::NameToLayer("NpcCar"), c.used ? 8 : -1);
    EXPECT_FLOAT_EQ(Physics::GetGravity().y, c.used ? -5.0f : -9.81f);
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    // A missing file is no failure: the defaults apply with neither message, unlike a damaged one,
    // which needs both.
    EXPECT_EQ(log.Contains("Physics settings", LogLevel::Error), c.logged);
    EXPECT_EQ(log.Contains("Physics runs on its default settings", LogLevel::Warning), c.logged);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContentSettingsTest,
    testing::Values(ContentCase{"Valid", R"({"layers": ["Default", "", "Ignore Raycast", "", "", "", "", "", "NpcCar"],
                                 "gravity": [0, -5, 0]})",
                                true, false},
                    ContentCase{"Damaged", "{\"layers\": [", false, true},
                    ContentCase{"NotAnObject", "[1, 2]", false, true}, ContentCase{"Missing", nullptr, false, false}),
    [](const testing::TestParamInfo<ContentCase>& info) { return std::string(info.param.name); });

}  // namespace
