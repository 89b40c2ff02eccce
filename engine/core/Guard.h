#pragma once
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

class Object;

namespace detail {
void ReportGuardFailure(std::string_view failed, std::string_view reason, const Object* context);

template <class What>
std::string DescribeFailure(What& what)
{
    if constexpr (std::is_invocable_v<What&>)
        return std::string(what());
    else
        return std::string(std::string_view(what));
}
}  // namespace detail

/// Calls `fn` so that nothing it throws crosses into the caller. On a throw, logs the error
/// "<failed>: <exception text>" (or "<failed><unknownTail>" for a throw not derived from
/// std::exception) against `context`, and returns false; returns true when `fn` returned.
/// `failed` is text, or a callable returning text, called only on a throw.
template <class What, class F>
bool CallGuarded(What&& failed, F&& fn, const Object* context = nullptr, std::string_view unknownTail = ".")
{
    try {
        std::invoke(std::forward<F>(fn));
        return true;
    } catch (const std::exception& e) {
        detail::ReportGuardFailure(detail::DescribeFailure(failed), std::string(": ") + e.what(), context);
    } catch (...) {
        detail::ReportGuardFailure(detail::DescribeFailure(failed), unknownTail, context);
    }
    return false;
}

}  // namespace engine
