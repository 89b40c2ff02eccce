/*
 * Shows a long or endless list with few cell objects, by reusing the cells that leave the view.
 * ReloadData reads the count and sizes from the source and must run before there is anything to
 * scroll. Drags, jumps and tweens change scroll_ and then call Layout, which wraps or clamps it,
 * pools the cells no longer wanted and asks the source for new ones. Cells are tracked by ordinal,
 * a place counted on through repeated copies of the data: with 5 cells, ordinal 7 is index 2 of
 * the next copy.
 */
#include "game/ui/LoopListView.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/ObjectCloner.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/LoopListCell.h"

namespace {
// More cells than any view shows; stops a list of tiny cells from making thousands.
constexpr int kMaxCells = 512;

// Rounds down where plain division rounds towards zero, so ordinals before the first copy work
// too: -1 over 5 gives -1, not 0. The divisor must not be zero.
int64_t FloorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
}  // namespace

void LoopListView::Reflect(engine::TypeBuilder<LoopListView>& t)
{
    t.Field("horizontal", &LoopListView::horizontal)
        .Field("loop", &LoopListView::loop)
        .Field("dataNumberMuti", &LoopListView::dataNumberMuti)
        .Field("centerNumber", &LoopListView::centerNumber)
        .Field("snapTime", &LoopListView::snapTime)
        .Field("content", &LoopListView::content)
        .Method("ReloadData", &LoopListView::ReloadData)
        .Method("RefreshActiveCellViews", &LoopListView::RefreshActiveCellViews);
}

void LoopListView::SetDataSource(LoopListViewSource source)
{
    source_ = std::move(source);
}

// Drops a running move without calling its completion, then measures the data anew. offsets_ holds
// one entry more than sizes_: sizes 100, 50 and 80 give offsets 0, 100, 150 and 230, so entry i is
// the start of cell i and the last one is the end of the data. Negative counts and sizes become 0.
void LoopListView::ReloadData(float normalizedPosition)
{
    tweening_ = false;
    tweenDone_ = nullptr;
    RecycleAll();
    sizes_.clear();
    offsets_.assign(1, 0.0f);
    const int count = source_.numberOfCells ? std::max(0, source_.numberOfCells()) : 0;
    for (int i = 0; i < count; ++i) {
        const float size = source_.cellSize ? std::max(0.0f, source_.cellSize(i)) : 0.0f;
        sizes_.push_back(size);
        offsets_.push_back(offsets_.back() + size);
    }
    // A plain list stops when its last cell meets the far edge, a looping one uses its full
    // length: for 1000 units in a view of 300, 0.5 means 350 or 500.
    const float range = loop ? TotalLength() : MaxScroll();
    scroll_ = std::clamp(normalizedPosition, 0.0f, 1.0f) * range;
    Layout();
}

void LoopListView::RefreshActiveCellViews()
{
    for (LoopListCell* cell : GetActiveCellViews()) cell->RefreshCellView();
}

void LoopListView::JumpToDataIndex(int dataIndex, float tweenTime, std::function<void()> onComplete)
{
    tweening_ = false;
    tweenDone_ = nullptr;
    const int count = NumberOfCells();
    if (count == 0 || TotalLength() <= 0.0f) {
        if (onComplete) onComplete();
        return;
    }
    float target = 0.0f;
    if (loop) {
        const int index = static_cast<int>(((dataIndex % count) + count) % count);
        // Of the copies of that cell around the loop, the nearest: the move goes the short way.
        const float length = TotalLength();
        target = offsets_[static_cast<size_t>(index)];
        // With length 1000, scroll_ 900 and an offset of 100, 800 / 1000 rounds to 1, so the
        // target is 1100: 200 forward instead of 800 back. Layout wraps the position on the way.
        target += std::round((scroll_ - target) / length) * length;
    } else {
        target = std::min(offsets_[static_cast<size_t>(std::clamp(dataIndex, 0, count - 1))], MaxScroll());
    }
    if (tweenTime <= 0.0f) {
        SetScrollPosition(target);
        if (onComplete) onComplete();
        return;
    }
    StartTween(target, tweenTime, std::move(onComplete));
}

LoopListCell* LoopListView::GetCellView(engine::GameObject* prefab)
{
    if (!prefab) {
        engine::Log::Error("LoopListView: no cell template", this);
        return nullptr;
    }
    // Cells destroyed while pooled leave empty handles behind; they go here.
    std::erase_if(pool_, [](const engine::Ref<LoopListCell>& cell) { return !cell.Get(); });
    // A reused cell still carries the dataIndex of its last use, as Layout sets the new one only
    // after cellAt returns. Leaving the pool here keeps it from being handed out twice.
    for (auto it = pool_.begin(); it != pool_.end(); ++it) {
        LoopListCell* cell = it->Get();
        if (cell->cellPrefab.Get() != prefab) continue;
        pool_.erase(it);
        cell->GetGameObject()->SetActive(true);
        return cell;
    }
    engine::RectTransform* parent = content.Get() ? content.Get() : engine::RectTransform::Of(this);
    engine::GameObject* copy =
        engine::Instantiate(prefab, parent ? static_cast<engine::Transform*>(parent) : GetTransform(), false);
    LoopListCell* cell = copy ? copy->GetComponent<LoopListCell>() : nullptr;
    if (!cell) {
        engine::Log::Error("LoopListView: cell template " + prefab->GetName() + " carries no list cell", this);
        if (copy) engine::Destroy(copy);
        return nullptr;
    }
    cell->listView = this;
    cell->cellPrefab = prefab;
    copy->SetActive(true);
    return cell;
}

std::vector<LoopListCell*> LoopListView::GetActiveCellViews() const
{
    std::vector<LoopListCell*> cells;
    for (const auto& [ordinal, ref] : active_)
        if (LoopListCell* cell = ref.Get()) cells.push_back(cell);
    return cells;
}

int LoopListView::LeadingDataIndex() const
{
    return NumberOfCells() == 0 ? 0 : DataIndexOf(OrdinalAt(scroll_));
}

void LoopListView::SetScrollPosition(float position)
{
    scroll_ = position;
    Layout();
}

void LoopListView::OnBeginDrag(engine::PointerEventData& eventData)
{
    if (eventData.button != engine::PointerButton::Left || !IsActiveAndEnabled()) return;
    bool ok = false;
    const float pointer = PointerAlongAxis(eventData, ok);
    if (!ok) return;
    tweening_ = false;
    tweenDone_ = nullptr;
    dragging_ = true;
    dragStartPointer_ = pointer;
    dragStartScroll_ = scroll_;
}

void LoopListView::OnDrag(engine::PointerEventData& eventData)
{
    if (!dragging_ || eventData.button != engine::PointerButton::Left) return;
    bool ok = false;
    const float pointer = PointerAlongAxis(eventData, ok);
    if (!ok) return;
    // Layout may clamp as well as wrap. After a pull 50 past the end, the start moved below lets
    // the list follow at once when the pointer turns back.
    SetScrollPosition(dragStartScroll_ + (pointer - dragStartPointer_));
    dragStartScroll_ = scroll_ - (pointer - dragStartPointer_);  // follows a wrap of the position
}

void LoopListView::OnEndDrag(engine::PointerEventData& eventData)
{
    if (!dragging_ || eventData.button != engine::PointerButton::Left) return;
    dragging_ = false;
    const int count = NumberOfCells();
    if (count == 0 || TotalLength() <= 0.0f) return;
    int64_t ordinal = OrdinalAt(scroll_);
    // Snaps to the nearer cell start: 70 into a cell of 100 moves on to the next cell, while
    // exactly 50 stays with the current one.
    if (scroll_ - StartOf(ordinal) > sizes_[static_cast<size_t>(DataIndexOf(ordinal))] * 0.5f) ++ordinal;
    if (!loop) ordinal = std::clamp<int64_t>(ordinal, 0, count - 1);
    const float target = loop ? StartOf(ordinal) : std::min(StartOf(ordinal), MaxScroll());
    // The data counts as dataNumberMuti equal copies of the items. With 15 cells in 3 copies there
    // are 5 items, so index 13 with centerNumber 2 reports (13 + 2) % 5 = 0.
    const int copies = std::max(1, dataNumberMuti);
    const int items = std::max(1, count / copies);
    const int centred = static_cast<int>(((DataIndexOf(ordinal) + centerNumber) % items + items) % items);
    engine::Ref<LoopListView> self(this);
    StartTween(target, snapTime, [self, centred] {
        if (LoopListView* view = self.Get()) view->onDragEnd.Invoke(centred);
    });
}

void LoopListView::Update()
{
    if (!tweening_) return;
    // Unscaled time keeps the move running while the time scale is 0.
    tweenElapsed_ += engine::Time::UnscaledDeltaTime();
    const float t = tweenTime_ > 0.0f ? std::min(1.0f, tweenElapsed_ / tweenTime_) : 1.0f;
    // The target is kept in the same wrap as the start, so the move is a straight line.
    const float from = tweenFrom_;
    scroll_ = from + (tweenTo_ - from) * t;
    if (t < 1.0f) {
        Layout();
        // Layout may have wrapped the position: carry the tween's ends with it.
        const float shift = scroll_ - (from + (tweenTo_ - from) * t);
        // For a move from 900 to 1100 in a length of 1000, t = 0.6 gives 1020, which wraps to 20.
        // The shift of -1000 makes the ends -100 and 100, and the next step goes on along the same
        // line.
        tweenFrom_ += shift;
        tweenTo_ += shift;
        return;
    }
    tweening_ = false;
    Layout();
    // The stored callback is cleared before it runs, so a completion that starts another move does
    // not lose that move's own callback.
    std::function<void()> done = std::move(tweenDone_);
    tweenDone_ = nullptr;
    if (done) done();
}

void LoopListView::OnDestroy()
{
    tweenDone_ = nullptr;
    active_.clear();
    pool_.clear();
}

float LoopListView::ViewSize() const
{
    engine::RectTransform* rect = engine::RectTransform::Of(this);
    if (!rect) return 0.0f;
    const engine::Rect r = rect->GetRect();
    return horizontal ? r.width : r.height;
}

float LoopListView::MaxScroll() const
{
    return std::max(0.0f, TotalLength() - ViewSize());
}

// Needs at least one cell. With sizes 100, 50 and 80, ordinal 4 is wrap 1, index 1, and starts at
// 230 + 100 = 330; ordinal -1 is wrap -1, index 2, and starts at -230 + 150 = -80.
float LoopListView::StartOf(int64_t ordinal) const
{
    const int64_t count = NumberOfCells();
    const int64_t wraps = FloorDiv(ordinal, count);
    return static_cast<float>(wraps) * TotalLength() + offsets_[static_cast<size_t>(ordinal - wraps * count)];
}

int64_t LoopListView::OrdinalAt(float position) const
{
    const int count = NumberOfCells();
    const float length = TotalLength();
    const int64_t wraps = static_cast<int64_t>(std::floor(position / length));
    const float rest = position - static_cast<float>(wraps) * length;
    // Finds the first start beyond the position; the cell before it is the one wanted. With starts
    // 0, 100 and 150, a rest of 120 stops at entry 2 and gives index 1. The clamp catches a rest
    // that rounding pushed out of range.
    auto it = std::upper_bound(offsets_.begin(), offsets_.end() - 1, rest);
    const int index = std::clamp(static_cast<int>(it - offsets_.begin()) - 1, 0, count - 1);
    return wraps * count + index;
}

int LoopListView::DataIndexOf(int64_t ordinal) const
{
    const int64_t count = NumberOfCells();
    return static_cast<int>(ordinal - FloorDiv(ordinal, count) * count);
}

void LoopListView::Layout()
{
    const int count = NumberOfCells();
    const float length = TotalLength();
    if (count == 0 || length <= 0.0f) {
        RecycleAll();
        scroll_ = 0.0f;
        return;
    }
    if (loop) {
        // Keep the position within one length; the cells keep their places, renumbered by one copy.
        const int64_t wraps = static_cast<int64_t>(std::floor(scroll_ / length));
        // With 5 cells of total length 1000, a scroll of 1020 becomes 20 and ordinal 6 becomes 1,
        // so the same cell object stays in use at the same place.
        if (wraps != 0) {
            scroll_ -= static_cast<float>(wraps) * length;
            std::map<int64_t, engine::Ref<LoopListCell>> shifted;
            for (auto& [ordinal, cell] : active_) shifted.emplace(ordinal - wraps * count, cell);
            active_.swap(shifted);
        }
    } else {
        scroll_ = std::clamp(scroll_, 0.0f, MaxScroll());
    }
    const float view = ViewSize();
    int64_t first = OrdinalAt(scroll_);
    if (loop || first > 0) --first;  // one cell before the leading edge
    std::set<int64_t> wanted;
    // A looping list shorter than the view repeats its data here, one index filling several cells,
    // until the view is full or kMaxCells is reached.
    for (int64_t o = first; static_cast<int>(wanted.size()) < kMaxCells; ++o) {
        if (!loop && o >= count) break;
        if (o > first && StartOf(o) >= scroll_ + view) break;
        wanted.insert(o);
    }
    // Unwanted cells are pooled before new ones are requested, so the source can get them back
    // through GetCellView in the same pass. An entry whose cell was destroyed is erased too and
    // filled again below.
    for (auto it = active_.begin(); it != active_.end();) {
        if (wanted.count(it->first) && it->second.Get()) {
            ++it;
            continue;
        }
        Recycle(it->second.Get());
        it = active_.erase(it);
    }
    for (int64_t o : wanted) {
        auto it = active_.find(o);
        LoopListCell* cell = it != active_.end() ? it->second.Get() : nullptr;
        if (!cell) {
            const int index = DataIndexOf(o);
            cell = source_.cellAt ? source_.cellAt(index) : nullptr;
            // A null from the source leaves a gap, and the next Layout asks again.
            if (!cell) continue;
            cell->dataIndex = index;
            cell->listView = this;
            active_[o] = cell;
        }
        Place(cell, o);
    }
}

void LoopListView::Recycle(LoopListCell* cell)
{
    if (!cell) return;
    cell->GetGameObject()->SetActive(false);
    pool_.emplace_back(cell);
}

void LoopListView::RecycleAll()
{
    for (auto& [ordinal, cell] : active_) Recycle(cell.Get());
    active_.clear();
}

void LoopListView::Place(LoopListCell* cell, int64_t ordinal) const
{
    engine::RectTransform* rect = engine::RectTransform::Of(cell);
    if (!rect) return;
    const float size = sizes_[static_cast<size_t>(DataIndexOf(ordinal))];
    // The cells move, not their parent: a start of 300 at scroll 250 lands at x = 50, or at y =
    // -50 in a vertical list, where y grows upwards.
    const float at = StartOf(ordinal) - scroll_;
    const engine::Vector2 cellSize = rect->GetSizeDelta();
    if (horizontal) {
        rect->SetAnchorMin({0.0f, 0.5f});
        rect->SetAnchorMax({0.0f, 0.5f});
        rect->SetPivot({0.0f, 0.5f});
        rect->SetSizeDelta({size, cellSize.y});
        rect->SetAnchoredPosition({at, 0.0f});
    } else {
        rect->SetAnchorMin({0.5f, 1.0f});
        rect->SetAnchorMax({0.5f, 1.0f});
        rect->SetPivot({0.5f, 1.0f});
        rect->SetSizeDelta({cellSize.x, size});
        rect->SetAnchoredPosition({0.0f, -at});
    }
}

void LoopListView::StartTween(float target, float seconds, std::function<void()> done)
{
    if (seconds <= 0.0f) {
        SetScrollPosition(target);
        if (done) done();
        return;
    }
    tweening_ = true;
    tweenFrom_ = scroll_;
    tweenTo_ = target;
    tweenTime_ = seconds;
    tweenElapsed_ = 0.0f;
    tweenDone_ = std::move(done);
}

float LoopListView::PointerAlongAxis(engine::PointerEventData& eventData, bool& ok) const
{
    engine::Vector2 local;
    engine::RectTransform* rect = engine::RectTransform::Of(this);
    // Callers must check ok before using the result. Dragging left from local x 200 to 150 turns
    // -200 into -150, a rise of 50 that scrolls forward.
    ok = rect && rect->ScreenPointToLocalPoint(eventData.position, local);
    // Dragging towards the leading edge brings later cells in.
    return horizontal ? -local.x : local.y;
}
