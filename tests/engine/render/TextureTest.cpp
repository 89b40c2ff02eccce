/*
 * Tests how textures take in and give out pixels: setting and sampling them, encoding to PNG and
 * JPEG, loading pictures back, capturing the screen, and loading picture assets whose decoding
 * waits. The round trips paint a known pattern, encode it, load the bytes into a texture of
 * another size and compare pixels. The PNG encoder is also checked against a small decoder built
 * here on zlib, so a mistake shared by the encoder and the engine's own loader would still show.
 * The asset test needs its files on disk before the runtime starts, so its fixture writes them in
 * the constructor.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Resources.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class TextureTest : public testing_support::EngineTest {};

// Four flat quadrants: bottom-left red, bottom-right green, top-left blue, top-right half-clear white.
std::shared_ptr<Texture2D> Quadrants(int size, TextureFormat format = TextureFormat::RGBA32)
{
    auto t = Texture2D::Create(size, size, format, false);
    int h = size / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Color c = y < h ? (x < h ? Color::Red() : Color::Green()) : (x < h ? Color::Blue() : Color(1, 1, 1, 0.5f));
            t->SetPixel(x, y, c);
        }
    t->Apply();
    return t;
}

// Each channel is held to tol by itself, not their sum: with 12, a red of 243 matches 255 and 242
// does not.
bool Close(Color32 a, Color32 b, int tol)
{
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol &&
           std::abs(a.a - b.a) <= tol;
}

TEST_F(TextureTest, PngRoundTripIsExactAndKeepsRowOrder)
{
    auto source = Quadrants(8);
    std::vector<uint8_t> png = source->EncodeToPNG();
    ASSERT_GT(png.size(), 8u);
    // Starts at another size than the source, so the size checks below can only pass if the load
    // resized it.
    auto loaded = Texture2D::Create(2, 2);
    ASSERT_TRUE(loaded->LoadImage(png));
    EXPECT_EQ(loaded->GetWidth(), 8);  // resized to the picture
    EXPECT_EQ(loaded->GetHeight(), 8);
    EXPECT_EQ(loaded->GetFormat(), TextureFormat::RGBA32);
    EXPECT_EQ(loaded->GetPixels32(), source->GetPixels32());
    EXPECT_EQ(loaded->GetPixel(0, 0), Color::Red());  // row 0 is the bottom
    EXPECT_EQ(loaded->GetPixel(0, 7), Color::Blue());

    // The same texture is loaded again, from RGBA32 to RGB24, so the load must replace the format
    // too. Pixel (7, 7) lies in the half-clear quadrant and reads opaque because RGB24 stores no
    // alpha.
    auto opaque = Quadrants(8, TextureFormat::RGB24);
    ASSERT_TRUE(loaded->LoadImage(opaque->EncodeToPNG()));
    EXPECT_EQ(loaded->GetFormat(), TextureFormat::RGB24);
    EXPECT_EQ(loaded->GetPixel(7, 7).a, 1.0f);
}

// Noise hardly packs: the deflated rows come out in many pieces, which must join into one stream.
TEST_F(TextureTest, PngOfNoiseRoundTripsExactly)
{
    const int size = 256;
    auto source = Texture2D::Create(size, size, TextureFormat::RGBA32, false);
    std::vector<Color32> noise(size_t(size) * size_t(size));
    uint32_t state = 12345;
    auto next = [&] {
        // A linear congruential generator with a fixed seed, wrapping at 32 bits, so each run sees
        // the same noise. The top byte is used because the low bits of such a generator repeat
        // quickly.
        state = state * 1664525u + 1013904223u;
        return uint8_t(state >> 24);
    };
    // The order in which the four arguments are evaluated is left to the compiler, so channels may
    // differ between builds; the test compares with this vector, never with fixed values.
    for (Color32& c : noise) c = Color32(next(), next(), next(), next());
    source->SetPixels32(noise);
    source->Apply();
    std::vector<uint8_t> png = source->EncodeToPNG();
    ASSERT_GT(png.size(), size_t(size) * size_t(size) * 4u);  // larger than the pixels: nothing packed
    auto loaded = Texture2D::Create(1, 1);
    ASSERT_TRUE(loaded->LoadImage(png));
    ASSERT_EQ(loaded->GetWidth(), size);
    EXPECT_EQ(loaded->GetPixels32(), noise);
}

// The pixels of a PNG of 8-bit RGB or RGBA rows filtered "none" or "up", decoded here with zlib: its chunks'
// CRCs and its stream's Adler-32 are checked, which the picture decoder skips. Empty when any check fails.
std::vector<uint8_t> InflatePng(const std::vector<uint8_t>& png, int& width, int& height, int& comp)
{
    // PNG stores its numbers with the high byte first. The casts come before the shifts so that a
    // top byte of 128 or more doesn't shift into the sign bit of an int.
    auto u32 = [&](size_t at) {
        return uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16 | uint32_t(png[at + 2]) << 8 |
               uint32_t(png[at + 3]);
    };
    std::vector<uint8_t> stream;
    bool ended = false;
    for (size_t at = 8; !ended;) {
        // A chunk is 12 bytes plus its body: length, type and CRC of 4 bytes each. The first test
        // must come first, as it keeps the unsigned subtraction in the second from wrapping below
        // zero.
        if (at + 12 > png.size() || u32(at) > png.size() - at - 12) return {};
        const size_t length = u32(at);
        const std::string type(png.begin() + long(at) + 4, png.begin() + long(at) + 8);
        // The CRC covers the type and the body but not the length field, hence the start at at + 4
        // and the 4 extra bytes.
        if (crc32(0, png.data() + at + 4, uInt(length + 4)) != u32(at + 8 + length)) return {};
        const uint8_t* body = png.data() + at + 8;
        if (type == "IHDR") {
            width = int(u32(at + 8));
            height = int(u32(at + 12));
            // Byte 9 of the header's body is the colour type, where 6 means RGBA; any other value
            // is taken as RGB.
            comp = body[9] == 6 ? 4 : 3;
        }
        // The zlib stream may be cut between IDAT chunks at any byte, so the bodies are joined
        // before inflating.
        if (type == "IDAT") stream.insert(stream.end(), body, body + length);
        ended = type == "IEND";
        at += 12 + length;
        if (ended && at != png.size()) return {};
    }
    const size_t stride = size_t(width) * size_t(comp);
    // Each row carries one filter byte ahead of its pixels: a 7x5 RGB picture has 5 rows of 22
    // bytes, 110 in all.
    std::vector<uint8_t> filtered(size_t(height) * (stride + 1));
    uLongf size = uLongf(filtered.size());
    // size goes in as the room available and comes back as the bytes written. Too many rows fail
    // in uncompress, and too few are caught by comparing the sizes.
    if (uncompress(filtered.data(), &size, stream.data(), uLong(stream.size())) != Z_OK || size != filtered.size())
        return {};
    std::vector<uint8_t> pixels(size_t(height) * stride);
    for (size_t y = 0; y < size_t(height); ++y) {
        const uint8_t* f = filtered.data() + y * (stride + 1);
        if (f[0] != 0 && f[0] != 2) return {};
        // Filter 2 stores the difference from the byte above, modulo 256: 10 under a 250 gives
        // 260, kept as 4. Row 0 has nothing above it and adds zero.
        for (size_t i = 0; i < stride; ++i)
            pixels[y * stride + i] = uint8_t(f[1 + i] + (f[0] == 2 && y > 0 ? pixels[(y - 1) * stride + i] : 0));
    }
    return pixels;
}

// Large pictures are deflated in strips on several threads whose streams join into one: every split, and
// pictures of a pixel, odd widths and fewer rows than strips, decode to their pixels, through zlib's
// checks and the picture decoder, and a split packs about as well as one stream.
TEST_F(TextureTest, PngRowsDecodeToTheirPixelsWhateverTheStripSplit)
{
    struct Case {
        int width, height;
    };
    for (const Case c :
         {Case{1, 1}, Case{3, 2}, Case{7, 5}, Case{33, 3}, Case{129, 70}, Case{401, 300}, Case{640, 480}})
        for (const int comp : {3, 4}) {
            // Smooth bands with a little noise: packs like a drawn screen, and a wrong byte anywhere shows.
            const size_t stride = size_t(c.width) * size_t(comp);
            std::vector<uint8_t> source(size_t(c.height) * stride);
            uint32_t state = uint32_t(c.width * 31 + c.height + comp);
            for (size_t i = 0; i < source.size(); ++i) {
                state = state * 1664525u + 1013904223u;
                const size_t x = i % stride, y = i / stride;
                // Here x counts bytes, not pixels: x = 40, y = 17 gives (2 + 2) * 37 = 148. Noise
                // is added only when the top four bits of state are zero, about one byte in
                // sixteen, and is then at most 15.
                source[i] = uint8_t((x / 16 + y / 8) * 37 % 251 + ((state >> 28) == 0 ? state >> 24 : 0));
            }
            std::vector<size_t> sizes;
            // One strip comes first because its size is the baseline, sizes.front(), for the
            // packing check below.
            for (const int strips : {1, 2, 3, 8, 0}) {
                std::vector<size_t> asked;
                std::vector<uint8_t> png = EncodePngRows(
                    c.width, c.height, comp,
                    [&](size_t y, uint8_t* d) {
                        asked.push_back(y);
                        std::memcpy(d, source.data() + y * stride, stride);
                    },
                    strips);
                const std::string where = std::to_string(c.width) + "x" + std::to_string(c.height) + "x" +
                                          std::to_string(comp) + " in " + std::to_string(strips) + " strips";
                ASSERT_EQ(asked.size(), size_t(c.height)) << where;
                for (size_t y = 0; y < asked.size(); ++y) ASSERT_EQ(asked[y], y) << where;  // in order, each once
                int w = 0, h = 0, got = 0;
                EXPECT_EQ(InflatePng(png, w, h, got), source) << where;
                EXPECT_EQ(std::tie(w, h, got), std::tie(c.width, c.height, comp)) << where;
                auto loaded = Texture2D::Create(1, 1);
                ASSERT_TRUE(loaded->LoadImage(png)) << where;
                // Textures keep the bottom row first and the file the top row first, so the file's
                // first pixel starts the texture's last row: index 28 for 7x5.
                const Color32 corner =
                    loaded->GetPixels32()[size_t(c.height - 1) * size_t(c.width)];  // the file's first
                EXPECT_EQ(corner.r, source[0]) << where;
                // The condition also guards the read: a 1x1 RGB source has only three bytes, so
                // source[3] exists only with four channels.
                EXPECT_EQ(corner.a, comp == 4 ? source[3] : 255) << where;
                sizes.push_back(png.size());
            }
            // Only the 401x300 and 640x480 pictures are held to the 2 percent margin; in small
            // ones the few bytes each join costs weigh far more.
            if (c.height >= 300) {
                for (const size_t size : sizes) EXPECT_LT(double(size), double(sizes.front()) * 1.02) << c.width;
            }
        }
}

TEST_F(TextureTest, JpegRoundTripIsCloseAtEveryQuadrant)
{
    auto source = Quadrants(32, TextureFormat::RGB24);
    for (int quality : {100, 75}) {
        std::vector<uint8_t> jpg = source->EncodeToJPG(quality);
        ASSERT_GT(jpg.size(), 3u);
        // FF D8 is the marker that starts a JPEG. LoadImage gets no file name, so the bytes alone
        // must tell it the format.
        EXPECT_EQ(jpg[0], 0xFF);
        EXPECT_EQ(jpg[1], 0xD8);
        auto loaded = Texture2D::Create(1, 1);
        ASSERT_TRUE(loaded->LoadImage(jpg));
        EXPECT_EQ(loaded->GetFormat(), TextureFormat::RGB24);
        ASSERT_EQ(loaded->GetWidth(), 32);
        // The points lie mid-quadrant, away from the colour edges, where lossy coding strays
        // furthest from the source.
        for (auto [x, y] : {std::pair{8, 8}, {24, 8}, {8, 24}, {24, 24}})
            EXPECT_TRUE(Close(loaded->GetPixels32()[size_t(y * 32 + x)], source->GetPixels32()[size_t(y * 32 + x)], 12))
                << "quality " << quality << " at " << x << "," << y;
    }
    EXPECT_GT(source->EncodeToJPG(100).size(), source->EncodeToJPG(10).size());
}

TEST_F(TextureTest, DamagedOrForeignPicturesFailCleanlyAndLeaveTheTexture)
{
    auto texture = Quadrants(4);
    auto before = texture->GetPixels32();
    // Made at 16x16, unlike the 4x4 target, so a load that resized before failing would show in
    // the width.
    std::vector<uint8_t> png = Quadrants(16)->EncodeToPNG();

    std::vector<uint8_t> truncated(png.begin(), png.begin() + long(png.size() / 2));
    std::vector<uint8_t> huge = png;  // the header claims 100000 x 100000
    // Width and height sit at offsets 16 and 20, after the 8-byte signature and the header chunk's
    // length and type. 0x000186A0 is 100000, and the product, 10 billion pixels, doesn't fit in 32
    // bits.
    for (int i : {16, 20}) {
        huge[size_t(i)] = 0x00;
        huge[size_t(i) + 1] = 0x01;
        huge[size_t(i) + 2] = 0x86;
        huge[size_t(i) + 3] = 0xA0;
    }
    std::vector<uint8_t> garbage{'G', 'I', 'F', '8', '9', 'a', 1, 2, 3};
    std::vector<uint8_t> empty;
    for (auto* bad : {&truncated, &huge, &garbage, &empty}) {
        // Cleared for every picture, so the count of one error below belongs to this load alone.
        log.Clear();
        EXPECT_FALSE(texture->LoadImage(*bad));
        EXPECT_EQ(texture->GetWidth(), 4);
        EXPECT_EQ(texture->GetPixels32(), before);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("Texture2D.LoadImage", LogLevel::Error));
    }
}

TEST_F(TextureTest, PixelsSamplingFormatsAndCompression)
{
    auto t = Texture2D::Create(2, 1, TextureFormat::RGB24, false);
    t->SetPixel(0, 0, Color(0, 0, 0, 0.2f));
    t->SetPixel(1, 0, Color(1, 1, 1, 1));
    EXPECT_EQ(t->GetPixel(0, 0), Color(0, 0, 0, 1));  // no alpha in RGB24
    t->SetWrapMode(TextureWrapMode::Clamp);
    // The middle of a black and a white pixel weighs both by half, giving 0.5.
    Color mid = t->GetPixelBilinear(0.5f, 0.5f);
    EXPECT_NEAR(mid.r, 0.5f, 1e-3);
    EXPECT_EQ(t->GetPixel(5, 0), Color::White());  // clamped
    t->SetWrapMode(TextureWrapMode::Repeat);
    // Repeat wraps x = 2 on a width of 2 back to 0, the black pixel; Clamp above held x = 5 at 1,
    // the white one.
    EXPECT_EQ(t->GetPixel(2, 0), Color::Black());

    EXPECT_TRUE(t->IsDirty());
    t->Apply();
    EXPECT_EQ(t->GetApplyCount(), 1);
    t->Compress(false);
    EXPECT_EQ(t->GetFormat(), TextureFormat::DXT1);
    t->SetPixel(0, 0, Color::Red());  // refused on a compressed texture
    EXPECT_EQ(t->GetPixel(0, 0), Color::Black());
    EXPECT_TRUE(log.Contains("compressed", LogLevel::Error));
    EXPECT_FALSE(t->EncodeToPNG().empty());

    auto sprite = Sprite::Create(Quadrants(8), Rect(0, 0, 8, 4), {0.5f, 0.5f});
    ASSERT_NE(sprite, nullptr);
    // The pivot goes in as a fraction of the rectangle and comes back in pixels: half of 8x4 is
    // (4, 2). The bounds make 8 pixels 0.08 units, so 100 pixels to a unit.
    EXPECT_EQ(sprite->GetPivot(), Vector2(4, 2));
    EXPECT_EQ(sprite->GetBounds().Size(), Vector3(0.08f, 0.04f, 0));
}

TEST_F(TextureTest, ScreenCaptureShowsWhatTheCamerasClearTo)
{
    Screen::SetResolution(64, 32);
    auto* left = GameObject::Create("Left")->AddComponent<Camera>();
    left->SetClearFlags(CameraClearFlags::SolidColor);
    left->SetBackgroundColor(Color::Red());
    // The rectangle is in fractions of the screen, so the camera covers x from 0 to 31 of 64.
    // Column 10 shows its red, while column 50 belongs to no camera and stays black.
    left->SetRect(Rect(0, 0, 0.5f, 1));
    auto shot = ScreenCapture::CaptureScreenshotAsTexture();
    ASSERT_EQ(shot->GetWidth(), 64);
    ASSERT_EQ(shot->GetHeight(), 32);
    EXPECT_EQ(shot->GetFormat(), TextureFormat::RGB24);
    EXPECT_EQ(shot->GetPixel(10, 10), Color::Red());
    EXPECT_EQ(shot->GetPixel(50, 10), Color::Black());
    Screen::SetResolution(1280, 720);
}

// Pictures of the content, written before the runtime boots over them.
class ContentTextureTest : public testing_support::EngineTest {
protected:
    ContentTextureTest()
    {
        good_ = Quadrants(8)->EncodeToPNG();
        // Chunks intact, the compressed pixels not: only decoding finds it.
        std::vector<uint8_t> damaged = good_;
        for (size_t at = 8; at + 12 <= damaged.size();) {
            const size_t length = size_t(damaged[at]) << 24 | size_t(damaged[at + 1]) << 16 |
                                  size_t(damaged[at + 2]) << 8 | size_t(damaged[at + 3]);
            // A zlib stream opens with two header bytes whose low nibble names the method, 8 for
            // deflate. With 0xFF there inflating fails at once, while the chunk lengths and the
            // picture header still read properly.
            if (std::string(damaged.begin() + long(at) + 4, damaged.begin() + long(at) + 8) == "IDAT")
                damaged[at + 8] = damaged[at + 9] = 0xFF;
            at += 12 + length;
        }
        std::vector<uint8_t> cut(good_.begin(), good_.begin() + long(good_.size() / 2));
        Write("build.json", R"({"scenes": ["Main"]})");
        Write("scenes/Main.json", R"({"objects": []})");
        Write("resources/Pic/good.png", good_);
        Write("resources/Pic/damaged.png", damaged);
        Write("resources/Pic/cut.png", cut);
        // Two assets share one image: the test decodes the first by reading it, so the write needs
        // a second that is still waiting.
        for (const char* name : {"Good", "Good2"})
            Write(std::string("resources/Pic/") + name + ".json",
                  R"({"asset": "Texture2D", "fields": {"image": "Pic/good.png"}})");
        Write("resources/Pic/Damaged.json", R"({"asset": "Texture2D", "fields": {"image": "Pic/damaged.png"}})");
        Write("resources/Pic/Cut.json", R"({"asset": "Texture2D", "fields": {"image": "Pic/cut.png"}})");
    }
    std::string ContentDir() const override { return content_.Path(); }
    void Write(const std::string& file, const std::string& text)
    {
        Write(file, std::vector<uint8_t>(text.begin(), text.end()));
    }
    void Write(const std::string& file, const std::vector<uint8_t>& bytes)
    {
        const std::filesystem::path path = std::filesystem::path(content_.Path()) / file;
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary, closed at the end of the statement, so the file is fully
        // written when Write returns.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    }

    testing_support::TempDir content_;
    std::vector<uint8_t> good_;
};

// A headless run never looks at most pictures: they are known by their header until their pixels
// are used, and then read exactly as an eager decode would.
TEST_F(ContentTextureTest, PicturesAreDecodedOnlyWhenTheirPixelsAreUsed)
{
    // The yardstick for the waiting pictures: the same bytes, decoded straight away.
    auto eager = Texture2D::Create(1, 1);
    ASSERT_TRUE(eager->LoadImage(good_));

    auto good = Resources::Load<Texture2D>("Pic/Good");
    ASSERT_NE(good, nullptr);
    EXPECT_TRUE(good->IsDecodePending());
    // These reads come before RawPixels on purpose, as size, format, apply count and dirty flag
    // must be right without the pixels having been asked for.
    EXPECT_EQ(good->GetWidth(), 8);
    EXPECT_EQ(good->GetHeight(), 8);
    EXPECT_EQ(good->GetFormat(), TextureFormat::RGBA32);
    EXPECT_EQ(good->GetApplyCount(), eager->GetApplyCount());
    EXPECT_FALSE(good->IsDirty());
    EXPECT_EQ(good->RawPixels(), eager->RawPixels());  // what the renderer uploads
    EXPECT_FALSE(good->IsDecodePending());

    // A write to a waiting picture lands on its decoded pixels.
    auto written = Resources::Load<Texture2D>("Pic/Good2");
    ASSERT_TRUE(written->IsDecodePending());
    written->SetPixel(7, 7, Color::Green());
    std::vector<Color32> expected = eager->GetPixels32();
    // Pixel (7, 7) of an 8-wide picture is index 7 * 8 + 7 = 63, the last one.
    expected.back() = Color32(0, 255, 0, 255);
    EXPECT_EQ(written->GetPixels32(), expected);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // Damaged inside its pixels: it keeps the size its header gives and reads transparent once looked at.
    auto damaged = Resources::Load<Texture2D>("Pic/Damaged");
    ASSERT_NE(damaged, nullptr);
    EXPECT_EQ(damaged->GetWidth(), 8);
    // No error may be logged until a pixel is read; GetPixel on the next line forces the decode
    // that finds the damage.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(damaged->GetPixel(3, 3), Color(0, 0, 0, 0));
    EXPECT_EQ(damaged->GetPixels32().size(), 64u);
    EXPECT_TRUE(log.Contains("Texture2D.LoadImage ('Damaged'): the picture is damaged", LogLevel::Error));

    // Cut short: refused as it loads, as before.
    log.Clear();
    // Even when its picture is refused the asset itself loads, so callers get a texture of width 0
    // with nothing left to decode, not null.
    auto cut = Resources::Load<Texture2D>("Pic/Cut");
    ASSERT_NE(cut, nullptr);
    EXPECT_TRUE(log.Contains("Texture2D.LoadImage", LogLevel::Error));
    EXPECT_FALSE(cut->IsDecodePending());
    EXPECT_EQ(cut->GetWidth(), 0);
}

}  // namespace
