#pragma once
#include <cstdint>
#include <string>

/// A named layer: its name, its index (0 to 31) and its mask, 1 shifted left by the index.
class LayerHandle {
public:
    LayerHandle(std::string name, std::int32_t index)
        : name_(std::move(name)), index_(index), mask_(std::int32_t(std::uint32_t(1) << (std::uint32_t(index) & 31u)))
    {
    }
    const std::string& Name() const { return name_; }
    std::int32_t Index() const { return index_; }
    std::int32_t Mask() const { return mask_; }

private:
    std::string name_;
    std::int32_t index_;
    std::int32_t mask_;
};
