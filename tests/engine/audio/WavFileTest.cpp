/*
 * Checks the sample encoder, the header writer and the decoder of WAVE files against one another
 * and against files built by hand. Most inputs come from one helper, which takes the header the
 * engine itself writes and overwrites single fields, so a case differs from a good file in known
 * places. Decoding answers either a sound or an error text, and the tests read whichever side a
 * case expects.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/WavFile.h"

using namespace engine;

namespace {

// A WAVE file of one format chunk (format, channels, rate, bits) and one data chunk of `data`.
std::vector<uint8_t> File(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                          const std::vector<uint8_t>& data, uint32_t declaredData = 0)
{
    // A declaredData of 0 stands for the real size of `data`; another value makes the header
    // promise more or less than follows it.
    std::vector<uint8_t> f =
        WavFile::Header16(channels, int(rate), declaredData ? declaredData : uint32_t(data.size()));
    // WAVE fields are little-endian, so the low byte goes first: 0x0102 is stored as 02 01.
    auto put16 = [&](size_t at, uint16_t v) { f[at] = uint8_t(v), f[at + 1] = uint8_t(v >> 8); };
    // Only the format tag at byte 20 and the bits per sample at byte 34 change; the other fields
    // stay as Header16 wrote them.
    put16(20, format);
    put16(34, bits);
    f.insert(f.end(), data.begin(), data.end());
    return f;
}

TEST(WavFileTest, SixteenBitSoundSurvivesEncodingAndDecoding)
{
    const std::vector<float> samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.25f};
    std::vector<uint8_t> bytes = WavFile::Encode16(samples.data(), samples.size());
    std::vector<uint8_t> file = WavFile::Header16(2, 22050, uint32_t(bytes.size()));
    file.insert(file.end(), bytes.begin(), bytes.end());
    auto sound = WavFile::Decode(file);
    ASSERT_TRUE(sound) << sound.error();
    EXPECT_EQ(sound->channels, 2);
    EXPECT_EQ(sound->frequency, 22050);
    ASSERT_EQ(sound->samples.size(), samples.size());
    EXPECT_EQ(sound->Frames(), 3u);
    // One 16-bit step is the most that rounding may cost: 0.5 * 32767 is 16383.5, which no whole
    // sample value can hold.
    for (size_t i = 0; i < samples.size(); ++i) EXPECT_NEAR(sound->samples[i], samples[i], 1.0 / 32767) << i;
}

TEST(WavFileTest, EightBitAndFloatSamplesAndChunksBeforeTheData)
{
    // Eight-bit samples are unsigned around 128: 0 gives -1, while 255 gives 127/128, about 0.992,
    // hence the wider tolerance.
    auto eight = WavFile::Decode(File(1, 1, 8000, 8, {128, 255, 0}));
    ASSERT_TRUE(eight) << eight.error();
    EXPECT_FLOAT_EQ(eight->samples[0], 0.0f);
    EXPECT_NEAR(eight->samples[1], 1.0f, 0.01);
    EXPECT_FLOAT_EQ(eight->samples[2], -1.0f);

    std::vector<uint8_t> floats(8);
    const float values[2] = {0.75f, -0.25f};
    std::memcpy(floats.data(), values, 8);
    auto f32 = WavFile::Decode(File(3, 1, 8000, 32, floats));
    ASSERT_TRUE(f32) << f32.error();
    EXPECT_FLOAT_EQ(f32->samples[0], 0.75f);
    EXPECT_FLOAT_EQ(f32->samples[1], -0.25f);

    // An odd-length chunk between format and data is skipped with its pad byte.
    std::vector<uint8_t> file = File(1, 1, 8000, 16, {});
    // Byte 36 ends the format chunk, so this drops the data chunk's header and the bytes below
    // supply another.
    file.resize(36);
    // The data chunk holds one sample, 0x4000 = 16384, and 16384 / 32768 is 0.5.
    const uint8_t list[] = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0, 'd', 'a', 't', 'a', 2, 0, 0, 0, 0, 0x40};
    file.insert(file.end(), std::begin(list), std::end(list));
    auto skipped = WavFile::Decode(file);
    ASSERT_TRUE(skipped) << skipped.error();
    ASSERT_EQ(skipped->samples.size(), 1u);
    EXPECT_FLOAT_EQ(skipped->samples[0], 0.5f);
}

TEST(WavFileTest, DamagedFilesAreRefusedWithTheReasonAndACutDataChunkKeepsWholeFrames)
{
    const std::vector<uint8_t> stereoFrames = {1, 0, 2, 0, 3, 0, 4, 0, 5, 0};  // two frames and a half
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* error;  // null: decodes
    } cases[] = {
        {"empty", {}, "not a RIFF WAVE file"},
        {"another kind of file", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a RIFF WAVE file"},
        {"no chunks", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, "no format chunk"},
        {"compressed", File(2, 1, 8000, 4, {0, 0}), "is not PCM or float"},
        {"no channels", File(1, 0, 8000, 16, {0, 0}), "0 channels"},
        {"absurd rate", File(1, 1, 5, 16, {0, 0}), "a rate of 5"},
        {"data chunk longer than the file", File(1, 2, 8000, 16, stereoFrames, 4000), nullptr},
    };
    for (const Case& c : cases) {
        auto sound = WavFile::Decode(c.bytes);
        if (c.error) {
            ASSERT_FALSE(sound) << c.what;
            EXPECT_NE(sound.error().find(c.error), std::string::npos) << c.what << ": " << sound.error();
        } else {
            ASSERT_TRUE(sound) << c.what << ": " << sound.error();
            EXPECT_EQ(sound->Frames(), 2u) << c.what;
        }
    }
    std::vector<uint8_t> formatCut = File(1, 1, 8000, 16, {});
    // The format chunk's fields run from byte 20 to 36, so the cut falls inside them.
    formatCut.resize(30);
    EXPECT_FALSE(WavFile::Decode(formatCut));
}

}  // namespace
