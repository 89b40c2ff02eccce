#pragma once
#include "game/frontend/CarItemControl.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

/// The garage's wheel list: the wheel_list of the car on show.
class WheelItemControl : public CarItemControl {
public:
    static void Reflect(engine::TypeBuilder<WheelItemControl>& t);

protected:
    const std::vector<std::shared_ptr<GDEItemData>>& Items(const GDECarData& car) const override
    {
        return car.wheel_list;
    }
};
