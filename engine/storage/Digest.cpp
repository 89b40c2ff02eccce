#include "engine/storage/Digest.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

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

struct ContextDeleter {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
using Context = std::unique_ptr<EVP_MD_CTX, ContextDeleter>;

// One-shot digests cannot fail for in-memory input short of running out of memory; an empty text
// then tells the caller that no digest was made rather than a wrong one.
std::string OfBytes(const EVP_MD* md, const void* data, std::size_t size)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data, size, digest, &length, md, nullptr) != 1) return {};
    return Hex(digest, length);
}

Result<std::string> OfFile(const EVP_MD* md, const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Result<std::string>::Fail("Cannot open '" + path + "': " + std::strerror(errno));
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);

    Context ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1) {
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
        if (EVP_DigestUpdate(ctx.get(), buffer.get(), std::size_t(got)) != 1) {
            ::close(fd);
            return Result<std::string>::Fail("Digest of '" + path + "' failed");
        }
    }
    ::close(fd);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1)
        return Result<std::string>::Fail("Digest of '" + path + "' failed");
    return Result<std::string>::Ok(Hex(digest, length));
}

}  // namespace

std::string Digest::Sha1(std::string_view bytes)
{
    return OfBytes(EVP_sha1(), bytes.data(), bytes.size());
}
std::string Digest::Sha1(std::span<const std::uint8_t> bytes)
{
    return OfBytes(EVP_sha1(), bytes.data(), bytes.size());
}
std::string Digest::Md5(std::string_view bytes)
{
    return OfBytes(EVP_md5(), bytes.data(), bytes.size());
}
std::string Digest::Md5(std::span<const std::uint8_t> bytes)
{
    return OfBytes(EVP_md5(), bytes.data(), bytes.size());
}
Result<std::string> Digest::Sha1File(const std::string& path)
{
    return OfFile(EVP_sha1(), path);
}
Result<std::string> Digest::Md5File(const std::string& path)
{
    return OfFile(EVP_md5(), path);
}

}  // namespace engine
