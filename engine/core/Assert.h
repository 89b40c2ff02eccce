#pragma once

// The precondition tier for programmer errors: a wrong call that no content, file, script or
// server can cause. Bad input keeps its log-and-safe-value handling instead.
//
// ENGINE_ASSERT(cond, msg) is checked when NDEBUG is not defined (debug and sanitizer builds) or
// when GAME_ASSERTS is defined (the default test build); otherwise it compiles to nothing and
// `cond` is not evaluated. A failed check writes "file:line: assertion failed: cond: msg" to
// standard error and aborts.

namespace engine::detail {
/// Reports a failed ENGINE_ASSERT and aborts.
[[noreturn]] void AssertFailed(const char* file, int line, const char* condition, const char* message) noexcept;
}  // namespace engine::detail

#if !defined(NDEBUG) || defined(GAME_ASSERTS)
#define ENGINE_ASSERTS_CHECKED 1
#define ENGINE_ASSERT(cond, msg) \
    ((cond) ? static_cast<void>(0) : ::engine::detail::AssertFailed(__FILE__, __LINE__, #cond, msg))
#else
#define ENGINE_ASSERTS_CHECKED 0
#define ENGINE_ASSERT(cond, msg) static_cast<void>(sizeof(!(cond)))
#endif
