#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {

/// Whether this is a sanitizer build: its runtime checks the heap from an exit handler, stopping every
/// thread to scan them.
inline constexpr bool kSanitizerBuild =
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    true;
#else
    false;
#endif

/// Keeps allocations made while it lives off the leak checker's report: system libraries (the video
/// and sound drivers) keep some for the life of the process. Does nothing outside sanitizer builds.
class LeakCheckPause {
public:
#if defined(__SANITIZE_ADDRESS__)
    LeakCheckPause()
    {
        __lsan_disable();
    }
    ~LeakCheckPause()
    {
        __lsan_enable();
    }
#else
    LeakCheckPause() = default;
#endif
    LeakCheckPause(const LeakCheckPause&) = delete;
    LeakCheckPause& operator=(const LeakCheckPause&) = delete;
};

}  // namespace engine
