/*
 * Checks that C++ structs turn into JSON text and back with the help of a type registry. A struct
 * lists its own fields in a static function, the fixture registers it together with its base, and
 * the conversion writes base fields before derived ones. The registry is reached through a
 * process-wide current pointer, so the fixture installs its own before a test body runs. Reading
 * fills in what the text holds, keeps the rest of the record, and changes nothing if it fails.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/storage/JsonRecords.h"
#include "tests/support/LogCapture.h"

using engine::JsonRecords;
using engine::TypeBuilder;

namespace {

// The gap between the values shows that JSON carries the enumerator's number: Video is written as
// 4, not as its position 1 or its name.
enum class Kind { Icon = 0, Video = 4 };

struct Resource {
    std::string resource_id;
    Kind resource_type = Kind::Icon;
    std::string name;
    static void Reflect(TypeBuilder<Resource>& t)
    {
        t.Field("resource_id", &Resource::resource_id)
            .Field("resource_type", &Resource::resource_type)
            .Field("name", &Resource::name);
    }
    bool operator==(const Resource&) const = default;
};

struct GameInfo {
    virtual ~GameInfo() = default;
    std::string name;
    std::string game_id;
    bool interstitial = false;
    double rating_value = 0;
    static void Reflect(TypeBuilder<GameInfo>& t)
    {
        t.Field("name", &GameInfo::name)
            .Field("game_id", &GameInfo::game_id)
            .Field("interstitial", &GameInfo::interstitial)
            .Field("rating_value", &GameInfo::rating_value);
    }
};

struct Game : GameInfo {
    std::vector<Resource> resources;
    // Lists just the field added here; the inherited four come from naming GameInfo as the base at
    // registration.
    static void Reflect(TypeBuilder<Game>& t) { t.Field("resources", &Game::resources); }
    // Written out because GameInfo has no equality of its own, so a defaulted operator would be
    // deleted. A field added to either struct must be added here too, or the round-trip test will
    // not notice its loss.
    bool operator==(const Game& o) const
    {
        return name == o.name && game_id == o.game_id && interstitial == o.interstitial &&
               rating_value == o.rating_value && resources == o.resources;
    }
};

struct Message {
    virtual ~Message() = default;
    // A default that is not empty lets a test tell an absent code from one read as empty text.
    std::string code = "unset";
    std::string msg;
    static void Reflect(TypeBuilder<Message>& t) { t.Field("code", &Message::code).Field("msg", &Message::msg); }
};

struct GamesReply : Message {
    std::vector<Game> games;
    // 0.1 has no exact binary form; widened to double it would print as 0.10000000149011612, so
    // this value shows whether floats are written in their own precision.
    float scale = 0.1f;
    static void Reflect(TypeBuilder<GamesReply>& t)
    {
        t.Field("games", &GamesReply::games).Field("scale", &GamesReply::scale);
    }
};

struct GameKey {
    std::string bundle;
    std::string platform;
    static void Reflect(TypeBuilder<GameKey>& t)
    {
        t.Field("bundle", &GameKey::bundle).Field("platform", &GameKey::platform);
    }
};
struct ResourceTypes : GameKey {
    std::vector<std::string> resource_type;
    static void Reflect(TypeBuilder<ResourceTypes>& t) { t.Field("resource_type", &ResourceTypes::resource_type); }
};
struct ResourceTypesAndPage : ResourceTypes {
    std::string page;
    static void Reflect(TypeBuilder<ResourceTypesAndPage>& t) { t.Field("page", &ResourceTypesAndPage::page); }
};

class JsonRecordsTest : public testing::Test {
protected:
    JsonRecordsTest() : previous_(engine::TypeRegistry::Current())
    {
        engine::TypeRegistry::SetCurrent(&registry_);
        registry_.Register<Resource>("Resource");
        registry_.Register<GameInfo>("GameInfo");
        registry_.Register<Game, GameInfo>("Game");
        registry_.Register<Message>("Message");
        registry_.Register<GamesReply, Message>("GamesReply");
        registry_.Register<GameKey>("GameKey");
        registry_.Register<ResourceTypes, GameKey>("ResourceTypes");
        registry_.Register<ResourceTypesAndPage, ResourceTypes>("ResourceTypesAndPage");
    }
    // Runs before registry_ is destroyed, so the current pointer is moved off it while it still
    // exists.
    ~JsonRecordsTest() override { engine::TypeRegistry::SetCurrent(previous_); }

    engine::TypeRegistry registry_;
    engine::TypeRegistry* previous_;
    testing_support::LogCapture log_;
};

TEST_F(JsonRecordsTest, WritesCompactlyWithBaseFieldsFirst)
{
    ResourceTypesAndPage body;
    body.bundle = "com.game.driving";
    body.platform = "0";
    body.resource_type = {"0", "4"};
    body.page = "1";
    // Three levels in order: bundle and platform from GameKey, resource_type from ResourceTypes,
    // then page.
    EXPECT_EQ(JsonRecords::ToJson(body),
              R"({"bundle":"com.game.driving","platform":"0","resource_type":["0","4"],"page":"1"})");
}

TEST_F(JsonRecordsTest, NestedRecordsRoundTrip)
{
    GamesReply reply;
    reply.code = "0000";
    reply.msg = "ok \"quoted\"";
    Game game;
    game.name = "Drift & Park";
    game.game_id = "g7";
    game.interstitial = true;
    game.rating_value = 4.5;
    game.resources = {{"123", Kind::Video, "clip.mp4"}, {"9", Kind::Icon, "icon.png"}};
    // The second game is all defaults, so empty texts, false, zero and an empty array must survive
    // the trip too.
    reply.games = {game, Game{}};

    const std::string text = JsonRecords::ToJson(reply);
    EXPECT_EQ(text.substr(0, text.find("\"games\"")), R"({"code":"0000","msg":"ok \"quoted\"",)");
    EXPECT_NE(text.find(R"({"name":"Drift & Park","game_id":"g7","interstitial":true,"rating_value":4.5,"resources":[)"
                        R"({"resource_id":"123","resource_type":4,"name":"clip.mp4"})"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("scale":0.1})"), std::string::npos) << text;

    GamesReply back;
    ASSERT_TRUE(JsonRecords::FromJson(text, back));
    EXPECT_EQ(back.code, "0000");
    EXPECT_EQ(back.msg, reply.msg);
    ASSERT_EQ(back.games.size(), 2u);
    EXPECT_EQ(back.games[0], game);
    EXPECT_EQ(back.games[1], Game{});
    EXPECT_FLOAT_EQ(back.scale, 0.1f);
}

TEST_F(JsonRecordsTest, ReadingIsLenient)
{
    GamesReply reply;
    reply.msg = "kept";
    ASSERT_TRUE(JsonRecords::FromJson(R"({"code":"0000","extra":{"deep":[1,2]},"msg":null,
        "games":[{"name":"A","unknown":true,"resources":[{"resource_id":7,"size":"1MB"}]}, null]})",
                                      reply));
    EXPECT_EQ(reply.code, "0000");
    EXPECT_EQ(reply.msg, "kept");  // null keeps what was there
    ASSERT_EQ(reply.games.size(), 2u);
    EXPECT_EQ(reply.games[0].name, "A");
    ASSERT_EQ(reply.games[0].resources.size(), 1u);
    EXPECT_EQ(reply.games[0].resources[0].resource_id, "7");  // a number where a text is declared
    // A null element still takes its place in the array, as a default-constructed game, hence the
    // size of 2.
    EXPECT_EQ(reply.games[1], Game{});
    EXPECT_FLOAT_EQ(reply.scale, 0.1f);  // absent: as constructed
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning) + log_.Count(engine::LogLevel::Error), 0);

    // Read builds the record itself, so fields missing from the text show their constructed
    // defaults.
    auto read = JsonRecords::Read<GamesReply>(R"({"msg":"only"})");
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read->code, "unset");
    EXPECT_TRUE(read->games.empty());
}

TEST_F(JsonRecordsTest, FailuresCarryTheReasonAndLeaveTheRecordAlone)
{
    struct Case {
        const char* text;
        const char* reason;
    };
    // Reasons give the path to the bad value, with array positions counted from zero. An empty
    // reason matches any message, so the first case relies on the check that the error is not
    // empty.
    const Case cases[] = {
        {R"({"code":"0000",)", ""},  // the parser's own message
        {"[1,2]", "expected a JSON object"},
        {R"({"code":{}})", "field 'code' expects a text"},
        {R"({"games":{}})", "field 'games' expects an array"},
        {R"({"code":"0000","games":[{"rating_value":"high"}]})", "field 'games[0].rating_value' expects a number"},
        {R"({"games":[{"resources":[{"name":[]}]}]})", "field 'games[0].resources[0].name' expects a text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GamesReply reply;
        reply.code = "before";
        engine::Status st = JsonRecords::FromJson(c.text, reply);
        ASSERT_FALSE(st.ok());
        EXPECT_FALSE(st.error.empty());
        EXPECT_NE(st.error.find(c.reason), std::string::npos) << st.error;
        // In the fifth case a valid code of 0000 comes before the bad rating_value, yet the old
        // code is still here: nothing is stored unless the whole text converts.
        EXPECT_EQ(reply.code, "before");
        EXPECT_TRUE(reply.games.empty());
    }
}

TEST_F(JsonRecordsTest, ValuesAndJsonConvertBothWays)
{
    const engine::Value value(
        engine::ValueMap{{"n", engine::Value(3)},
                         {"v", engine::Value(engine::Vector3(1, 2.5f, 0.1f))},
                         {"l", engine::Value(engine::ValueList{engine::Value(true), engine::Value("x")})}});
    const engine::Json json = JsonRecords::ValueToJson(value);
    // The integer 3 stays without a fraction while the vector's 1 becomes 1.0, and the map keeps
    // its insertion order n, v, l.
    EXPECT_EQ(json.Dump(), R"({"n":3,"v":{"x":1.0,"y":2.5,"z":0.1},"l":[true,"x"]})");
    const engine::Value back = JsonRecords::JsonToValue(json);
    EXPECT_EQ(back.Find("n")->AsInt(), 3);
    EXPECT_EQ(back.Find("l")->List().size(), 2u);
    // The vector went out as an object with x, y and z, so its parts are looked up by name
    // afterwards.
    EXPECT_EQ(back.Find("v")->Find("y")->AsDouble(), 2.5);
}

}  // namespace
