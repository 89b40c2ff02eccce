#include "engine/storage/Digest.h"

#include <fcntl.h>
#include <unistd.h>
// The digests' own entry points, not the algorithm-fetching interface: that one builds the crypto
// library's whole table of algorithms on the first digest of a run (about a millisecond of every
// start-up, for one short text), and the block functions underneath are the same.
#define OPENSSL_SUPPRESS_DEPRECATED 1
#include <openssl/md5.h>
#include <openssl/sha.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace engine {

namespace {

std::string Hex(const unsigned char* bytes, unsigned int count)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(std::size_t(count) * 2, '0');
    for (unsigned int i = 0; i < count; ++i) {
        out[2 * i] = kDigits[bytes[i] >> 4];
        out[2 * i + 1] = kDigits[bytes[i] & 0x0f];
    }
    return out;
}

// One digest's block functions and the size of its result.
template <typename Context, int (*Init)(Context*), int (*Update)(Context*, const void*, std::size_t),
          int (*Final)(unsigned char*, Context*), unsigned int kBytes>
struct Algorithm {
    using Ctx = Context;
    static bool Start(Context& c) { return Init(&c) == 1; }
    static bool Add(Context& c, const void* data, std::size_t size) { return Update(&c, data, size) == 1; }
    static bool End(Context& c, unsigned char* out) { return Final(out, &c) == 1; }
    static constexpr unsigned int kDigestBytes = kBytes;
};
using Sha1Algorithm = Algorithm<SHA_CTX, SHA1_Init, SHA1_Update, SHA1_Final, SHA_DIGEST_LENGTH>;
using Md5Algorithm = Algorithm<MD5_CTX, MD5_Init, MD5_Update, MD5_Final, MD5_DIGEST_LENGTH>;

// One-shot digests cannot fail for in-memory input; an empty text would tell the caller that no
// digest was made rather than a wrong one.
template <typename A>
std::string OfBytes(const void* data, std::size_t size)
{
    typename A::Ctx ctx;
    unsigned char digest[A::kDigestBytes];
    if (!A::Start(ctx) || !A::Add(ctx, data, size) || !A::End(ctx, digest)) return {};
    return Hex(digest, A::kDigestBytes);
}

template <typename A>
Result<std::string> OfFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Result<std::string>::Fail("Cannot open '" + path + "': " + std::strerror(errno));
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);

    typename A::Ctx ctx;
    if (!A::Start(ctx)) {
        ::close(fd);
        return Result<std::string>::Fail("Cannot start a digest of '" + path + "'");
    }
    // Large enough to keep the system calls few, small enough that what read() copied is still in the
    // core's own cache when the digest reads it (measured fastest here among 32 KiB to 1 MiB).
    constexpr std::size_t kChunk = std::size_t(256) << 10;
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[kChunk]);
    for (;;) {
        const ssize_t got = ::read(fd, buffer.get(), kChunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            const std::string reason = std::strerror(errno);
            ::close(fd);
            return Result<std::string>::Fail("Cannot read '" + path + "': " + reason);
        }
        if (got == 0) break;
        if (!A::Add(ctx, buffer.get(), std::size_t(got))) {
            ::close(fd);
            return Result<std::string>::Fail("Digest of '" + path + "' failed");
        }
    }
    ::close(fd);
    unsigned char digest[A::kDigestBytes];
    if (!A::End(ctx, digest)) return Result<std::string>::Fail("Digest of '" + path + "' failed");
    return Result<std::string>::Ok(Hex(digest, A::kDigestBytes));
}

}  // namespace

std::string Digest::Sha1(std::string_view bytes)
{
    return OfBytes<Sha1Algorithm>(bytes.data(), bytes.size());
}
std::string Digest::Sha1(std::span<const std::uint8_t> bytes)
{
    return OfBytes<Sha1Algorithm>(bytes.data(), bytes.size());
}
std::string Digest::Md5(std::string_view bytes)
{
    return OfBytes<Md5Algorithm>(bytes.data(), bytes.size());
}
std::string Digest::Md5(std::span<const std::uint8_t> bytes)
{
    return OfBytes<Md5Algorithm>(bytes.data(), bytes.size());
}
Result<std::string> Digest::Sha1File(const std::string& path)
{
    return OfFile<Sha1Algorithm>(path);
}
Result<std::string> Digest::Md5File(const std::string& path)
{
    return OfFile<Md5Algorithm>(path);
}

}  // namespace engine
