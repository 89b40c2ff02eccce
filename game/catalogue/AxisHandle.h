#pragma once
#include <string>

/// A virtual input axis, by name.
class AxisHandle {
public:
    explicit AxisHandle(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }

private:
    std::string name_;
};
