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

// The full-coverage block plain quads sample stays whole and clear of glyphs, also after the atlas
// fills up and starts over.
TEST(FontAtlasTest, TheFullCoverageBlockStaysWholeAfterTheAtlasFillsUp)
{
    FontAtlas atlas;
    ASSERT_TRUE(atlas.Load(FontAtlas::DefaultFontPath()));
    constexpr int kFirst = FontAtlas::kSize - FontAtlas::kWhiteSide;
    auto whole = [&] {
        for (int y = kFirst; y < FontAtlas::kSize; ++y)
            for (int x = kFirst; x < FontAtlas::kSize; ++x)
                if (atlas.Pixels()[size_t(y) * FontAtlas::kSize + size_t(x)] != 255) return false;
        return true;
    };
    EXPECT_TRUE(whole());
    // The middle of the block in texture coordinates, where linear sampling reads only its texels.
    EXPECT_FLOAT_EQ(FontAtlas::kWhiteUv * FontAtlas::kSize, float(kFirst) + FontAtlas::kWhiteSide / 2.0f);
    int restarts = 0, lastY = 0;
    for (int size = 120; size <= 256 && restarts < 2; size += 8)
        for (uint32_t cp = 'A'; cp <= 'Z'; ++cp) {
            const FontAtlas::Glyph g = atlas.Get(cp, size);
            if (g.y < lastY) ++restarts;
            lastY = g.y;
            EXPECT_LT(g.y + g.height, kFirst) << "glyph " << cp << " at " << size << " px";
        }
    EXPECT_GE(restarts, 2);
    EXPECT_TRUE(whole());
}

// Every glyph, and the row below it that linear sampling at its lower edge reads, lies within the rows in
// use; below them, down to the full-coverage block, every pixel is clear, also after the atlas filled up
// and started over.
TEST(FontAtlasTest, GlyphsLieWithinTheRowsInUseAndTheRestIsClear)
{
    FontAtlas atlas;
    ASSERT_TRUE(atlas.Load(FontAtlas::DefaultFontPath()));
    constexpr int kFirst = FontAtlas::kSize - FontAtlas::kWhiteSide;
    EXPECT_EQ(atlas.RowsInUse(), 1);
    auto clearBelow = [&] {
        for (int y = atlas.RowsInUse() - 1; y < kFirst; ++y)
            for (int x = 0; x < FontAtlas::kSize; ++x)
                if (atlas.Pixels()[size_t(y) * FontAtlas::kSize + size_t(x)] != 0) return y;
        return -1;
    };
    int restarts = 0, lastY = 0;
    for (int size = 8; size <= 256 && restarts < 1; size += 12)
        for (uint32_t cp = 'A'; cp <= 'Z'; ++cp) {
            const FontAtlas::Glyph g = atlas.Get(cp, size);
            if (g.y < lastY) {
                ++restarts;
                EXPECT_EQ(clearBelow(), -1) << "after the restart";
            }
            lastY = g.y;
            ASSERT_LT(g.y + g.height, atlas.RowsInUse()) << "glyph " << cp << " at " << size << " px";
        }
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(clearBelow(), -1);
    EXPECT_LE(atlas.RowsInUse(), kFirst);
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
