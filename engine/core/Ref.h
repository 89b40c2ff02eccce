#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/core/Assert.h"
#include "engine/core/Object.h"

namespace engine {

/// A weak handle to an object or component. It reads as empty once its target is destroyed, so
/// fields that outlive a call never dangle. Copying is cheap; it never owns its target.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    /// A handle to `target` (null gives an empty handle).
    Ref(T* target) : handle_(target ? static_cast<const Object*>(target)->GetHandle() : 0) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : handle_(other.Get() ? other.GetHandle() : 0)
    {
    }

    /// The live target, or null once it is destroyed.
    T* Get() const
    {
        Object* o = Object::Resolve(handle_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    /// The target also after destroy was asked for, until its memory goes at teardown (null after):
    /// for systems finishing their records of a dying target. Game code uses Get().
    T* GetUntilFreed() const
    {
        Object* o = Object::ResolveUntilFreed(handle_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    /// The live target; the handle must not be empty (test it, or use Get, where it may be).
    T* operator->() const
    {
        T* target = Get();
        ENGINE_ASSERT(target, "a Ref was dereferenced after its target was destroyed, or while empty");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    /// True when the handle points at nothing live.
    bool IsEmpty() const { return Get() == nullptr; }
    void Reset() { handle_ = 0; }
    uint64_t GetHandle() const { return handle_; }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    uint64_t handle_ = 0;
};

}  // namespace engine
