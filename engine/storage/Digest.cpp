/*
 * Makes SHA-1 and MD5 digests as hexadecimal text through functions looked up at run time in a
 * crypto library. The calls without a library argument forward to their With counterparts, which
 * get the function table from the DigestLibrary and hand it to DigestOf for memory or DigestOfFile
 * for files. Both of those drive a Hasher through Start, Add and End. The table is filled once and
 * only read afterwards, so threads share it while each digest keeps its own context. A null table
 * becomes an empty text for bytes and a failed result for files.
 */
#include "engine/storage/Digest.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

// The block functions are called directly, not the algorithm-fetching interface: that one builds the
// library's whole table of algorithms on a run's first digest (about a millisecond, for the one short
// text a run signs), and the block functions underneath are the same.
#define OPENSSL_SUPPRESS_DEPRECATED 1
#include <openssl/md5.h>
#include <openssl/sha.h>

#include "engine/core/Log.h"

// Expanded twice, to declare the typed pointers of Api and to look each one up, so a function
// added here gets both.
#define ENGINE_DIGEST_FUNCTIONS(X) \
    X(SHA1_Init)                   \
    X(SHA1_Update)                 \
    X(SHA1_Final)                  \
    X(MD5_Init)                    \
    X(MD5_Update)                  \
    X(MD5_Final)

namespace engine {

// The entry points the digests call, under their own names.
struct DigestLibrary::Api {
// decltype takes the exact signature from the OpenSSL header without evaluating the name, so no
// link-time reference to the library arises.
#define ENGINE_DIGEST_ENTRY(name) decltype(&::name) name = nullptr;
    ENGINE_DIGEST_FUNCTIONS(ENGINE_DIGEST_ENTRY)
#undef ENGINE_DIGEST_ENTRY
};

DigestLibrary::DigestLibrary(std::vector<std::string> names) : names_(std::move(names)) {}

// Defined here because deleting the unique_ptr's Api needs the complete type, which the header
// only declares.
DigestLibrary::~DigestLibrary() = default;

const DigestLibrary::Api* DigestLibrary::Get(std::string& error)
{
    // The first caller does the loading while concurrent callers wait. Its outcome is final either
    // way: after a failure later calls return null with the same text and do not try again.
    std::call_once(once_, [this] {
        void* handle = nullptr;
        for (const std::string& name : names_) {
            // RTLD_NOW resolves the library's symbols at once, so one that cannot be bound fails
            // here and the next name is tried. The handle is never closed, since the pointers kept
            // in api_ lead into the library.
            if ((handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL))) break;
            const char* why = dlerror();
            // Each failure overwrites the one before, so the text reported is that of the last
            // name tried.
            error_ = why ? why : "cannot open " + name;
        }
        if (!handle && names_.empty()) error_ = "no library named";
        auto api = std::make_unique<Api>();
        bool found = handle != nullptr;
// After the first missing function `found` is false and the remaining expansions do nothing, so
// error_ names the first one missing.
#define ENGINE_DIGEST_FIND(name)                                                 \
    if (found) {                                                                 \
        api->name = reinterpret_cast<decltype(api->name)>(dlsym(handle, #name)); \
        if (!api->name) {                                                        \
            found = false;                                                       \
            error_ = "no entry point " #name;                                    \
        }                                                                        \
    }
        ENGINE_DIGEST_FUNCTIONS(ENGINE_DIGEST_FIND)
#undef ENGINE_DIGEST_FIND
        if (found) {
            // Published only when every look-up succeeded, so a non-null table has no null pointer
            // and callers need not test single entries.
            api_ = std::move(api);
        } else {
            Log::Error("The digest library could not be loaded (" + error_ + "); no digest can be made.");
        }
    });
    // error_ may hold text from an earlier name even when a later one opened, hence the test on
    // api_ rather than on error_.
    if (!api_) error = error_;
    return api_.get();
}

DigestLibrary& DigestLibrary::Shared()
{
    static DigestLibrary library({"libcrypto.so.3", "libcrypto.so"});
    return library;
}

namespace {

using DigestApi = DigestLibrary::Api;
enum class DigestKind { Sha1, Md5 };

// Writes two digits a byte, high half first: 0xa7 gives index 10, 'a', then index 7, '7'.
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

// One running digest of either kind.
class Hasher {
public:
    // Keeps a reference to the table, which must outlive the hasher. Call Start first, then Add
    // any number of times, then End once; only the context of the chosen kind is ever initialised.
    Hasher(const DigestApi& api, DigestKind kind) : api_(api), kind_(kind) {}
    // The library's functions return 1 for success, which is what each comparison with 1 turns
    // into a bool.
    bool Start() { return (kind_ == DigestKind::Sha1 ? api_.SHA1_Init(&sha1_) : api_.MD5_Init(&md5_)) == 1; }
    bool Add(const void* data, std::size_t size)
    {
        return (kind_ == DigestKind::Sha1 ? api_.SHA1_Update(&sha1_, data, size)
                                          : api_.MD5_Update(&md5_, data, size)) == 1;
    }
    // The digest as text; empty when the library reports a failure.
    std::string End()
    {
        // Sized for the longer digest: SHA-1 fills 20 bytes and MD5 16, and Hex is given the
        // length that belongs to the kind.
        unsigned char digest[SHA_DIGEST_LENGTH > MD5_DIGEST_LENGTH ? SHA_DIGEST_LENGTH : MD5_DIGEST_LENGTH];
        if (kind_ == DigestKind::Sha1)
            return api_.SHA1_Final(digest, &sha1_) == 1 ? Hex(digest, SHA_DIGEST_LENGTH) : std::string();
        return api_.MD5_Final(digest, &md5_) == 1 ? Hex(digest, MD5_DIGEST_LENGTH) : std::string();
    }

private:
    const DigestApi& api_;
    DigestKind kind_;
    SHA_CTX sha1_;
    MD5_CTX md5_;
};

// One-shot digests cannot fail for in-memory input; an empty text tells the caller that no digest
// was made rather than a wrong one.
std::string DigestOf(const DigestApi* api, DigestKind kind, const void* data, std::size_t size)
{
    // Empty text is unambiguous as a failure, because even zero bytes of input have a full-length
    // digest.
    if (!api) return {};
    Hasher hasher(*api, kind);
    if (!hasher.Start() || !hasher.Add(data, size)) return {};
    return hasher.End();
}

Result<std::string> DigestOfFile(const DigestApi* api, const std::string& error, DigestKind kind,
                                 const std::string& path)
{
    if (!api)
        return Result<std::string>::Fail("Cannot digest '" + path + "': the digest library is missing (" + error + ")");
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Result<std::string>::Fail("Cannot open '" + path + "': " + std::strerror(errno));
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);

    Hasher hasher(*api, kind);
    if (!hasher.Start()) {
        ::close(fd);
        return Result<std::string>::Fail("Cannot start a digest of '" + path + "'");
    }
    // Large enough to keep the system calls few, small enough that what read() copied is still in the
    // core's own cache when the digest reads it (measured fastest here among 32 KiB to 1 MiB).
    constexpr std::size_t kChunk = std::size_t(256) << 10;
    // Plain new leaves the buffer uninitialised, where make_unique would zero all 256 KiB before
    // read() overwrites them.
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[kChunk]);
    for (;;) {
        const ssize_t got = ::read(fd, buffer.get(), kChunk);
        if (got < 0) {
            // A signal interrupted the call before anything was read, so the same read is simply
            // repeated.
            if (errno == EINTR) continue;
            // Taken before close(), which may change errno.
            const std::string reason = std::strerror(errno);
            ::close(fd);
            return Result<std::string>::Fail("Cannot read '" + path + "': " + reason);
        }
        // Zero means end of file. Short reads are fine because only `got` bytes are added: a 600
        // KiB file may come as 256, 256 and 88 KiB, then 0.
        if (got == 0) break;
        if (!hasher.Add(buffer.get(), std::size_t(got))) {
            ::close(fd);
            return Result<std::string>::Fail("Digest of '" + path + "' failed");
        }
    }
    ::close(fd);
    std::string digest = hasher.End();
    if (digest.empty()) return Result<std::string>::Fail("Digest of '" + path + "' failed");
    return Result<std::string>::Ok(std::move(digest));
}

}  // namespace

std::string Digest::Sha1With(std::string_view bytes, DigestLibrary& library)
{
    // The reason is dropped here, as an empty text cannot carry it; Get has already logged it.
    std::string error;
    return DigestOf(library.Get(error), DigestKind::Sha1, bytes.data(), bytes.size());
}
std::string Digest::Md5With(std::string_view bytes, DigestLibrary& library)
{
    std::string error;
    return DigestOf(library.Get(error), DigestKind::Md5, bytes.data(), bytes.size());
}
Result<std::string> Digest::Sha1FileWith(const std::string& path, DigestLibrary& library)
{
    std::string error;
    const DigestApi* api = library.Get(error);
    return DigestOfFile(api, error, DigestKind::Sha1, path);
}
Result<std::string> Digest::Md5FileWith(const std::string& path, DigestLibrary& library)
{
    std::string error;
    const DigestApi* api = library.Get(error);
    return DigestOfFile(api, error, DigestKind::Md5, path);
}

std::string Digest::Sha1(std::string_view bytes)
{
    return Sha1With(bytes, DigestLibrary::Shared());
}
std::string Digest::Sha1(std::span<const std::uint8_t> bytes)
{
    // Views the same bytes without copying. The explicit size means zero bytes inside the data are
    // digested too.
    return Sha1With(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                    DigestLibrary::Shared());
}
std::string Digest::Md5(std::string_view bytes)
{
    return Md5With(bytes, DigestLibrary::Shared());
}
std::string Digest::Md5(std::span<const std::uint8_t> bytes)
{
    return Md5With(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                   DigestLibrary::Shared());
}
Result<std::string> Digest::Sha1File(const std::string& path)
{
    return Sha1FileWith(path, DigestLibrary::Shared());
}
Result<std::string> Digest::Md5File(const std::string& path)
{
    return Md5FileWith(path, DigestLibrary::Shared());
}

}  // namespace engine
