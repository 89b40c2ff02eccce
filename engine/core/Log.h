#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;
    std::string context;  ///< name of the context object, empty when none was given
};

using LogSink = std::function<void(const LogEntry&)>;

/// The engine's log: three levels, an optional context object, replaceable sinks.
class Log {
public:
    /// Writes an info line. `context` may be null.
    static void Info(std::string_view message, const Object* context = nullptr);
    /// Writes a warning line. `context` may be null.
    static void Warning(std::string_view message, const Object* context = nullptr);
    /// Writes an error line. `context` may be null.
    static void Error(std::string_view message, const Object* context = nullptr);
    /// Writes a line at `level`.
    static void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

    /// Adds a sink that sees every later line; returns its id for RemoveSink.
    static int AddSink(LogSink sink);
    /// Removes a sink added by AddSink; unknown ids are ignored.
    static void RemoveSink(int id);
    /// Switches the built-in console sink (stderr) on or off; on by default.
    static void SetConsole(bool on);
    /// Text of a level as printed: "Info", "Warning", "Error".
    static const char* LevelName(LogLevel level);
};

}  // namespace engine
