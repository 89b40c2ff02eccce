#pragma once
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace testing_support {

/// Captures every log line while alive and silences the console.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<engine::LogEntry>& Entries() const { return entries_; }
    /// True when some line at `level` contains `text`.
    bool Contains(const std::string& text, engine::LogLevel level) const;
    /// True when some line at any level contains `text`.
    bool Contains(const std::string& text) const;
    /// Number of lines at `level`.
    int Count(engine::LogLevel level) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<engine::LogEntry> entries_;
    int sinkId_ = 0;
};

}  // namespace testing_support
