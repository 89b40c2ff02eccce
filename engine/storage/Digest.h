#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

/// The crypto library digests are made with, opened on the first digest from the first of its names
/// that opens, and kept open for the life of the process. It is not linked: that would cost every
/// start-up its loading, while the transfer library brings it into the process on its own loader
/// thread anyway. A library that cannot be used is logged once; no digest is made with it. Thread-safe.
class DigestLibrary {
public:
    explicit DigestLibrary(std::vector<std::string> names);
    ~DigestLibrary();
    DigestLibrary(const DigestLibrary&) = delete;
    DigestLibrary& operator=(const DigestLibrary&) = delete;

    /// The system's crypto library, what digests are made with unless told otherwise.
    static DigestLibrary& Shared();

    struct Api;  ///< the entry points, known only where the digests are made

private:
    friend class Digest;
    /// The entry points, or null with `error` saying why.
    const Api* Get(std::string& error);

    std::vector<std::string> names_;
    std::once_flag once_;
    std::unique_ptr<Api> api_;  // set once the library is open with every entry point
    std::string error_;
};

/// SHA-1 and MD5 digests as lowercase hexadecimal text (40 and 32 digits). The digests of bytes read
/// empty when the library cannot be used; those of files fail naming the file and the library.
class Digest {
public:
    /// SHA-1 of the bytes of `bytes`.
    static std::string Sha1(std::string_view bytes);
    /// SHA-1 of `bytes`.
    static std::string Sha1(std::span<const std::uint8_t> bytes);
    /// MD5 of the bytes of `bytes`.
    static std::string Md5(std::string_view bytes);
    /// MD5 of `bytes`.
    static std::string Md5(std::span<const std::uint8_t> bytes);

    /// SHA-1 of the file at `path`, read in pieces (any size). Fails with a text naming the file.
    static Result<std::string> Sha1File(const std::string& path);
    /// MD5 of the file at `path`, read in pieces (any size). Fails with a text naming the file.
    static Result<std::string> Md5File(const std::string& path);

    /// The same made with `library` instead of the shared one.
    static std::string Sha1With(std::string_view bytes, DigestLibrary& library);
    static std::string Md5With(std::string_view bytes, DigestLibrary& library);
    static Result<std::string> Sha1FileWith(const std::string& path, DigestLibrary& library);
    static Result<std::string> Md5FileWith(const std::string& path, DigestLibrary& library);
};

}  // namespace engine
