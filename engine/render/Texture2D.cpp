/*
 * Keeps a texture's pixels in memory as Color32, bottom row first, and moves them to and from PNG,
 * JPEG, render textures and the screen. A PNG set by path may wait undecoded in pendingImage_ with
 * its size and format already known, so code that uses pixels_ calls DecodePending first. Colours
 * are written in the form Store gives them, which keeps pixels_ to what the format can hold. PNG
 * encoding makes and filters the rows in order on the calling thread, then deflates them in one
 * piece or in strips on several threads.
 */
#include "engine/render/Texture2D.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <system_error>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/FileReader.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"

namespace engine {

void Texture2D::Reflect(TypeBuilder<Texture2D>& t)
{
    // Setting "image" runs SetImage, which replaces the size and format with those of the loaded
    // picture.
    t.Property("width", &Texture2D::GetWidthField, &Texture2D::SetWidthField)
        .Property("height", &Texture2D::GetHeightField, &Texture2D::SetHeightField)
        .Property("format", &Texture2D::GetFormatField, &Texture2D::SetFormatField)
        .Field("mipChain", &Texture2D::mipChain_)
        .Property("fill", &Texture2D::GetFillField, &Texture2D::SetFillField)
        .Property("image", &Texture2D::GetImage, &Texture2D::SetImage);
}

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
{
    Reinitialize(width, height, format, mipChain);
    // Reinitialize marks the texture dirty, but a newly made one starts clean.
    dirty_ = false;
}

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, TextureFormat format, bool mipChain)
{
    return std::make_shared<Texture2D>(width, height, format, mipChain);
}

std::shared_ptr<Texture2D> Texture2D::BlackTexture()
{
    RenderSystem* sys = RenderSystem::Current();
    if (sys) return sys->SharedTexture(false);
    // Without a render system each call makes a new texture, so two calls do not return the same
    // object.
    auto t = Create(4, 4, TextureFormat::RGBA32, false);
    t->Fill(Color::Black());
    t->Apply();
    return t;
}

std::shared_ptr<Texture2D> Texture2D::WhiteTexture()
{
    RenderSystem* sys = RenderSystem::Current();
    if (sys) return sys->SharedTexture(true);
    auto t = Create(4, 4, TextureFormat::RGBA32, false);
    t->Fill(Color::White());
    t->Apply();
    return t;
}

bool Texture2D::IsCompressed() const
{
    switch (format_) {
        case TextureFormat::DXT1:
        case TextureFormat::DXT5:
        case TextureFormat::ETC_RGB4:
        case TextureFormat::ETC2_RGBA8:
            return true;
        default:
            return false;
    }
}

bool Texture2D::HasAlpha() const
{
    // A format not listed counts as having alpha, so a new opaque one has to be added here: Store,
    // EncodeToPNG and DecodeNow pick their channels by this answer.
    switch (format_) {
        case TextureFormat::RGB24:
        case TextureFormat::DXT1:
        case TextureFormat::ETC_RGB4:
            return false;
        default:
            return true;
    }
}

int Texture2D::GetMipmapCount() const
{
    // The longer side is halved, rounding down, until it reaches 1: 100 x 20 gives 7 levels (100,
    // 50, 25, 12, 6, 3, 1).
    if (!mipChain_ || width_ <= 0 || height_ <= 0) return 1;
    int n = 1;
    for (int s = std::max(width_, height_); s > 1; s /= 2) ++n;
    return n;
}

bool Texture2D::CheckReadable(const char* op) const
{
    if (readable_) return true;
    Log::Error(std::string("Texture2D.") + op + ": texture '" + name + "' is not readable.");
    return false;
}

bool Texture2D::CheckWritable(const char* op) const
{
    // Readability is checked first, so a texture that is both unreadable and compressed logs one
    // error, not two.
    if (!CheckReadable(op)) return false;
    if (!IsCompressed()) return true;
    Log::Error(std::string("Texture2D.") + op + ": texture '" + name + "' is compressed and cannot be written.");
    return false;
}

Color32 Texture2D::Store(const Color& c) const
{
    // Channels the format lacks are set to 255: (10, 20, 30, 40) is stored as (10, 20, 30, 255) in
    // RGB24 and as (255, 255, 255, 40) in Alpha8.
    Color32 v = c.ToColor32();
    if (!HasAlpha()) v.a = 255;
    if (format_ == TextureFormat::Alpha8) v.r = v.g = v.b = 255;
    return v;
}

Color Texture2D::Load(Color32 c) const
{
    return Color::FromColor32(c);
}

namespace {
int WrapIndex(int i, int size, TextureWrapMode mode)
{
    if (size <= 0) return 0;
    switch (mode) {
        case TextureWrapMode::Repeat: {
            // The remainder keeps the sign of `i`: for size 4, -1 gives -1 and is moved up to 3.
            int r = i % size;
            return r < 0 ? r + size : r;
        }
        case TextureWrapMode::Mirror: {
            // The pattern repeats every two sizes, with the edge texel doubled: for size 4, index
            // 4 gives 3, 5 gives 2, and -1 becomes 7 and then 0.
            int period = size * 2;
            int r = i % period;
            if (r < 0) r += period;
            return r < size ? r : period - 1 - r;
        }
        case TextureWrapMode::MirrorOnce: {
            // Reflects once about zero and then holds the last texel: for size 4, -1 gives 0, -3
            // gives 2 and 9 gives 3.
            int m = i < 0 ? -i - 1 : i;
            return std::min(m, size - 1);
        }
        case TextureWrapMode::Clamp:
            break;
    }
    return std::clamp(i, 0, size - 1);
}
}  // namespace

Color Texture2D::GetPixel(int x, int y) const
{
    if (!CheckReadable("GetPixel")) return Color();
    // This has to come before the empty test, because pixels_ is also empty while a picture waits
    // to be decoded.
    DecodePending();
    if (pixels_.empty()) return Color();
    x = WrapIndex(x, width_, wrapMode_);
    y = WrapIndex(y, height_, wrapMode_);
    return Load(pixels_[Index(x, y)]);
}

void Texture2D::SetPixel(int x, int y, const Color& color)
{
    if (!CheckWritable("SetPixel")) return;
    // Writes outside the texture are dropped silently, whereas GetPixel wraps its coordinates. The
    // size is known even for a waiting picture, so a miss costs no decoding.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    DecodePending();
    pixels_[Index(x, y)] = Store(color);
    dirty_ = true;
}

Color Texture2D::GetPixelBilinear(float u, float v) const
{
    if (!CheckReadable("GetPixelBilinear")) return Color();
    DecodePending();
    if (pixels_.empty()) return Color();
    // Texel centres lie at half steps: with width 4, u = 0.5 gives 1.5, an even blend of texels 1
    // and 2.
    float fx = u * float(width_) - 0.5f;
    float fy = v * float(height_) - 0.5f;
    // Floor is needed because a plain cast rounds towards zero: u = 0 gives -0.5, which must
    // become texel -1 with weight 0.5. GetPixel then wraps the -1 by the wrap mode.
    int x0 = int(std::floor(fx));
    int y0 = int(std::floor(fy));
    float tx = fx - float(x0);
    float ty = fy - float(y0);
    Color c00 = GetPixel(x0, y0), c10 = GetPixel(x0 + 1, y0);
    Color c01 = GetPixel(x0, y0 + 1), c11 = GetPixel(x0 + 1, y0 + 1);
    return Color::LerpUnclamped(Color::LerpUnclamped(c00, c10, tx), Color::LerpUnclamped(c01, c11, tx), ty);
}

std::vector<Color> Texture2D::GetPixels() const
{
    return GetPixels(0, 0, width_, height_);
}

std::vector<Color> Texture2D::GetPixels(int x, int y, int w, int h) const
{
    if (!CheckReadable("GetPixels")) return {};
    // A block of zero width or height inside the texture passes and gives an empty result without
    // an error.
    if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > width_ || y + h > height_) {
        Log::Error("Texture2D.GetPixels: the block is outside texture '" + name + "'.");
        return {};
    }
    DecodePending();
    std::vector<Color> out;
    out.reserve(size_t(w) * size_t(h));
    // The block comes out row by row from its bottom, pixel (i, j) at j * w + i, the same layout
    // SetPixels takes.
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) out.push_back(Load(pixels_[Index(x + i, y + j)]));
    return out;
}

void Texture2D::SetPixels(const std::vector<Color>& colors)
{
    SetPixels(0, 0, width_, height_, colors);
}

void Texture2D::SetPixels(int x, int y, int w, int h, const std::vector<Color>& colors)
{
    if (!CheckWritable("SetPixels")) return;
    // Everything is checked before the first write, so a refused block leaves the pixels as they
    // were.
    if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > width_ || y + h > height_ ||
        colors.size() != size_t(w) * size_t(h)) {
        Log::Error("Texture2D.SetPixels: the block or the array size does not fit texture '" + name + "'.");
        return;
    }
    DecodePending();
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) pixels_[Index(x + i, y + j)] = Store(colors[size_t(j) * size_t(w) + size_t(i)]);
    dirty_ = true;
}

std::vector<Color32> Texture2D::GetPixels32() const
{
    if (!CheckReadable("GetPixels32")) return {};
    DecodePending();
    return pixels_;
}

void Texture2D::SetPixels32(const std::vector<Color32>& colors)
{
    if (!CheckWritable("SetPixels32")) return;
    // Decoding comes before the size check, since pixels_ has no elements while a picture is
    // waiting.
    DecodePending();
    if (colors.size() != pixels_.size()) {
        Log::Error("Texture2D.SetPixels32: the array size does not fit texture '" + name + "'.");
        return;
    }
    // Each value still goes through Store, so that an opaque or alpha-only format keeps its fixed
    // channels.
    for (size_t i = 0; i < colors.size(); ++i) pixels_[i] = Store(Color::FromColor32(colors[i]));
    dirty_ = true;
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable)
{
    (void)updateMipmaps;
    // No pixels are moved or freed here. After makeNoLongerReadable the checked accessors refuse
    // access until Reinitialize, LoadImage or DeferImage sets readable_ again.
    ++applyCount_;
    dirty_ = false;
    if (makeNoLongerReadable) readable_ = false;
}

bool Texture2D::Reinitialize(int width, int height)
{
    return Reinitialize(width, height, format_, mipChain_);
}

bool Texture2D::Reinitialize(int width, int height, TextureFormat format, bool mipChain)
{
    // A refused size changes nothing. Zero is accepted and gives a texture without pixels.
    if (width < 0 || height < 0 || width > kMaxDimension || height > kMaxDimension) {
        Log::Error("Texture2D: size " + std::to_string(width) + " x " + std::to_string(height) + " is out of range.");
        return false;
    }
    width_ = width;
    height_ = height;
    format_ = format;
    mipChain_ = mipChain;
    readable_ = true;
    // A picture still waiting is dropped, or it would later be decoded over the new pixels.
    pendingImage_.clear();
    // Store looks at format_, so the fill comes after the new format is set.
    pixels_.assign(size_t(width) * size_t(height), Store(Color()));
    dirty_ = true;
    return true;
}

void Texture2D::Compress(bool highQuality)
{
    (void)highQuality;
    // Only the format changes: pixels_ stays one Color32 per pixel, so reading still works, while
    // CheckWritable refuses later writes.
    if (IsCompressed()) return;
    DecodePending();
    format_ = HasAlpha() && format_ != TextureFormat::Alpha8 ? TextureFormat::DXT5 : TextureFormat::DXT1;
    if (format_ == TextureFormat::DXT1)
        for (auto& p : pixels_) p.a = 255;
}

void Texture2D::Fill(const Color& color)
{
    if (!CheckWritable("Fill")) return;
    DecodePending();
    std::fill(pixels_.begin(), pixels_.end(), Store(color));
    dirty_ = true;
}

// ------------------------------------------------------------------ codecs

namespace {
// PNG fields and the zlib checksum are stored high byte first: 258 becomes 0, 0, 1, 2.
void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    out.insert(out.end(), {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)});
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, size_t size)
{
    PutU32(out, uint32_t(size));
    // The length written above counts the data alone, but the checksum covers the type as well, so
    // it starts here.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    PutU32(out, uint32_t(crc32(0, out.data() + start, uInt(out.size() - start))));
}

// Rows as the file stores them: each row's difference from the row above it, behind the filter's byte.
struct RowFilter {
    explicit RowFilter(size_t stride) : stride(stride), above(stride), here(stride) {}
    // Writes file row y (`row` makes them in order) into `d`, stride + 1 bytes.
    template <typename Row>
    void Next(const Row& row, size_t y, uint8_t* d)
    {
        // The differences wrap modulo 256: a 5 below a 10 is stored as 251, and a reader adds 10
        // to get 5 back.
        row(y, here.data());
        d[0] = y == 0 ? 0 : 2;  // none for the first row, "up" below it
        if (y == 0)
            std::memcpy(d + 1, here.data(), stride);
        else
            for (size_t i = 0; i < stride; ++i) d[1 + i] = uint8_t(here[i] - above[i]);
        // This row becomes `above` for the next call without a copy, which is why rows must come
        // one after another from 0.
        std::swap(above, here);
    }
    size_t stride;
    std::vector<uint8_t> above, here;
};

// Deflates `size` bytes onto `packed` through `buffer`, flushing as `flush` asks (Z_FINISH: ending the stream).
bool Pack(z_stream& z, uint8_t* buffer, size_t bufferSize, std::vector<uint8_t>& packed, const uint8_t* data,
          size_t size, int flush)
{
    // The cast is there for zlib's non-const input pointer; deflate only reads through it.
    z.next_in = const_cast<uint8_t*>(data);
    z.avail_in = uInt(size);
    int status = Z_OK;
    do {
        z.next_out = buffer;
        z.avail_out = uInt(bufferSize);
        status = deflate(&z, flush);
        // Z_BUF_ERROR is no failure here: when output exactly fills the buffer, one more call is
        // made and may find nothing left to do.
        if (status == Z_STREAM_ERROR) return false;
        packed.insert(packed.end(), buffer, buffer + (bufferSize - z.avail_out));
    } while (z.avail_out == 0);
    // Success means that all input was taken and, when finishing, that the end of the stream was
    // really written.
    return z.avail_in == 0 && (flush != Z_FINISH || status == Z_STREAM_END);
}

// The picture's zlib stream in one piece. Rows are deflated as they are made, so only the packed picture
// is held, not the whole filtered picture.
template <typename Row>
bool DeflateWhole(std::vector<uint8_t>& packed, int height, size_t stride, const Row& row)
{
    RowFilter filter(stride);
    std::vector<uint8_t> line(stride + 1), buffer(1 << 16);
    z_stream z{};
    // This form of init makes zlib write the stream's header and checksum itself; DeflateStrips
    // has to add both by hand.
    if (deflateInit(&z, Z_BEST_SPEED) != Z_OK) return false;
    bool ok = true;
    for (size_t y = 0; ok && y < size_t(height); ++y) {
        filter.Next(row, y, line.data());
        ok = Pack(z, buffer.data(), buffer.size(), packed, line.data(), line.size(), Z_NO_FLUSH);
    }
    // Deflate may still hold back data from earlier rows, so a last call without input drains it
    // and ends the stream.
    ok = ok && Pack(z, buffer.data(), buffer.size(), packed, nullptr, 0, Z_FINISH);
    deflateEnd(&z);
    return ok;
}

constexpr size_t kWindow = size_t(1) << 15;  // how far back deflate reaches

// A horizontal strip of the filtered rows, deflated on its own into raw deflate blocks that end on a whole
// byte (the last strip's ending the stream): the strips' blocks one after another are one stream. A strip
// starts from the rows just before it, so it packs about as well as one long stream does. Its memory is
// taken on the thread that makes the rows: the deflating threads only give memory back, and make no heaps
// of their own.
struct Strip {
    std::vector<uint8_t> rows, before, packed;
    z_stream z{};
    // 1 is the Adler-32 value of no bytes at all.
    uLong adler = 1;
    // Kept apart because Deflate frees `rows` before the checksums are combined, which needs each
    // strip's length.
    size_t length = 0;  // of the rows
    bool last = false, ok = false;
    std::jthread worker;

    Strip() = default;
    // The worker holds a reference to its strip and zlib's state points back at `z`, so a strip
    // must stay at the address where it was started.
    Strip(const Strip&) = delete;
    Strip& operator=(const Strip&) = delete;
    ~Strip()
    {
        // The thread may still be using `z` when DeflateStrips returns early, so it is joined
        // first. deflateEnd nulls `state`, so a stream Deflate has already ended is not ended
        // twice.
        if (worker.joinable()) worker.join();
        if (z.state) deflateEnd(&z);
    }

    bool Start()
    {
        // Negative window bits ask for raw deflate with a 32 KiB window: no header or checksum
        // that would stand between joined strips.
        if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
        // `rows` must be filled before this call, since the room is worked out from its size.
        packed.reserve(deflateBound(&z, uLong(rows.size())) + 64);
        return true;
    }

    void Deflate()
    {
        // The dictionary lets matches reach back into the strip before. A reader of the joined
        // stream has those same bytes in its window at that point. The first strip has none.
        ok = before.empty() || deflateSetDictionary(&z, before.data(), uInt(before.size())) == Z_OK;
        uint8_t buffer[1 << 14];
        // A sync flush ends on a whole byte but leaves the stream open; finishing an earlier strip
        // would make a reader stop there.
        ok = ok && Pack(z, buffer, sizeof buffer, packed, rows.data(), rows.size(), last ? Z_FINISH : Z_SYNC_FLUSH);
        deflateEnd(&z);
        // The checksum is of the unpacked bytes, so it is taken before they are freed.
        adler = adler32(1, rows.data(), uInt(rows.size()));
        length = rows.size();
        // Swapping with an empty vector gives the memory back, where clear() would keep the
        // capacity.
        std::vector<uint8_t>().swap(rows);
        std::vector<uint8_t>().swap(before);
    }
};

// The picture's zlib stream in `count` strips deflated at once, appended to `out` with room for `more`
// bytes after it: this thread makes the rows in order and hands each strip made to a thread of its own,
// then deflates the last itself.
template <typename Row>
bool DeflateStrips(std::vector<uint8_t>& out, size_t more, int height, size_t stride, int count, const Row& row)
{
    const size_t line = stride + 1;
    // Rounded up, so there may be fewer strips than asked for: 100 rows in 8 give 13 per strip and
    // 9 in the last, while 10 rows in 8 give 2 per strip and only 5 strips.
    const size_t perStrip = (size_t(height) + size_t(count) - 1) / size_t(count);
    std::vector<Strip> strips((size_t(height) + perStrip - 1) / perStrip);
    RowFilter filter(stride);
    std::vector<uint8_t> recent;  // the last kWindow bytes of the rows made so far
    size_t y = 0;
    for (size_t k = 0; k < strips.size(); ++k) {
        Strip& s = strips[k];
        const size_t n = std::min(perStrip, size_t(height) - y);
        s.rows.resize(n * line);
        // `y` and the filter carry on across strips, so a strip's first row is the difference from
        // the last row of the strip before.
        for (size_t i = 0; i < n; ++i, ++y) filter.Next(row, y, s.rows.data() + i * line);
        s.last = k + 1 == strips.size();
        // A copy, because `recent` changes for the next strip while this one may still be
        // deflating.
        s.before = recent;
        if (!s.Start()) return false;
        if (s.last) {
            s.Deflate();
            break;
        }
        // The tail must be taken before the thread starts, as Deflate frees `rows`. Short strips
        // add up: two of 20000 bytes make 40000, trimmed to the last 32768.
        const size_t keep = std::min(s.rows.size(), kWindow);
        recent.insert(recent.end(), s.rows.end() - ptrdiff_t(keep), s.rows.end());
        if (recent.size() > kWindow) recent.erase(recent.begin(), recent.end() - ptrdiff_t(kWindow));
        try {
            s.worker = std::jthread([&s] { s.Deflate(); });
        } catch (const std::system_error&) {
            // When no thread can be started the strip is deflated here, which is slower but gives
            // the same bytes.
            s.Deflate();
        }
    }
    bool ok = true;
    for (Strip& s : strips) {
        // The join comes before `ok` is read, since the worker writes it. The loop goes through
        // all strips even after one has failed.
        if (s.worker.joinable()) s.worker.join();
        ok = ok && s.ok;
    }
    if (!ok) return false;
    // Each strip's bytes go as they are copied: the packed picture is not held twice.
    size_t size = 2 + 4 + more;
    for (const Strip& s : strips) size += s.packed.size();
    // The sum is the 2 header bytes, the 4 checksum bytes, the strips and `more`, so the appends
    // that follow need no further growth.
    out.reserve(out.size() + size);
    out.insert(out.end(), {0x78, 0x01});  // deflate, 32 KiB window, fastest level
    uLong adler = 1;
    for (Strip& s : strips) {
        out.insert(out.end(), s.packed.begin(), s.packed.end());
        std::vector<uint8_t>().swap(s.packed);
        // Joins the strips' checksums in file order without going over the data again; the length
        // tells how far the earlier bytes are shifted.
        adler = adler32_combine(adler, s.adler, z_off_t(s.length));
    }
    PutU32(out, uint32_t(adler));
    return true;
}

// Pictures of less filtered data than this are deflated in one piece.
constexpr size_t kStripBytes = size_t(1) << 18;
constexpr int kMostStrips = 8;

int StripsFor(size_t bytes)
{
    if (bytes < kStripBytes) return 1;
    // hardware_concurrency may return 0 when the number is not known.
    const int threads = int(std::max(1u, std::thread::hardware_concurrency()));
    // With 16 threads, 300000 bytes give 300000 / 131072 = 2 strips, and from 1 MiB on the limit
    // of 8 holds.
    return int(std::min<size_t>({size_t(kMostStrips), size_t(threads), bytes / (kStripBytes / 2)}));
}

// A PNG of `height` rows of `width` pixels of `comp` (3 or 4) bytes, deflated in `strips` strips (0: as
// many as its size calls for). `row(y, bytes)` writes file row y (the top one is 0) into `bytes`; it is
// called in order, on this thread.
template <typename Row>
bool WritePng(std::vector<uint8_t>& out, int width, int height, int comp, const Row& row, int strips = 0)
{
    const size_t stride = size_t(width) * size_t(comp);
    if (strips <= 0) strips = StripsFor(size_t(height) * (stride + 1));
    // Without this limit there could be more strips asked for than rows; a picture of one row is
    // deflated whole.
    strips = std::min(strips, height);
    static constexpr uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    out.assign(std::begin(kSignature), std::end(kSignature));
    uint8_t header[13];
    for (int i = 0; i < 4; ++i) {
        header[i] = uint8_t(uint32_t(width) >> (24 - 8 * i));
        header[4 + i] = uint8_t(uint32_t(height) >> (24 - 8 * i));
    }
    header[8] = 8;                  // bits per channel
    header[9] = comp == 4 ? 6 : 2;  // RGBA or RGB
    // Deflate compression, the standard set of row filters and no interlacing.
    header[10] = header[11] = header[12] = 0;
    PutChunk(out, "IHDR", header, sizeof header);
    if (strips <= 1) {
        std::vector<uint8_t> packed;
        if (!DeflateWhole(packed, height, stride, row)) return false;
        PutChunk(out, "IDAT", packed.data(), packed.size());
    } else {
        // The chunk is written in place, its length filled in once the stream is there.
        const size_t start = out.size();
        PutU32(out, 0);
        out.insert(out.end(), {'I', 'D', 'A', 'T'});
        // Room for this chunk's 4-byte checksum and the 12 bytes of the empty IEND chunk.
        if (!DeflateStrips(out, 4 + 12, height, stride, strips, row)) return false;
        // The 8 bytes are the length and type fields, which the length leaves out. The checksum
        // below starts 4 bytes in, at the type.
        const size_t size = out.size() - start - 8;
        for (int i = 0; i < 4; ++i) out[start + size_t(i)] = uint8_t(uint32_t(size) >> (24 - 8 * i));
        PutU32(out, uint32_t(crc32(0, out.data() + start + 4, uInt(size + 4))));
    }
    PutChunk(out, "IEND", nullptr, 0);
    return true;
}

// Decodes PNG or JPEG bytes to `want` (3 or 4) channels, bottom row first.
bool Decode(const std::vector<uint8_t>& data, int want, int& w, int& h, std::vector<Color32>& out)
{
    int gotComp = 0;
    unsigned char* decoded = stbi_load_from_memory(data.data(), int(data.size()), &w, &h, &gotComp, want);
    if (!decoded) return false;
    std::vector<Color32> pixels(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The decoder gives the top row first, so the rows are turned over: with h = 3, row 0
            // is read from row 2.
            const unsigned char* s = decoded + (size_t(h - 1 - y) * size_t(w) + size_t(x)) * size_t(want);
            pixels[size_t(y) * size_t(w) + size_t(x)] = Color32(s[0], s[1], s[2], want == 4 ? s[3] : 255);
        }
    stbi_image_free(decoded);
    // `out` is replaced only on success, so a failed decode leaves the caller's pixels alone.
    out = std::move(pixels);
    return true;
}

uint32_t GetU32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// A PNG whose chunks are all there, from IHDR through image data to IEND: what is left to go wrong
// is inside the compressed pixels, which only decoding finds.
bool WellFormedPng(const std::vector<uint8_t>& data)
{
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (data.size() < 8 || data.size() > size_t(INT_MAX) || std::memcmp(data.data(), kPng, 8) != 0) return false;
    size_t at = 8;
    bool first = true, sawData = false;
    // 12 bytes are the smallest chunk: length, type and checksum without data.
    while (data.size() - at >= 12) {
        const uint32_t length = GetU32(&data[at]);
        const uint8_t* type = &data[at + 4];
        // Comparing with what is left, not adding to `at`, cannot overflow and keeps `at` within
        // the data.
        if (length > data.size() - at - 12) return false;
        if (first && std::memcmp(type, "IHDR", 4) != 0) return false;
        first = false;
        // An empty IDAT chunk does not count as image data. Chunk checksums are not compared here.
        if (std::memcmp(type, "IDAT", 4) == 0) sawData = sawData || length > 0;
        if (std::memcmp(type, "IEND", 4) == 0) return sawData;
        at += 12 + size_t(length);
    }
    // The data ran out before an IEND chunk, as in a file that was cut short.
    return false;
}

// The JPEG writer hands over its output piece by piece; `context` is the vector that collects it.
void AppendBytes(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

std::vector<uint8_t> Texture2D::EncodeToPNG() const
{
    std::vector<uint8_t> out;
    if (!CheckReadable("EncodeToPNG")) return out;
    if (width_ <= 0 || height_ <= 0) {
        Log::Error("Texture2D.EncodeToPNG: texture '" + name + "' is empty.");
        return out;
    }
    DecodePending();
    int comp = HasAlpha() ? 4 : 3;
    // The file stores the top row first; the texture keeps the bottom row first.
    auto row = [&](size_t y, uint8_t* d) {
        for (int x = 0; x < width_; ++x, d += comp) {
            const Color32& p = pixels_[Index(x, height_ - 1 - int(y))];
            d[0] = p.r;
            d[1] = p.g;
            d[2] = p.b;
            if (comp == 4) d[3] = p.a;
        }
    };
    // WritePng calls `row` on this thread only, so the workers never touch pixels_.
    if (!WritePng(out, width_, height_, comp, row)) {
        Log::Error("Texture2D.EncodeToPNG: encoding texture '" + name + "' failed.");
        out.clear();
    }
    return out;
}

std::vector<uint8_t> EncodePngRows(int width, int height, int comp, const std::function<void(size_t, uint8_t*)>& row,
                                   int strips)
{
    std::vector<uint8_t> out;
    // Wrong arguments and failed encoding both give an empty result without a log entry, so
    // reporting is left to the caller.
    if (width <= 0 || height <= 0 || (comp != 3 && comp != 4) || !WritePng(out, width, height, comp, row, strips))
        out.clear();
    return out;
}

std::vector<uint8_t> Texture2D::EncodeToJPG(int quality) const
{
    std::vector<uint8_t> out;
    if (!CheckReadable("EncodeToJPG")) return out;
    if (width_ <= 0 || height_ <= 0) {
        Log::Error("Texture2D.EncodeToJPG: texture '" + name + "' is empty.");
        return out;
    }
    DecodePending();
    // JPEG has no alpha, so three channels are passed whatever the format is.
    std::vector<uint8_t> rows(size_t(width_) * size_t(height_) * 3u);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const Color32& p = pixels_[Index(x, height_ - 1 - y)];
            uint8_t* d = &rows[(size_t(y) * size_t(width_) + size_t(x)) * 3u];
            d[0] = p.r;
            d[1] = p.g;
            d[2] = p.b;
        }
    if (!stbi_write_jpg_to_func(&AppendBytes, &out, width_, height_, 3, rows.data(), std::clamp(quality, 1, 100))) {
        Log::Error("Texture2D.EncodeToJPG: encoding texture '" + name + "' failed.");
        out.clear();
    }
    return out;
}

bool Texture2D::LoadImage(const std::vector<uint8_t>& data, bool markNonReadable)
{
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::string who = "Texture2D.LoadImage ('" + name + "'): ";
    // stb_image can read other kinds of picture too, so the leading bytes decide what is accepted.
    bool png = data.size() >= 8 && std::memcmp(data.data(), kPng, 8) == 0;
    bool jpg = data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
    if (!png && !jpg) {
        Log::Error(who + "the data (" + std::to_string(data.size()) + " bytes) is not a PNG or JPEG picture.");
        return false;
    }
    if (data.size() > size_t(INT_MAX)) {
        Log::Error(who + "the data is too large.");
        return false;
    }
    int w = 0, h = 0, comp = 0;
    // The size is read from the header first, so an oversized picture is refused before memory for
    // its pixels is taken.
    if (!stbi_info_from_memory(data.data(), int(data.size()), &w, &h, &comp)) {
        Log::Error(who + "the picture is damaged (" + stbi_failure_reason() + ").");
        return false;
    }
    if (w <= 0 || h <= 0 || w > kMaxDecodeDimension || h > kMaxDecodeDimension) {
        Log::Error(who + "a picture of " + std::to_string(w) + " x " + std::to_string(h) + " is refused (at most " +
                   std::to_string(kMaxDecodeDimension) + " per side).");
        return false;
    }
    // 2 channels are grey with alpha and 4 are RGBA; anything else is stored without alpha.
    int want = png && (comp == 2 || comp == 4) ? 4 : 3;
    // Decoding into a local keeps the texture's old size, format and pixels when the picture turns
    // out damaged.
    std::vector<Color32> pixels;
    if (!Decode(data, want, w, h, pixels)) {
        Log::Error(who + "the picture is damaged (" + stbi_failure_reason() + ").");
        return false;
    }
    width_ = w;
    height_ = h;
    format_ = want == 4 ? TextureFormat::RGBA32 : TextureFormat::RGB24;
    pixels_ = std::move(pixels);
    pendingImage_.clear();
    readable_ = true;
    Apply(true, markNonReadable);
    return true;
}

bool Texture2D::DeferImage(std::vector<uint8_t>& data)
{
    // Refusals are silent and leave `data` untouched, so that the caller can hand the same bytes
    // to LoadImage, which reports what is wrong.
    if (!WellFormedPng(data)) return false;
    int w = 0, h = 0, comp = 0;
    if (!stbi_info_from_memory(data.data(), int(data.size()), &w, &h, &comp)) return false;
    if (w <= 0 || h <= 0 || w > kMaxDecodeDimension || h > kMaxDecodeDimension) return false;
    // The state LoadImage leaves, but for the pixels.
    width_ = w;
    height_ = h;
    format_ = comp == 2 || comp == 4 ? TextureFormat::RGBA32 : TextureFormat::RGB24;
    pixels_.clear();
    // Taken only after every check has passed. A size above zero with no pixels and bytes here is
    // the waiting state.
    pendingImage_ = std::move(data);
    readable_ = true;
    Apply(true, false);
    return true;
}

void Texture2D::DecodeNow() const
{
    std::vector<uint8_t> data = std::move(pendingImage_);
    // The bytes are given up even if decoding fails, so a damaged picture is reported once and not
    // tried again.
    pendingImage_.clear();
    int w = width_, h = height_;
    // Decode overwrites `w` and `h`, so copies are passed and compared with the size already given
    // out from the header.
    if (!Decode(data, HasAlpha() ? 4 : 3, w, h, pixels_) || w != width_ || h != height_) {
        Log::Error("Texture2D.LoadImage ('" + name + "'): the picture is damaged (" + stbi_failure_reason() + ").");
        // Blank pixels keep pixels_ at width times height, which the indexing in the accessors
        // relies on.
        pixels_.assign(size_t(width_) * size_t(height_), Store(Color()));
    }
}

bool Texture2D::LoadImageFile(const std::string& filePath)
{
    auto bytes = FileReader::ReadBytes(filePath);
    if (!bytes) {
        Log::Error("Texture2D: cannot read the image file " + filePath + ": " + bytes.error());
        return false;
    }
    return LoadImage(bytes.value());
}

void Texture2D::SetImage(std::string path)
{
    imagePath_ = std::move(path);
    // The path is kept even when it is empty or refused below; an empty one leaves the current
    // picture in place.
    if (imagePath_.empty()) return;
    // Two dots anywhere are refused, even inside a name such as "a..b.png".
    if (imagePath_.find("..") != std::string::npos || imagePath_.front() == '/') {
        Log::Error("Texture2D: image path '" + imagePath_ + "' must stay inside the resources folder.");
        return;
    }
    // Headless runs never look at most pictures: a sound PNG waits undecoded until its pixels are used.
    const std::string file = Application::DataPath() + "/resources/" + imagePath_;
    auto bytes = FileReader::ReadBytes(file);
    if (!bytes) {
        Log::Error("Texture2D: cannot read the image file " + file + ": " + bytes.error());
        return;
    }
    // JPEG files and PNGs with broken chunks are not deferred and go through LoadImage at once.
    if (!DeferImage(bytes.value())) LoadImage(bytes.value());
}

void Texture2D::ReadPixels(const Rect& source, int destX, int destY, bool recalculateMipMaps)
{
    (void)recalculateMipMaps;
    if (!CheckWritable("ReadPixels")) return;
    DecodePending();
    int sx = int(std::floor(source.x)), sy = int(std::floor(source.y));
    int sw = int(std::floor(source.width)), sh = int(std::floor(source.height));
    int tw = 0, th = 0;
    // A drawn screen is read where the renderer keeps it; anything else is composed into `copy`.
    std::vector<Color32> copy;
    const std::vector<Color32>* drawn = nullptr;
    // An active render texture takes precedence over the screen.
    if (RenderTexture* rt = RenderTexture::GetActive()) {
        tw = rt->GetWidth();
        th = rt->GetHeight();
        copy = rt->GetPixels32();
    } else {
        tw = std::max(Screen::Width(), 0);
        th = std::max(Screen::Height(), 0);
        // The result is used in place without a copy; when it is null, the cameras' clear colours
        // stand in for the frame.
        if (RenderSystem* sys = RenderSystem::Current()) drawn = sys->ReadScreen(tw, th);
        if (!drawn) copy = RenderSystem::ClearColours(tw, th);
    }
    const std::vector<Color32>& target = drawn ? *drawn : copy;
    // Every channel goes to a colour and back on its own, so one table of the 256 byte values stores
    // each pixel as Store would, without the float round trip per pixel of a whole screen.
    std::array<uint8_t, 256> through{};
    for (int v = 0; v < 256; ++v) {
        const uint8_t b = uint8_t(v);
        through[size_t(v)] = Color::FromColor32({b, b, b, b}).ToColor32().r;
    }
    const bool opaque = !HasAlpha(), alphaOnly = format_ == TextureFormat::Alpha8;
    for (int j = 0; j < sh; ++j)
        for (int i = 0; i < sw; ++i) {
            int srcX = sx + i, srcY = sy + j, dx = destX + i, dy = destY + j;
            // Pixels outside the source or the texture are skipped and keep their old value: with
            // destX = -2 the first two source columns are dropped.
            if (srcX < 0 || srcY < 0 || srcX >= tw || srcY >= th) continue;
            if (dx < 0 || dy < 0 || dx >= width_ || dy >= height_) continue;
            const Color32& c = target[size_t(srcY) * size_t(tw) + size_t(srcX)];
            Color32 v{through[c.r], through[c.g], through[c.b], through[c.a]};
            // These two lines repeat Store's rules for missing channels and must be kept in step
            // with it.
            if (opaque) v.a = 255;
            if (alphaOnly) v.r = v.g = v.b = 255;
            pixels_[Index(dx, dy)] = v;
        }
    dirty_ = true;
}

}  // namespace engine
