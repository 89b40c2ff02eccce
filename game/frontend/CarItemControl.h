#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/GDECarData.h"
#include "game/core/GDEItemData.h"
#include "game/ui/LoopListView.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class Garage;
class LoopListCell;

/// The data source of one of the garage's item lists: the items of the car on show, repeated once
/// per copy the list view keeps, one CarItemsView each. PaintItemControl and WheelItemControl say
/// which of the car's lists.
class CarItemControl : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<CarItemControl>& t);

    /// Rebuilds the data for the car on show; with `reloadData` reloads the list view from its
    /// start; in every case redraws the visible cells.
    void FreshView(bool reloadData);
    /// Brings item `item_i` of the car to the list's centre slot at once.
    void JumpTo(int item_i);

    int GetNumberOfCells() const { return static_cast<int>(_data.size()); }
    float GetCellViewSize(int) const { return CellViewSize; }
    LoopListCell* GetCellView(int dataIndex);

    /// Becomes the list view's data source and loads.
    void Start() override;

    std::vector<std::shared_ptr<GDEItemData>> _data;
    bool hasData = false;
    engine::Ref<LoopListView> scroller;
    engine::Ref<engine::GameObject> cellViewPrefab;
    engine::Ref<Garage> garage;
    float CellViewSize = 113.0f;

protected:
    /// The car's items this list shows (none in the base).
    virtual const std::vector<std::shared_ptr<GDEItemData>>& Items(const GDECarData& car) const;

private:
    void FillData();
    int Copies() const;
};
