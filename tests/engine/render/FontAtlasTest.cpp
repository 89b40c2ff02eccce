#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/FontAtlas.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

TEST(FontAtlasTest, RasterisesGlyphsFromTheSystemFont)
{
    FontAtlas atlas;
    ASSERT_TRUE(atlas.Load(FontAtlas::DefaultFontPath())) << "fonts-dejavu-core is installed by scripts/setup";
    const FontAtlas::Glyph& a = atlas.Get('A', 20);
    EXPECT_GT(a.width, 5);
    EXPECT_GT(a.height, 5);
    EXPECT_GT(a.advance, 5.0f);
    int version = atlas.Version();
    atlas.Get('A', 20);  // cached: the atlas is not touched again
    EXPECT_EQ(atlas.Version(), version);
    EXPECT_EQ(atlas.Get(' ', 20).width, 0);
}

TEST(FontAtlasTest, MissingOrDamagedFontsLogAndDrawNothing)
{
    testing_support::LogCapture log;
    testing_support::TempDir dir;
    std::string damaged = dir.Path() + "/bad.ttf";
    std::ofstream(damaged) << "not a font at all";
    for (const std::string& path : {std::string(), dir.Path() + "/none.ttf", damaged}) {
        SCOPED_TRACE(path);
        FontAtlas atlas;
        EXPECT_FALSE(atlas.Load(path));
        EXPECT_FALSE(atlas.IsLoaded());
        EXPECT_EQ(atlas.Get('A', 20).width, 0);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

TEST(FontAtlasTest, DecodesUtf8AndReplacesBrokenBytes)
{
    struct Case {
        std::string text;
        std::vector<uint32_t> codepoints;
    } cases[] = {
        {"Ab", {'A', 'b'}},
        {"\xC3\xA9", {0xE9}},
        {"\xE2\x82\xAC", {0x20AC}},
        {"\xF0\x9F\x9A\x97", {0x1F697}},
        {"\xC3", {0xFFFD}},              // cut short
        {"\xFFx", {0xFFFD, 'x'}},        // not a lead byte
        {"\xE2(x", {0xFFFD, '(', 'x'}},  // bad continuation
    };
    for (const Case& c : cases) EXPECT_EQ(FontAtlas::DecodeUtf8(c.text), c.codepoints) << c.text;
}

}  // namespace
