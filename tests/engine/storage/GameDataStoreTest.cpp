/*
 * Checks a store that loads keyed records from one JSON file and answers questions by schema, key
 * and field. A test writes text into its own folder, loads it by path, then compares the answers,
 * the status and the captured log. The store remembers the outcome of a load, good or bad, so
 * reading a file again takes a reset first. One case covers the process-wide current pointer,
 * which must not outlive the store it names.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/storage/GameDataStore.h"
#include "tests/support/LogCapture.h"

using engine::GameDataStore;
using engine::LogLevel;
using Strings = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

// Keys are deliberately not in sorted order, and one schema is only ever named by a record.
constexpr const char* kFixture = R"({
  "_gdeSchemas": {
    "Level": {"time": "float", "cars": "List<Car>", "tint": "Color", "locked": "bool", "first": "Car"},
    "Car": {"speed": "int", "name": "string", "offset": "Vector3"},
    "Unused": {"x": "List<int>"}
  },
  "level10": {"_gdeSchema": "Level", "time": 30.5, "cars": ["carB", "carA"], "locked": true,
              "tint": {"r": 1, "g": 0.5, "b": 0, "a": 1}, "first": "carB"},
  "carB": {"_gdeSchema": "Car", "speed": 7, "name": "Blue", "offset": {"x": 0, "y": 1.5, "z": -2}},
  "level2": {"_gdeSchema": "Level", "time": 12},
  "orphan": {"speed": 3},
  "carA": {"_gdeSchema": "Car", "speed": 4, "name": "Red"},
  "bonus1": {"_gdeSchema": "Bonus", "amount": 5, "label": "x"},
  "level1": {"_gdeSchema": "Level"},
  "bonus2": {"_gdeSchema": "Bonus", "extra": true, "amount": 1}
})";

class GameDataStoreTest : public testing::Test {
protected:
    GameDataStoreTest()
    {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // The process id separates test processes that run at the same time, and the test name
        // separates tests within one process.
        dir_ = fs::temp_directory_path() / ("engine-gamedata-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~GameDataStoreTest() override
    {
        // The error code form does not throw when the removal fails; an exception leaving this
        // destructor would end the test process.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Replaces an existing file. The stream is a temporary, so it is flushed and closed at the end
    // of its statement, before a caller can load the path.
    std::string Write(const std::string& name, const std::string& text)
    {
        const std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        return path;
    }

    // Declared ahead of the store, so it is built first and destroyed last and covers the store's
    // whole life.
    testing_support::LogCapture log_;
    fs::path dir_;
    GameDataStore store_;
};

TEST_F(GameDataStoreTest, AnswersSchemasKeysAndFieldsInFileOrder)
{
    ASSERT_TRUE(store_.Load(Write("data.json", kFixture)).ok());
    EXPECT_TRUE(store_.IsLoaded());

    // Bonus is not declared under _gdeSchemas; the records that name it make it known, after the
    // declared ones.
    EXPECT_EQ(store_.Schemas(), (Strings{"Level", "Car", "Unused", "Bonus"}));
    EXPECT_EQ(store_.KeysOfSchema("Level"), (Strings{"level10", "level2", "level1"}));
    EXPECT_EQ(store_.KeysOfSchema("Car"), (Strings{"carB", "carA"}));
    EXPECT_EQ(store_.KeysOfSchema("Unused"), Strings{});
    EXPECT_EQ(store_.KeysOfSchema("Nope"), Strings{});

    EXPECT_EQ(store_.FieldsOfSchema("Level"), (Strings{"time", "cars", "tint", "locked", "first"}));
    // Without a declaration the fields are gathered from the records: bonus1 gives amount and
    // label, bonus2 adds extra, and its repeated amount adds nothing.
    EXPECT_EQ(store_.FieldsOfSchema("Bonus"), (Strings{"amount", "label", "extra"}));
    struct TypeRow {
        const char* schema;
        const char* field;
        const char* type;
    };
    for (const TypeRow& r : {TypeRow{"Level", "cars", "List<Car>"}, TypeRow{"Level", "first", "Car"},
                             TypeRow{"Unused", "x", "List<int>"}, TypeRow{"Car", "offset", "Vector3"},
                             TypeRow{"Car", "missing", ""}, TypeRow{"Bonus", "amount", ""}, TypeRow{"Nope", "x", ""}})
        EXPECT_EQ(store_.FieldType(r.schema, r.field), r.type) << r.schema << "." << r.field;

    EXPECT_EQ(store_.SchemaOf("carA"), "Car");
    // An entry without _gdeSchema does not count as a record, so its key is treated as absent.
    EXPECT_EQ(store_.SchemaOf("orphan"), "");
    EXPECT_FALSE(store_.HasKey("orphan"));
    EXPECT_FALSE(store_.HasKey("_gdeSchemas"));
    ASSERT_NE(store_.Record("level10"), nullptr);
    EXPECT_EQ(store_.Record("level10")->Get("_gdeSchema").AsString(), "Level");
    EXPECT_EQ(store_.Record("nope"), nullptr);

    auto field = [&](const char* key, const char* name) { return store_.FieldValue(key, name); };
    ASSERT_NE(field("level10", "time"), nullptr);
    EXPECT_FLOAT_EQ(field("level10", "time")->AsFloat(), 30.5f);
    EXPECT_FLOAT_EQ(field("level2", "time")->AsFloat(), 12.0f);  // an integer literal in a float field
    EXPECT_TRUE(field("level10", "locked")->AsBool());
    EXPECT_FLOAT_EQ(field("level10", "tint")->Get("g").AsFloat(), 0.5f);
    EXPECT_FLOAT_EQ(field("carB", "offset")->Get("z").AsFloat(), -2.0f);
    EXPECT_EQ(field("level10", "cars")->Size(), 2u);
    EXPECT_EQ((*field("level10", "cars"))[1].AsString(), "carA");
    EXPECT_EQ(store_.SchemaOf(field("level10", "first")->AsString()), "Car");
    // level1 exists and its schema declares time, but the record holds no value for it, so callers
    // must check for null even on known keys.
    EXPECT_EQ(field("level1", "time"), nullptr);
    EXPECT_EQ(field("nope", "time"), nullptr);

    EXPECT_TRUE(log_.Contains("'orphan'", LogLevel::Warning));
    // The undeclared Bonus schema and the failed lookups above add no warnings.
    EXPECT_EQ(log_.Count(LogLevel::Warning), 1);
}

TEST_F(GameDataStoreTest, LoadsOnceAndDoesNotRetryAFailure)
{
    const std::string path = (dir_ / "later.json").string();
    const auto first = store_.Load(path);
    EXPECT_FALSE(first.ok());
    EXPECT_NE(first.error.find(path), std::string::npos) << first.error;
    EXPECT_TRUE(store_.LoadFailed());
    EXPECT_TRUE(log_.Contains(path, LogLevel::Error));

    Write("later.json", kFixture);  // appearing afterwards does not help
    const auto second = store_.Load(path);
    EXPECT_FALSE(second.ok());
    EXPECT_EQ(second.error, first.error);
    EXPECT_FALSE(store_.IsLoaded());
    EXPECT_TRUE(store_.Schemas().empty());

    store_.Reset();
    ASSERT_TRUE(store_.Load(path).ok());
    Write("later.json", R"({"other": {"_gdeSchema": "Other"}})");  // a success is not reread either
    EXPECT_TRUE(store_.Load(path).ok());
    EXPECT_TRUE(store_.HasKey("carA"));
    EXPECT_FALSE(store_.HasKey("other"));
}

TEST_F(GameDataStoreTest, MalformedFileFailsWithTheMessageAndStaysEmpty)
{
    struct Case {
        const char* text;
        const char* inError;
    };
    // In the first text the trailing comma is character 34 and the brace after it, where a name
    // was due, is character 35. The third text is valid JSON, but its top level is an array.
    const Case cases[] = {
        {R"({"level1": {"_gdeSchema": "Level",})", "line 1, column 35"},
        {R"({"a": 1} trailing)", "parse error"},
        {R"([{"_gdeSchema": "Level"}])", "not an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Without this the store would answer the later cases with the first failure.
        store_.Reset();
        const std::string path = Write("bad.json", c.text);
        const auto status = store_.Load(path);
        EXPECT_FALSE(status.ok());
        EXPECT_NE(status.error.find(c.inError), std::string::npos) << status.error;
        EXPECT_NE(status.error.find(path), std::string::npos) << status.error;
        EXPECT_TRUE(store_.Schemas().empty());
        EXPECT_FALSE(store_.HasKey("level1"));
    }
}

// The store dies while still installed, so its destruction has to clear the pointer; otherwise the
// last check would see a dangling address.
TEST_F(GameDataStoreTest, CurrentStoreIsClearedWhenItGoesAway)
{
    {
        GameDataStore installed;
        GameDataStore::SetCurrent(&installed);
        EXPECT_EQ(GameDataStore::Current(), &installed);
    }
    EXPECT_EQ(GameDataStore::Current(), nullptr);
}

}  // namespace
