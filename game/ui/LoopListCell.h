#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class LoopListView;

/// A cell of a LoopListView: the view places it, pools it and tells it its data index.
class LoopListCell : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<LoopListCell>& t);

    /// Redraws the cell from its data; the view calls it on a refresh of the visible cells.
    virtual void RefreshCellView() {}

    /// The index in the view's data of what the cell shows.
    int dataIndex = 0;
    /// The view that placed the cell.
    engine::Ref<LoopListView> listView;
    /// The template the cell was made from; the pool hands it out again only for that template.
    engine::Ref<engine::GameObject> cellPrefab;
};
