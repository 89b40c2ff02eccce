#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// A list of handlers called in subscription order when the signal is raised. A handler may subscribe
/// or unsubscribe handlers while being called; the change takes effect at the next raise. A handler
/// that reaches an object must be unsubscribed before that object goes (or hold a Ref to it).
template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    /// Adds `handler`; returns its id for Unsubscribe.
    int Subscribe(Handler handler)
    {
        handlers_.emplace_back(++lastId_, std::move(handler));
        return lastId_;
    }
    /// Removes the handler with `id`; unknown ids are ignored.
    void Unsubscribe(int id)
    {
        std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
    }
    /// Removes every handler.
    void Clear() { handlers_.clear(); }
    /// Number of handlers.
    std::size_t Count() const { return handlers_.size(); }
    /// Calls every handler with `args`.
    void Raise(const Args&... args) const
    {
        const auto snapshot = handlers_;
        for (const auto& entry : snapshot)
            if (entry.second) entry.second(args...);
    }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int lastId_ = 0;
};

}  // namespace engine
