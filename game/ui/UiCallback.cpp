#include "game/ui/UiCallback.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

void UiCallback::operator()() const
{
    if (!fn_) return;
    try {
        (*fn_)();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("UI callback failed: ") + e.what());
    } catch (...) {
        engine::Log::Error("UI callback failed: unknown exception");
    }
}

std::shared_ptr<const std::function<void()>> UiCallback::Make(std::function<void()> fn)
{
    if (!fn) return nullptr;
    return std::make_shared<const std::function<void()>>(std::move(fn));
}
