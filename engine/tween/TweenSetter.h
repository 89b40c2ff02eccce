#pragma once
// Internal to engine/tween: the setter a value tween writes through, in 16 bytes.
#include <cstddef>
#include <cstring>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine::detail {

/// A setter of T values: a call pointer and eight bytes of state. A small, trivially copyable
/// callable (a lambda capturing one pointer) is held in those bytes; anything else (a larger capture,
/// a std::function, a function pointer) is kept in a std::function on the heap. Half the size of a
/// std::function, so a float tween fits one cache line.
template <class T>
class TweenSetter {
public:
    TweenSetter() = default;

    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, TweenSetter>) explicit TweenSetter(F&& f)
    {
        using D = std::decay_t<F>;
        if constexpr (kHeldInline<D>) {
            ::new (static_cast<void*>(state_)) D(std::forward<F>(f));
            call_ = &CallHeld<D>;
        } else {
            std::function<void(T)> fn(std::forward<F>(f));
            if (!fn) return;  // an empty std::function or a null function pointer
            ::new (static_cast<void*>(state_)) std::function<void(T)>*(new std::function<void(T)>(std::move(fn)));
            call_ = &CallBoxed;
        }
    }

    TweenSetter(TweenSetter&& other) noexcept : call_(other.call_)
    {
        std::memcpy(state_, other.state_, sizeof state_);
        other.call_ = nullptr;
    }
    TweenSetter& operator=(TweenSetter&& other) noexcept
    {
        if (this != &other) {
            Release();
            call_ = other.call_;
            std::memcpy(state_, other.state_, sizeof state_);
            other.call_ = nullptr;
        }
        return *this;
    }
    TweenSetter(const TweenSetter&) = delete;
    TweenSetter& operator=(const TweenSetter&) = delete;
    ~TweenSetter() { Release(); }

    explicit operator bool() const { return call_ != nullptr; }
    /// Calls the setter; it must not be empty.
    void operator()(T v) { call_(state_, v); }

private:
    template <class D>
    static constexpr bool kHeldInline =
        std::is_class_v<D>&& std::is_trivially_copyable_v<D>&& std::is_trivially_destructible_v<D> && sizeof(D) <= 8 &&
        alignof(D) <= 8 && std::is_invocable_v<D&, T>;

    using Call = void (*)(void* state, T v);

    template <class D>
    static void CallHeld(void* state, T v)
    {
        (*std::launder(static_cast<D*>(state)))(v);
    }
    static void CallBoxed(void* state, T v) { (**std::launder(static_cast<std::function<void(T)>**>(state)))(v); }

    std::function<void(T)>*& Boxed() { return *std::launder(reinterpret_cast<std::function<void(T)>**>(state_)); }
    void Release()
    {
        if (call_ == &CallBoxed) delete Boxed();
        call_ = nullptr;
    }

    Call call_ = nullptr;
    alignas(8) unsigned char state_[8] = {};
};

}  // namespace engine::detail
