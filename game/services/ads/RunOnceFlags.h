#pragma once
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

/// Per-run "already tried" marks for singletons that create themselves only once per run. The marks
/// live on a long-lived object of the running engine, so a new run (a new engine) starts with none.
/// An object rather than an engine system: the marks may be first needed inside a system's hook
/// (a tween callback, a platform event), where adding a system is not allowed.
class RunOnceFlags : public engine::Behaviour {
public:
    /// True the first time `name` is claimed in this run, false afterwards (and without an engine).
    static bool TryClaim(std::string_view name);
    /// Marks `name` as claimed without asking.
    static void Claim(std::string_view name);
    /// True when `name` has been claimed in this run.
    static bool IsClaimed(std::string_view name);

private:
    static RunOnceFlags* Get(bool create);
    std::set<std::string, std::less<>> claimed;
    static engine::Ref<RunOnceFlags> holder;
};
