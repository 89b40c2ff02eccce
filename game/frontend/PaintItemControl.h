#pragma once
#include "game/frontend/CarItemControl.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

/// The garage's paint list: the paint_list of the car on show.
class PaintItemControl : public CarItemControl {
public:
    static void Reflect(engine::TypeBuilder<PaintItemControl>& t);

protected:
    const std::vector<std::shared_ptr<GDEItemData>>& Items(const GDECarData& car) const override
    {
        return car.paint_list;
    }
};
