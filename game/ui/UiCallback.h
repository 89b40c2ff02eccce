#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

/// A callback without arguments that keeps its identity when copied: copies of one callback compare
/// equal, two callbacks made separately never do (even from the same function). Lists of callbacks can
/// therefore find, skip or remove the one that was handed in.
class UiCallback {
public:
    /// An empty callback.
    UiCallback() = default;
    UiCallback(std::nullptr_t) {}
    /// A callback running `fn` (anything callable without arguments); an empty std::function gives an
    /// empty callback.
    template <class F,
              class = std::enable_if_t<std::is_invocable_v<F&> && !std::is_same_v<std::decay_t<F>, UiCallback>>>
    UiCallback(F&& fn) : fn_(Make(std::function<void()>(std::forward<F>(fn))))
    {
    }

    /// Runs the callback; an empty one does nothing. A callback that throws is logged and the caller
    /// goes on.
    void operator()() const;
    /// True when there is something to run.
    explicit operator bool() const { return fn_ != nullptr; }
    /// Same callback (copies of one another); two empty callbacks are equal.
    bool operator==(const UiCallback& other) const { return fn_ == other.fn_; }

private:
    static std::shared_ptr<const std::function<void()>> Make(std::function<void()> fn);
    std::shared_ptr<const std::function<void()>> fn_;
};
