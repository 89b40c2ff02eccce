#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

/// SHA-1 and MD5 digests as lowercase hexadecimal text (40 and 32 digits).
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
};

}  // namespace engine
