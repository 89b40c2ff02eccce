#include "engine/core/FileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

std::string Errno()
{
    return std::strerror(errno);
}

// Reads into any byte container; the file's own size only sizes the first reservation, which is
// bounded by the cap, and the content grows with what is actually read.
template <class Buffer>
Result<Buffer> ReadInto(const std::string& path, std::size_t maxBytes)
{
    using R = Result<Buffer>;
    // Non-blocking open: a pipe at the path must not stall the caller before the type check.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return R::Fail("Cannot open '" + path + "': " + Errno());
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const std::string reason = Errno();
        ::close(fd);
        return R::Fail("Cannot read '" + path + "': " + reason);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return R::Fail("Cannot read '" + path + "': not a file");
    }
    const auto size = static_cast<std::uint64_t>(st.st_size);
    if (size > maxBytes) {
        ::close(fd);
        return R::Fail("Cannot read '" + path + "': " + std::to_string(size) + " bytes is more than the limit of " +
                       std::to_string(maxBytes));
    }
    Buffer bytes;
    bytes.reserve(static_cast<std::size_t>(size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            const std::string reason = Errno();
            ::close(fd);
            return R::Fail("Cannot read '" + path + "': " + reason);
        }
        if (got == 0) break;
        // The file may grow while it is read; the cap still holds.
        if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
            ::close(fd);
            return R::Fail("Cannot read '" + path + "': more than the limit of " + std::to_string(maxBytes) + " bytes");
        }
        // As the container's own byte type, so the copy is one block move and not a loop over bytes.
        const auto* from = reinterpret_cast<const typename Buffer::value_type*>(buffer);
        bytes.insert(bytes.end(), from, from + got);
    }
    ::close(fd);
    return R::Ok(std::move(bytes));
}

}  // namespace

Result<std::vector<std::uint8_t>> FileReader::ReadBytes(const std::string& path, std::size_t maxBytes)
{
    return ReadInto<std::vector<std::uint8_t>>(path, maxBytes);
}

Result<std::string> FileReader::ReadText(const std::string& path, std::size_t maxBytes)
{
    return ReadInto<std::string>(path, maxBytes);
}

}  // namespace engine
