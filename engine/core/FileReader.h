#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

/// Whole-file reads for every room that reads files. Only regular files are read: a folder, a
/// device or a pipe at the path is reported as "not a file" (a pipe would block, a folder fails
/// mid-read). Never throws; every failure names the path.
class FileReader {
public:
    /// No cap on the size read.
    static constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);

    /// The bytes of the regular file at `path`; refused before reading when larger than `maxBytes`.
    static Result<std::vector<std::uint8_t>> ReadBytes(const std::string& path, std::size_t maxBytes = kNoLimit);
    /// As ReadBytes, as text.
    static Result<std::string> ReadText(const std::string& path, std::size_t maxBytes = kNoLimit);
};

}  // namespace engine
