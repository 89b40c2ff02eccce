#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Event.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class RectTransform;
template <class T>
class TypeBuilder;
}  // namespace engine

class LoopListCell;

/// What a list view asks of its data: how many cells, each one's size along the axis, and a cell set
/// up for a data index (taken from the view's pool with LoopListView::GetCellView).
struct LoopListViewSource {
    std::function<int()> numberOfCells;
    std::function<float(int dataIndex)> cellSize;
    std::function<LoopListCell*(int dataIndex)> cellAt;

    /// A source bound to `owner`'s GetNumberOfCells(), GetCellViewSize(int) and GetCellView(int); it
    /// answers no cells once the owner is destroyed.
    template <class T>
    static LoopListViewSource Of(T* owner)
    {
        engine::Ref<T> ref(owner);
        return {[ref] { return ref.Get() ? ref.Get()->GetNumberOfCells() : 0; },
                [ref](int i) { return ref.Get() ? ref.Get()->GetCellViewSize(i) : 0.0f; },
                [ref](int i) -> LoopListCell* { return ref.Get() ? ref.Get()->GetCellView(i) : nullptr; }};
    }
};

/// A virtualised list along one axis: only the cells in the view (plus one before its leading edge,
/// so a drag backwards shows no gap) exist, made by the data source from a pool of cells.
///
/// The scroll position is the distance in UI units from the first cell's leading edge to the view's
/// leading edge (left, or top when vertical). With `loop` the cells repeat without end in both
/// directions: the position wraps at the total length, so cell `count - 1` is followed by cell 0.
/// Without it the position stays inside the list. A drag moves the list with the pointer; when it ends
/// the list snaps a cell's leading edge to the view's and raises onDragEnd with the index, within
/// one copy of the data, of the cell in the centre slot: (snapped index + centerNumber) modulo
/// (cells / dataNumberMuti). Jumps and snaps run on unscaled time, so a paused game still scrolls.
class LoopListView : public engine::Behaviour,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
public:
    static void Reflect(engine::TypeBuilder<LoopListView>& t);

    /// Uses `source` for the data; the cells follow at the next ReloadData.
    void SetDataSource(LoopListViewSource source);
    /// Drops every cell into the pool, asks the source again and scrolls to `normalizedPosition`
    /// (0 the first cell, 1 the end: the total length with `loop`, else the last full view).
    void ReloadData(float normalizedPosition = 0.0f);
    /// Redraws the cells in the view (LoopListCell::RefreshCellView); sizes and count stay.
    void RefreshActiveCellViews();
    /// Brings cell `dataIndex` to the view's leading edge: at once when `tweenTime` is 0 or less,
    /// else linearly over `tweenTime` seconds (the short way round with `loop`), then runs
    /// `onComplete`. An index outside the data wraps with `loop` and is clamped without it. A drag
    /// or another jump during the move cancels it, and its completion then never runs.
    void JumpToDataIndex(int dataIndex, float tweenTime = 0.0f, std::function<void()> onComplete = {});
    /// A cell made from `prefab`: one from the pool when there is one, else a new copy under the
    /// view's content; active, its listView and cellPrefab set. Null without a prefab or when the
    /// prefab carries no LoopListCell.
    LoopListCell* GetCellView(engine::GameObject* prefab);

    /// The cells that exist, in order along the axis (the one before the leading edge first).
    std::vector<LoopListCell*> GetActiveCellViews() const;
    /// The number of cells the source gave at the last reload.
    int NumberOfCells() const { return static_cast<int>(sizes_.size()); }
    /// The data index of the cell at the view's leading edge (0 with no cells).
    int LeadingDataIndex() const;
    float GetScrollPosition() const { return scroll_; }
    /// Moves the list to `position` (wrapped or clamped as the list allows) and lays the cells out.
    void SetScrollPosition(float position);
    /// The sum of the cells' sizes.
    float TotalLength() const { return offsets_.empty() ? 0.0f : offsets_.back(); }
    /// True while a jump or a snap is moving the list.
    bool IsTweening() const { return tweening_; }

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void Update() override;
    void OnDestroy() override;

    bool horizontal = true;
    bool loop = true;
    /// How many copies of one set of items the data holds (1 or more).
    int dataNumberMuti = 1;
    /// Slots from the view's leading edge to its centre slot.
    int centerNumber = 0;
    /// Seconds of the snap after a drag.
    float snapTime = 0.1f;
    /// Parent of the cells; the view's own rectangle when unset. Its leading edge is the view's.
    engine::Ref<engine::RectTransform> content;
    /// The centred item's index within one copy of the data, after a drag has ended and snapped.
    engine::Event<int> onDragEnd;

private:
    float ViewSize() const;
    float MaxScroll() const;
    float StartOf(int64_t ordinal) const;
    int64_t OrdinalAt(float position) const;
    int DataIndexOf(int64_t ordinal) const;
    void Layout();
    void Recycle(LoopListCell* cell);
    void RecycleAll();
    void Place(LoopListCell* cell, int64_t ordinal) const;
    void StartTween(float target, float seconds, std::function<void()> done);
    float PointerAlongAxis(engine::PointerEventData& eventData, bool& ok) const;

    LoopListViewSource source_;
    std::vector<float> sizes_;
    std::vector<float> offsets_;  // offsets_[i]: leading edge of cell i; back(): the total length
    float scroll_ = 0.0f;
    std::map<int64_t, engine::Ref<LoopListCell>> active_;  // by ordinal: data index + copies of the whole list
    std::vector<engine::Ref<LoopListCell>> pool_;
    bool dragging_ = false;
    float dragStartPointer_ = 0.0f;
    float dragStartScroll_ = 0.0f;
    bool tweening_ = false;
    float tweenFrom_ = 0.0f, tweenTo_ = 0.0f, tweenTime_ = 0.0f, tweenElapsed_ = 0.0f;
    std::function<void()> tweenDone_;
};
