/*
 * Converts between WAV bytes and float samples. Decode walks the chunks in file order, remembers
 * the format chunk, converts the first data chunk it meets and returns, so whatever follows is not
 * looked at. Writing is split in two: Encode16 turns samples into bytes and Header16 builds the
 * header from a byte count, so sound can be encoded piece by piece and its length filled in
 * afterwards. Integers are put together byte by byte, which makes them independent of the
 * machine's byte order.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

uint32_t U32(const uint8_t* p)
{
    // Each byte is widened before its shift; as a plain int, a top byte of 128 or more would be
    // shifted into the sign bit.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t U16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

void Put16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

float Sample(const uint8_t* p, int bits, bool isFloat)
{
    if (isFloat) {
        float f;
        // Copied rather than read through a float pointer, because the bytes may not be aligned
        // for a float.
        std::memcpy(&f, p, 4);
        return std::isfinite(f) ? std::clamp(f, -1.0f, 1.0f) : 0.0f;
    }
    switch (bits) {
        case 8:
            // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -1, 128 becomes 0 and
            // 255 about 0.992.
            return (float(p[0]) - 128.0f) / 128.0f;
        // The cast to int16_t brings back the sign: 0x8000 is read as -32768 and gives -1.
        case 16:
            return float(int16_t(U16(p))) / 32768.0f;
        default:
            return float(int32_t(U32(p))) / 2147483648.0f;
    }
}

}  // namespace

Result<PcmSound> WavFile::Decode(const std::vector<uint8_t>& bytes)
{
    using R = Result<PcmSound>;
    const size_t size = bytes.size();
    const uint8_t* b = bytes.data();
    if (size < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0)
        return R::Fail("not a RIFF WAVE file");
    int format = 0, channels = 0, frequency = 0, bits = 0;
    bool haveFormat = false;
    size_t at = 12;
    // A whole 8-byte chunk header must remain, which also means body cannot pass size and the
    // subtraction for available cannot wrap.
    while (at + 8 <= size) {
        const uint8_t* chunk = b + at;
        const size_t length = U32(chunk + 4);
        const size_t body = at + 8;
        const size_t available = size - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16 || length > available) return R::Fail("the format chunk is damaged");
            format = U16(chunk + 8);
            channels = U16(chunk + 10);
            frequency = int(U32(chunk + 12));
            bits = U16(chunk + 22);
            // The sub-format occupies bytes 24 and 25 of the chunk body, hence the minimum length
            // of 26.
            if (format == 0xFFFE && length >= 26) format = U16(chunk + 32);  // extensible: the sub-format
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return R::Fail("the data chunk comes before the format chunk");
            const bool isFloat = format == 3 && bits == 32;
            if (!(format == 1 && (bits == 8 || bits == 16 || bits == 32)) && !isFloat)
                return R::Fail("format " + std::to_string(format) + " with " + std::to_string(bits) +
                               " bits is not PCM or float");
            if (channels < 1 || channels > 8) return R::Fail(std::to_string(channels) + " channels");
            if (frequency < 1000 || frequency > 384000) return R::Fail("a rate of " + std::to_string(frequency));
            const size_t frameBytes = size_t(channels) * size_t(bits / 8);
            // The format checks above guarantee a frame size above zero. Division drops a partial
            // frame: 10 bytes of 16-bit stereo, at 4 bytes a frame, give 2 frames.
            const size_t frames = std::min(length, available) / frameBytes;
            // Checked before the resize, so the limit also bounds the memory taken.
            if (frames > kMaxFrames) return R::Fail("longer than " + std::to_string(kMaxFrames) + " frames");
            PcmSound pcm;
            pcm.channels = channels;
            pcm.frequency = frequency;
            pcm.samples.resize(frames * size_t(channels));
            const uint8_t* p = b + body;
            for (float& s : pcm.samples) {
                s = Sample(p, bits, isFloat);
                p += bits / 8;
            }
            return R::Ok(std::move(pcm));
        }
        // Chunks are padded to an even length.
        at = body + length + (length & 1);
    }
    return R::Fail(haveFormat ? "no data chunk" : "no format chunk");
}

std::vector<uint8_t> WavFile::Header16(int channels, int frequency, uint32_t dataBytes)
{
    std::vector<uint8_t> h;
    h.reserve(44);
    const uint16_t blockAlign = uint16_t(channels * 2);
    h.insert(h.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes: 1000 data
    // bytes give 1036.
    Put32(h, 36 + dataBytes);
    h.insert(h.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(h, 16);
    Put16(h, 1);
    Put16(h, uint16_t(channels));
    Put32(h, uint32_t(frequency));
    Put32(h, uint32_t(frequency) * blockAlign);
    Put16(h, blockAlign);
    Put16(h, 16);
    h.insert(h.end(), {'d', 'a', 't', 'a'});
    Put32(h, dataBytes);
    return h;
}

std::vector<uint8_t> WavFile::Encode16(const float* samples, size_t count)
{
    std::vector<uint8_t> out;
    out.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        const float s = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.0f, 1.0f) : 0.0f;
        // Scaling by 32767 keeps +1 inside the 16-bit range; 32768 would overflow it. For example,
        // 0.5 gives 16383.5, which rounds to 16384.
        Put16(out, uint16_t(int16_t(std::lround(s * 32767.0f))));
    }
    return out;
}

}  // namespace engine
