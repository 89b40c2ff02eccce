#pragma once
#include <optional>
#include <string>
#include <utility>

namespace engine {

/// The outcome of an operation that can fail in an expected way: a value, or an error text.
template <class T>
class Result {
public:
    /// A success holding `value`.
    static Result Ok(T value)
    {
        Result r;
        r.value_ = std::move(value);
        return r;
    }
    /// A failure with a readable `error` text.
    static Result Fail(std::string error)
    {
        Result r;
        r.error_ = std::move(error);
        return r;
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    /// The value; only valid when ok().
    T& value() { return *value_; }
    const T& value() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    /// The error text; empty on success.
    const std::string& error() const { return error_; }

private:
    std::optional<T> value_;
    std::string error_;
};

/// Result of an operation that yields nothing but may fail.
struct Status {
    static Status Ok() { return {}; }
    static Status Fail(std::string error)
    {
        Status s;
        s.failed = true;
        s.error = std::move(error);
        return s;
    }
    bool ok() const { return !failed; }
    explicit operator bool() const { return ok(); }
    bool failed = false;
    std::string error;
};

}  // namespace engine
