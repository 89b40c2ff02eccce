#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/GDECarData.h"
#include "game/ui/LoopListView.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class Garage;
class LoopListCell;

/// The data source of the garage's car carousel: the garage's cars, repeated once per copy the list
/// view keeps, one BuyCarItemView each.
class BuyCarControl : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<BuyCarControl>& t);

    /// Rebuilds the data from the garage's cars and redraws the visible cells (no reload).
    void freshData();
    /// Brings car `item_i` to the carousel's centre slot at once.
    void JumpTo(int item_i);

    int GetNumberOfCells() const { return static_cast<int>(_data.size()); }
    float GetCellViewSize(int) const { return CellViewSize; }
    LoopListCell* GetCellView(int dataIndex);

    /// Becomes the list view's data source and loads.
    void Start() override;

    std::vector<std::shared_ptr<GDECarData>> _data;
    bool hasData = false;
    engine::Ref<LoopListView> scroller;
    engine::Ref<engine::GameObject> cellViewPrefab;
    engine::Ref<Garage> garage;
    float CellViewSize = 113.0f;
    int startNumber = 2;

private:
    void Load();
    void FillData();
};
