/*
 * Collects log entries through a sink for as long as the object lives, and searches them by text
 * and level.
 */
#include "tests/support/LogCapture.h"

namespace testing_support {

LogCapture::LogCapture()
{
    engine::Log::SetConsole(false);
    // The sink holds this object's address, so the destructor must remove it.
    sinkId_ = engine::Log::AddSink([this](const engine::LogEntry& e) { entries_.push_back(e); });
}

LogCapture::~LogCapture()
{
    engine::Log::RemoveSink(sinkId_);
    // Turns the console on whatever its state was before.
    engine::Log::SetConsole(true);
}

bool LogCapture::Contains(const std::string& text, engine::LogLevel level) const
{
    for (auto& e : entries_)
        if (e.level == level && e.message.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(const std::string& text) const
{
    for (auto& e : entries_)
        if (e.message.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(engine::LogLevel level) const
{
    int n = 0;
    for (auto& e : entries_)
        if (e.level == level) ++n;
    return n;
}

}  // namespace testing_support
