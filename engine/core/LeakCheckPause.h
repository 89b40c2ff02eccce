#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {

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
