#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine::detail {

void AssertFailed(const char* file, int line, const char* condition, const char* message) noexcept
{
    // Straight to stderr: the log's sinks may be what is broken, and the process is about to end.
    std::fprintf(stderr, "%s:%d: assertion failed: %s: %s\n", file, line, condition, message ? message : "");
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine::detail
