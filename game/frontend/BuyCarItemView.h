#pragma once
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/core/GDECarData.h"
#include "game/ui/LoopListCell.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class Garage;

/// A cell of the car carousel: the car's icon and its lock mark; a click brings it to the centre.
class BuyCarItemView : public LoopListCell {
public:
    static void Reflect(engine::TypeBuilder<BuyCarItemView>& t);

    void SetData(std::shared_ptr<GDECarData> data);
    void SetLock(bool isLock);
    /// Lock mark while not owned; the icon "Icon/CarIcons/" + (Index + 1) at native size.
    void RefreshCellView() override;
    /// Moves the carousel so this car sits in the centre slot (0.2 s), then tells the garage.
    void OnClick();
    void JumpOver();

    std::shared_ptr<GDECarData> _data;
    engine::Ref<engine::Image> view;
    engine::Ref<engine::GameObject> lockObj;
    engine::Ref<Garage> garage;
    int number = 0;
    int _number = 0;
};
