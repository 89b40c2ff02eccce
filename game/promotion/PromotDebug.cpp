/*
 * Stamps promotion messages with the running time and hands them to the engine's log, with one
 * static flag that silences only the debug level.
 */
#include "game/promotion/PromotDebug.h"

#include <exception>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace PromotSystem {

bool PromotDebug::showDebugLog_ = false;

std::string PromotDebug::AppendTime(const std::string& message)
{
    std::ostringstream out;
    out << message << " -> Time:" << engine::Time::RealtimeSinceStartupAsDouble();
    return out.str();
}

void PromotDebug::Log(const std::string& message, const engine::Object* context)
{
    // The time is appended only when the line will go out, but callers have already built
    // `message` by then.
    if (showDebugLog_) engine::Log::Info(AppendTime(message), context);
}

void PromotDebug::PrintMessage(const std::string& message, const engine::Object* context)
{
    engine::Log::Info(AppendTime(message), context);
}

bool PromotDebug::CallGuarded(const std::string& failed, const std::function<void()>& fn)
{
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        // The two texts are joined without a separator, so `failed` must bring its own: "Load: "
        // and "timeout" give "Load: timeout".
        LogError(failed + e.what());
    } catch (...) {
        LogError(failed + "unknown");
    }
    return false;
}

void PromotDebug::LogError(const std::string& message, const engine::Object* context)
{
    engine::Log::Error(AppendTime(message), context);
}

}  // namespace PromotSystem
