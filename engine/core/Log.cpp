/*
 * Sends each log line to stderr and to the registered sinks. The level methods all lead to Write,
 * which copies the sink list and the console flag under the mutex and then delivers the line with
 * the mutex released. Adding, removing and switching take the same mutex, so they affect lines
 * whose copy is made afterwards.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

namespace {
struct SinkEntry {
    int id;
    LogSink sink;
};
// Lines may come from helper threads (the analytics continuation), so sinks are guarded.
std::mutex gLogMutex;
std::vector<SinkEntry> gSinks;
int gNextSinkId = 1;
bool gConsole = true;
}  // namespace

void Log::Info(std::string_view message, const Object* context)
{
    Write(LogLevel::Info, message, context);
}
void Log::Warning(std::string_view message, const Object* context)
{
    Write(LogLevel::Warning, message, context);
}
void Log::Error(std::string_view message, const Object* context)
{
    Write(LogLevel::Error, message, context);
}

const char* Log::LevelName(LogLevel level)
{
    switch (level) {
        case LogLevel::Info:
            return "Info";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
    }
    return "Info";
}

void Log::Write(LogLevel level, std::string_view message, const Object* context)
{
    // The context is reduced to its name here, so sinks receive text and no pointer to an object
    // that may die later.
    LogEntry entry{level, std::string(message), context ? context->GetName() : std::string()};
    std::vector<SinkEntry> sinks;
    bool console;
    {
        std::lock_guard lock(gLogMutex);
        // A copy, because the mutex is not recursive: a sink that logs or removes itself would
        // deadlock if called under the lock. A sink removed meanwhile can still receive the line
        // in progress.
        sinks = gSinks;
        console = gConsole;
    }
    if (console) {
        if (entry.context.empty())
            std::fprintf(stderr, "[%s] %s\n", LevelName(level), entry.message.c_str());
        else
            std::fprintf(stderr, "[%s] %s (%s)\n", LevelName(level), entry.message.c_str(), entry.context.c_str());
    }
    for (auto& s : sinks) {
        // Calling an empty std::function would throw, so a sink added without a target is skipped.
        if (s.sink) s.sink(entry);
    }
}

int Log::AddSink(LogSink sink)
{
    std::lock_guard lock(gLogMutex);
    // Ids count up and are not handed out again after a removal, so an old id does not remove a
    // newer sink.
    int id = gNextSinkId++;
    gSinks.push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id)
{
    std::lock_guard lock(gLogMutex);
    std::erase_if(gSinks, [id](const SinkEntry& s) { return s.id == id; });
}

void Log::SetConsole(bool on)
{
    std::lock_guard lock(gLogMutex);
    gConsole = on;
}

}  // namespace engine
