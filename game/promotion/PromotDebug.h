#pragma once
#include <functional>
#include <string>

namespace engine {
class Object;
}

namespace PromotSystem {

/// The promotion library's logger: every line ends in " -> Time:" and the real seconds since start;
/// the debug level can be switched off, messages and errors always go out.
class PromotDebug {
public:
    static constexpr const char* WaitForLastOneRequest = "Wait For Last One Request";
    static constexpr const char* HasDisablePromot = "Has Disable Promot";
    static constexpr const char* HasReachTheEnd = "Has Reach The End";

    static void SetDebug(bool flag) { showDebugLog_ = flag; }
    static bool showDebugLog() { return showDebugLog_; }

    /// An information line, only while the debug level is on.
    static void Log(const std::string& message, const engine::Object* context = nullptr);
    /// An information line, always.
    static void PrintMessage(const std::string& message, const engine::Object* context = nullptr);
    /// An error line, always.
    static void LogError(const std::string& message, const engine::Object* context = nullptr);
    /// `message` + " -> Time:" + real seconds since start.
    static std::string AppendTime(const std::string& message);
    /// Runs `fn`; what it throws is logged as an error `failed` + its text, and false is returned.
    static bool CallGuarded(const std::string& failed, const std::function<void()>& fn);

private:
    static bool showDebugLog_;
};

}  // namespace PromotSystem
