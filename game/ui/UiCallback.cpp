/*
 * Builds the shared function behind a callback and runs it guarded, with a null pointer standing
 * for an empty callback.
 */
#include "game/ui/UiCallback.h"

#include <string>

#include "engine/core/Guard.h"

void UiCallback::operator()() const
{
    if (!fn_) return;
    engine::CallGuarded("UI callback failed", *fn_, nullptr, ": unknown exception");
}

std::shared_ptr<const std::function<void()>> UiCallback::Make(std::function<void()> fn)
{
    if (!fn) return nullptr;
    return std::make_shared<const std::function<void()>>(std::move(fn));
}
