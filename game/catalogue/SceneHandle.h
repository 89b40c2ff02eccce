#pragma once
#include <cstdint>
#include <string>

/// A scene of the build list: its name and its build index.
class SceneHandle {
public:
    SceneHandle(std::string name, std::int32_t index) : name_(std::move(name)), index_(index) {}
    const std::string& Name() const { return name_; }
    std::int32_t Index() const { return index_; }

private:
    std::string name_;
    std::int32_t index_;
};
