#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "engine/storage/Json.h"
#include "tests/support/LogCapture.h"

using engine::Json;

namespace {

// A fresh folder per test, removed however the test ends.
struct TempDir {
    std::filesystem::path path;
    TempDir()
    {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        path =
            std::filesystem::temp_directory_path() / ("engine-json-" + std::to_string(getpid()) + "-" + info->name());
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

TEST(JsonTest, CompactTextRoundTripsExactly)
{
    // Each text is already in the compact form Dump writes, so parse + dump must give it back byte for byte:
    // key order, integer/double distinction, escapes and shortest doubles all show up here.
    const char* texts[] = {
        R"({"zeta":1,"alpha":{"y":2,"b":[true,false,null]},"mid":"x","10":{},"2":[]})",
        R"([0,-1,-9223372036854775808,9223372036854775807])",
        R"([0.1,1.0,-2.5,0.30000000000000004,1e+300,5e-324,-0.0])",
        R"(["quote\" backslash\\ slash/ \b\f\n\r\t ctl\u0001\u001f é ✓"])",
        R"({"level10":{"_gdeSchema":"Level"},"level2":{"_gdeSchema":"Level"},"level1":{}})",
        R"("plain")",
        "null",
    };
    for (const char* text : texts) {
        auto parsed = Json::Parse(text);
        ASSERT_TRUE(parsed.ok()) << text << ": " << parsed.error();
        EXPECT_EQ(parsed.value().Dump(), text);
    }
}

TEST(JsonTest, PrettyTextAndDuplicateKeys)
{
    auto parsed = Json::Parse(R"({ "b": 1, "a": [ 1, 2 ], "b": 3, "c": { "k": "v" } })");
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    const Json& j = parsed.value();
    // Last value wins, first position kept.
    EXPECT_EQ(j.Keys(), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(j.Get("b").AsInt(), 3);

    const std::string pretty = j.Dump(2);
    EXPECT_EQ(pretty, "{\n  \"b\": 3,\n  \"a\": [\n    1,\n    2\n  ],\n  \"c\": {\n    \"k\": \"v\"\n  }\n}");
    auto again = Json::Parse(pretty);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.value(), j);
    EXPECT_EQ(again.value().Dump(), R"({"b":3,"a":[1,2],"c":{"k":"v"}})");
}

// Runs of spaces of every length, mixed with other white space, between tokens, at either end of
// the text and inside strings read as the compact text does; a stray byte after a run is refused.
TEST(JsonTest, SpacesOfAnyRunLengthReadAsCompactText)
{
    for (int run = 0; run <= 19; ++run) {
        SCOPED_TRACE(run);
        const std::string sp(std::size_t(run), ' ');
        const std::string text = sp + "{" + sp + "\"a" + sp + "b\"" + sp + ":" + sp + "[" + sp + "1" + sp + ",\n" + sp +
                                 "\t2" + sp + "\r\n]" + sp + "," + sp + "\"c\":" + sp + "\"\"}" + sp;
        auto parsed = Json::Parse(text);
        ASSERT_TRUE(parsed.ok()) << parsed.error();
        EXPECT_EQ(parsed.value().Dump(), "{\"a" + sp + "b\":[1,2],\"c\":\"\"}");
        EXPECT_FALSE(Json::Parse("[1," + sp + "\x01 2]").ok());
        EXPECT_FALSE(Json::Parse("[1," + sp + "x]").ok());
    }
}

// Numbers at the edges of their kinds, escapes and UTF-8 read the same whichever way the text is
// read; what is not JSON is refused.
TEST(JsonTest, EdgeFormsReadAsTheirKindsAndBadOnesAreRefused)
{
    struct Case {
        std::string text;
        bool ok;
        std::string dump;  // Dump() of the parse when ok
    };
    const Case cases[] = {
        {"9223372036854775807", true, "9223372036854775807"},
        {"9223372036854775808", true, "9223372036854775808.0"},  // past int64: a double
        {"18446744073709551616", true, "18446744073709551616.0"},
        {"-9223372036854775809", true, "-9223372036854775808.0"},
        {"-0", true, "0"},
        {"1E2", true, "100.0"},
        {"1e-400", true, "0.0"},  // underflow reads as zero
        {"1e400", false, ""},     // overflow is refused
        {"01", false, ""},
        {"1.", false, ""},
        {"-", false, ""},
        {"+1", false, ""},
        {"\"\\ud83d\\ude00 \\u00e9\"", true, "\"\xf0\x9f\x98\x80 \xc3\xa9\""},
        {"\"\\ud83d\"", false, ""},  // a lone high surrogate
        {"\"\\ude00\"", false, ""},  // a lone low surrogate
        {"\"\xf0\x9f\x98\x80\"", true, "\"\xf0\x9f\x98\x80\""},
        {"\"\xc0\xaf\"", false, ""},          // overlong
        {"\"\xed\xa0\x80\"", false, ""},      // an encoded surrogate
        {"\"\xf4\x90\x80\x80\"", false, ""},  // past U+10FFFF
        {"\"\xe2\x9c\"", false, ""},          // cut short
        {"\"tab\there\"", false, ""},         // raw control character
        {"\xef\xbb\xbf{\"bom\":1}", true, "{\"bom\":1}"},
        {" [ true , false , null ] ", true, "[true,false,null]"},
        {"[true false]", false, ""},
        {"{\"a\":1,}", false, ""},
        {"tru", false, ""},
        // Repeated keys take the last value in the first place; alike keys that differ stay apart.
        {R"({"ab":1,"ac":2,"ab":3,"ba":4})", true, R"({"ab":3,"ac":2,"ba":4})"},
        {R"({"":1,"x":2,"":3})", true, R"({"":3,"x":2})"},
        {R"({"a":{"a":1,"a":[2]},"a":{"a":false}})", true, R"({"a":{"a":false}})"},
        {R"({"n":null,"t":true,"f":false,"n":7})", true, R"({"n":7,"t":true,"f":false})"},
        {"[-5,18446744073709551615,0.5,true,null]", true, "[-5,18446744073709551616.0,0.5,true,null]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto parsed = Json::Parse(c.text);
        ASSERT_EQ(parsed.ok(), c.ok) << (parsed.ok() ? parsed.value().Dump() : parsed.error());
        if (c.ok) {
            EXPECT_EQ(parsed.value().Dump(), c.dump);
        }
    }
}

// Plain runs inside strings are taken in one piece: an escape, a multi-byte character, a raw
// control byte or the closing quote must be met at every offset from the start.
TEST(JsonTest, StringsReadAlikeWhereverTheirSpecialBytesFall)
{
    struct Special {
        std::string text;  // as written inside the string
        bool ok;
        std::string read;  // what the string then holds
    };
    const Special specials[] = {
        {"\\\"", true, "\""},
        {"\\\\", true, "\\"},
        {"\\n", true, "\n"},
        {"\\u00e9", true, "\xc3\xa9"},
        {"\xc3\xa9", true, "\xc3\xa9"},
        {"\xf0\x9f\x98\x80", true, "\xf0\x9f\x98\x80"},
        {"\x7f", true, "\x7f"},
        {"\x1f", false, ""},
        {"\xff", false, ""},
        {"", true, ""},
    };
    for (const Special& sp : specials)
        for (std::size_t before = 0; before <= 17; ++before)
            for (std::size_t after : {std::size_t(0), std::size_t(3), std::size_t(9)}) {
                SCOPED_TRACE(::testing::Message() << sp.read << " after " << before << ", then " << after);
                const std::string head(before, 'a'), tail(after, 'z');
                auto parsed = Json::Parse("[\"" + head + sp.text + tail + "\",1]");
                ASSERT_EQ(parsed.ok(), sp.ok);
                if (sp.ok) {
                    EXPECT_EQ(parsed.value()[0].AsString(), head + sp.read + tail);
                    EXPECT_EQ(parsed.value()[1].AsInt(), 1);
                }
            }
}

TEST(JsonTest, MalformedTextFailsWithPositionedMessage)
{
    struct Case {
        std::string text;
        std::string inError;
    };
    const Case cases[] = {
        {"", "line 1, column 1"},
        {"{", "line 1, column 2"},
        {"[1,]", "column 4"},
        {"{\"a\" 1}", "column 6"},
        {"{\"a\":1}\n x", "line 2, column 2"},
        {"{'a':1}", "column 2"},
        {"nul", "column 4"},
        {"\"bad \\x escape\"", "column"},
        {"\"\xff\"", "column"},
        {"[1] // comment", "column"},
        {std::string(100000, '['), "nested deeper than 512"},
    };
    for (const Case& c : cases) {
        auto parsed = Json::Parse(c.text);
        EXPECT_FALSE(parsed.ok()) << c.text.substr(0, 20);
        EXPECT_NE(parsed.error().find(c.inError), std::string::npos)
            << c.text.substr(0, 20) << " -> " << parsed.error();
    }
    // The message quotes the bytes it stopped at; raw bytes of a damaged file come out escaped.
    auto parsed = Json::Parse(std::string("{\"a\": \"ok\xff\xfe\"}"));
    ASSERT_FALSE(parsed.ok());
    for (char ch : parsed.error()) {
        const auto u = static_cast<unsigned char>(ch);
        EXPECT_TRUE(u >= 0x20 && u < 0x7f) << "raw byte " << int(u) << " in: " << parsed.error();
    }
    EXPECT_NE(parsed.error().find("\\xff"), std::string::npos) << parsed.error();
}

TEST(JsonTest, DocumentsOfCountlessValuesAreRefusedBeforeTheyOutgrowMemory)
{
    std::string numbers = "[";
    for (int i = 0; i < 1000; ++i) numbers += "1,";
    numbers += "1]";
    // 1001 numbers and the list that holds them.
    EXPECT_TRUE(Json::Parse(numbers, 1002).ok());
    auto refused = Json::Parse(numbers, 1001);
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().find("more than 1001 values"), std::string::npos) << refused.error();
}

TEST(JsonTest, LenientReadersAnswerDefaultsForOtherKinds)
{
    constexpr int kIntMax = std::numeric_limits<int>::max();
    constexpr std::int64_t kI64Max = std::numeric_limits<std::int64_t>::max();
    struct Row {
        Json value;
        bool asBool;           // AsBool(true)
        int asInt;             // AsInt(7)
        std::int64_t asInt64;  // AsInt64(7)
        double asDouble;       // AsDouble(1.5)
        std::string asString;  // AsString("def")
    };
    const Row rows[] = {
        {Json(), true, 7, 7, 1.5, "def"},
        {Json(false), false, 7, 7, 1.5, "def"},
        {Json(42), true, 42, 42, 42.0, "def"},
        {Json(std::int64_t{1} << 40), true, kIntMax, std::int64_t{1} << 40, 1099511627776.0, "def"},
        {Json(-2.9), true, -2, -2, -2.9, "def"},
        {Json(2.9), true, 2, 2, 2.9, "def"},
        {Json(1e20), true, kIntMax, kI64Max, 1e20, "def"},
        {Json(-1e20), true, std::numeric_limits<int>::min(), std::numeric_limits<std::int64_t>::min(), -1e20, "def"},
        {Json(std::numeric_limits<double>::quiet_NaN()), true, 7, 7, 0, "def"},
        {Json("12"), true, 7, 7, 1.5, "12"},
        {Json("true"), true, 7, 7, 1.5, "true"},
        {Json::Array(), true, 7, 7, 1.5, "def"},
        {Json::Object(), true, 7, 7, 1.5, "def"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.value.Dump());
        EXPECT_EQ(r.value.AsBool(true), r.asBool);
        EXPECT_EQ(r.value.AsInt(7), r.asInt);
        EXPECT_EQ(r.value.AsInt64(7), r.asInt64);
        if (r.value.IsDouble() && r.value.AsDouble() != r.value.AsDouble()) continue;  // NaN
        EXPECT_EQ(r.value.AsDouble(1.5), r.asDouble);
        EXPECT_EQ(r.value.AsFloat(1.5f), static_cast<float>(r.asDouble));
        EXPECT_EQ(r.value.AsString("def"), r.asString);
    }
    // A whole double stays a double through text, so the kind is kept.
    EXPECT_TRUE(Json::Parse(Json(3.0).Dump()).value().IsDouble());
    EXPECT_TRUE(Json::Parse(Json(3).Dump()).value().IsInt());
    EXPECT_EQ(Json(std::numeric_limits<double>::infinity()).Dump(), "null");
}

TEST(JsonTest, EditingAndAccessOutsideTheValue)
{
    testing_support::LogCapture log;
    Json o = Json::Object();
    o.Set("b", 1);
    o.Set("a", "x");
    o.Set("c", true);
    o.Set("b", 2.5);  // keeps its position
    EXPECT_EQ(o.Dump(), R"({"b":2.5,"a":"x","c":true})");
    EXPECT_TRUE(o.Erase("a"));
    EXPECT_FALSE(o.Erase("a"));
    EXPECT_EQ(o.Dump(), R"({"b":2.5,"c":true})");
    EXPECT_EQ(o.Get("c").AsBool(), true);  // index still right after the erase shifted items
    EXPECT_EQ(o.Find("a"), nullptr);
    EXPECT_TRUE(o.Get("a").IsNull());
    EXPECT_TRUE(o[0].IsNull());
    EXPECT_EQ(o.Size(), 2u);

    Json a;  // null turns into the container it is used as
    a.Push(1);
    a.Push(Json::Object());
    EXPECT_EQ(a.Dump(), "[1,{}]");
    EXPECT_TRUE(a[2].IsNull());
    EXPECT_EQ(a.Find("x"), nullptr);
    EXPECT_TRUE(a.Items().empty());

    Json s("text");
    s.Push(1);
    s.Set("k", 1);
    EXPECT_EQ(s.Dump(), "\"text\"");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);

    EXPECT_EQ(Json(1), Json(1.0));
    EXPECT_NE(Json(1), Json("1"));
    EXPECT_EQ(Json::Parse(R"({"a":1,"b":2})").value(), Json::Parse(R"({"b":2,"a":1})").value());
}

// Small objects are searched in order and large ones through a key index: every size on both
// sides of the switch finds each key, replaces a repeated key in place and survives erases and copies.
TEST(JsonTest, ObjectsOfEverySizeFindReplaceAndEraseTheirKeys)
{
    for (int count : {1, 2, 15, 16, 17, 18, 40, 300}) {
        SCOPED_TRACE(count);
        std::string text = "{";
        for (int i = 0; i < count; ++i)
            text += (i ? "," : "") + ("\"k" + std::to_string(i) + "\":" + std::to_string(i));
        text += ",\"k0\":-1}";  // a repeated key keeps its first position
        auto parsed = Json::Parse(text);
        ASSERT_TRUE(parsed.ok()) << parsed.error();
        Json o = parsed.value();
        ASSERT_EQ(o.Size(), size_t(count));
        EXPECT_EQ(o.Keys().front(), "k0");
        EXPECT_EQ(o.Get("k0").AsInt(), -1);
        for (int i = 1; i < count; ++i) EXPECT_EQ(o.Get("k" + std::to_string(i)).AsInt(), i);
        EXPECT_EQ(o.Find("k" + std::to_string(count)), nullptr);

        // Erase from the front down past the switch; the rest are still found at their new places.
        Json copy = o;
        for (int i = 0; i < count; i += 2) EXPECT_TRUE(copy.Erase("k" + std::to_string(i)));
        for (int i = 0; i < count; ++i) {
            const Json* found = copy.Find("k" + std::to_string(i));
            if (i % 2 == 0) {
                EXPECT_EQ(found, nullptr) << i;
            } else {
                ASSERT_NE(found, nullptr) << i;
                EXPECT_EQ(found->AsInt(), i);
            }
        }
        copy.Set("new", 7);
        EXPECT_EQ(copy.Keys().back(), "new");
        EXPECT_EQ(copy.Get("new").AsInt(), 7);
        // Keys added later sort before, between and after the others; all are found, near misses are not.
        for (const char* key : {"a", "k1_", "zz", "k"}) copy.Set(key, key);
        for (const char* key : {"a", "k1_", "zz", "k"}) EXPECT_EQ(copy.Get(key).AsString(), key);
        for (int i = 1; i < count; i += 2) EXPECT_EQ(copy.Get("k" + std::to_string(i)).AsInt(), i) << i;
        for (const char* missing : {"", "b", "k1__", "k1-", "zzz"}) EXPECT_EQ(copy.Find(missing), nullptr) << missing;
        EXPECT_EQ(o.Size(), size_t(count));  // the copy's edits leave the original alone
        EXPECT_EQ(o.Find("new"), nullptr);
    }
}

TEST(JsonTest, ParseFileNamesTheFile)
{
    TempDir temp;
    const auto& dir = temp.path;
    const std::string good = (dir / "good.json").string();
    const std::string bad = (dir / "bad.json").string();
    const std::string missing = (dir / "missing.json").string();
    std::ofstream(good) << R"({"k":[1,2]})";
    std::ofstream(bad) << R"({"k":)";

    auto ok = Json::ParseFile(good);
    ASSERT_TRUE(ok.ok()) << ok.error();
    EXPECT_EQ(ok.value().Get("k")[1].AsInt(), 2);
    for (const std::string& path : {bad, missing}) {
        auto failed = Json::ParseFile(path);
        EXPECT_FALSE(failed.ok());
        EXPECT_NE(failed.error().find(path), std::string::npos) << failed.error();
    }
    EXPECT_NE(Json::ParseFile(bad).error().find("parse error"), std::string::npos);
}

}  // namespace
