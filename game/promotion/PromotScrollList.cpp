/*
 * Turns a list of games into cards and keeps the scroll content as long as those cards need. Games
 * arrive through SetInfos or AddInfos, which append to `infos`; FillInfos then pairs infos[i] with
 * items[i], and UpdateScrollSizeState switches the flag objects and measures the content. The
 * measuring picks its axis from the kind of layout group and takes the card size from a layout
 * element, not from the cards themselves. Scrolling goes through the scrollbar's value, whose
 * direction depends on `scrollbarValueType`.
 */
#include "game/promotion/PromotScrollList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/promotion/PromotDebug.h"

namespace PromotSystem {

std::shared_ptr<GetGameInfoRequest> PromotScrollList::NewRequest()
{
    auto made = std::make_shared<GetGameInfoRequest>();
    made->state = PromotResourceInfoLoaderState::None;
    return made;
}

// Start calls this, so games put into `infos` beforehand get their cards here. With none, the fill
// loops do not run and only the flags and the size are updated.
void PromotScrollList::Init()
{
    FillInfos(0, -1);
    UpdateScrollSizeState();
}

void PromotScrollList::SetInfos(const PromotGameList* list)
{
    infos.clear();
    AddInfos(list);
}

void PromotScrollList::AddInfos(const PromotGameList* list)
{
    // A null or empty page is taken as the end of the games, so the "load more" flags go off.
    if (!list || list->empty()) {
        hasLoadAllContent = true;
    } else {
        const int start = int(infos.size());
        size_t take = list->size();
        // The limit cuts the page and also ends loading when it is met exactly. With a limit of 10
        // and 8 games held, a page of 5 gives 13 >= 10, so 2 are taken; a page of 2 gives 10 >=
        // 10, so both are taken and the list still counts as complete.
        if (maxCountLimit > 0 && start + int(take) >= maxCountLimit) {
            take = size_t(std::max(0, maxCountLimit - start));
            hasLoadAllContent = true;
        }
        infos.insert(infos.end(), list->begin(), list->begin() + long(take));
        // Only the new games are filled, so cards already on show are not filled or reported a
        // second time.
        FillInfos(start, -1);
    }
    UpdateScrollSizeState();
}

// Fills the cards from `startIndex` to `endIndex`, both included; a negative `endIndex` means the
// last game, and a larger one is cut back to it. MakeItems runs first because the loops index
// `items` by game position.
void PromotScrollList::FillInfos(int startIndex, int endIndex)
{
    MakeItems(items, itemPrefab.Get(), int(infos.size()));
    const int last = std::min(endIndex < 0 ? int(infos.size()) - 1 : endIndex, int(infos.size()) - 1);
    if (last >= int(items.size())) return;  // no template to make cards from
    for (int i = std::max(0, startIndex); i <= last; ++i) {
        PromotDetailFillItem* card = items[size_t(i)].Get();
        if (!card) continue;
        engine::Transform* t = card->GetTransform();
        // Passing false keeps the card's local placement rather than its world placement, so it
        // lies under the new parent as the template would.
        if (itemParent && t->GetParent() != itemParent.Get()) t->SetParent(itemParent.Get(), false);
        if (itemPrefab) t->SetLocalScale(itemPrefab->GetTransform()->GetLocalScale());
        card->FillInfo(infos[size_t(i)]);
    }
    // A second pass, so that no display event is sent before the whole range has been filled. The
    // argument is true only for the last index of the range.
    for (int i = std::max(0, startIndex); i <= last; ++i)
        if (PromotDetailFillItem* card = items[size_t(i)].Get()) card->SendDisplayedPromotEvent(i == last);
}

void PromotScrollList::UpdateScrollSizeState()
{
    const bool hasItems = !items.empty();
    const bool pending = InRequesting();
    PromotDetailFillItem::SetActive(emptyItemFlags, !hasItems);
    PromotDetailFillItem::SetActive(hasItemsFlags, hasItems);
    PromotDetailFillItem::SetActive(loadingMoreContentFlags, hasItems && pending && !hasLoadAllContent);
    PromotDetailFillItem::SetActive(dragToLoadMoreContentFlags, hasItems && !pending && !hasLoadAllContent);
    PromotDetailFillItem::SetActive(hasLoadAllContentFlags, hasLoadAllContent);
    CaculateScrollContentSize();
    // The content is measured again half a second later, which picks up rectangles that have
    // changed since the first pass. The reference is tested inside the callback because the list
    // may be destroyed in the meantime.
    engine::Ref<PromotScrollList> self(this);
    engine::Tweens::DelayedCall(0.5f, [self] {
        if (self) self->CaculateScrollContentSize();
    }).SetTarget(this);
}

// There is one gap fewer than there are elements: 3 elements of 100 with gaps of 10 and padding of
// 20 need 300 + 20 + 20 = 340.
float PromotScrollList::GetMinLayoutSize(int elementCount, float elementSize, float elementSpace, float layoutPadding)
{
    return float(elementCount) * elementSize + float(elementCount - 1) * elementSpace + layoutPadding;
}

int PromotScrollList::GetMaxElementCount(float layoutSize, float elementSize, float elementSpace, float layoutPadding)
{
    const float step = elementSize + elementSpace;
    if (step <= 0) return 0;
    // Adding one gap to the room makes up for the last element having none after it. For a size of
    // 500, elements of 100, gaps of 10 and padding of 20, this is floor(490 / 110) = 4; four take
    // 450, while five would need 560. The max keeps padding larger than the layout from giving a
    // negative count.
    return std::max(0, int(std::floor((layoutSize - layoutPadding + elementSpace) / step)));
}

float PromotScrollList::CaculateAdditionLayoutSize(engine::RectAxis axis)
{
    float sum = 0;
    for (size_t i = 0; i < additionElements.size(); ++i) {
        engine::LayoutElement* element = additionElements[i].Get();
        if (!element) {
            PromotDebug::LogError(GetGameObject()->GetName() + " additionElements[" + std::to_string(i) + "] is null!");
            continue;
        }
        // An inactive element adds nothing to the length. The test covers its parents too, so
        // hiding a whole branch also removes it from the sum.
        if (!element->GetGameObject()->ActiveInHierarchy()) continue;
        engine::RectTransform* rect = engine::RectTransform::Of(element);
        if (!rect) continue;
        const engine::Rect r = rect->GetRect();
        sum += axis == engine::RectAxis::Horizontal ? r.width : r.height;
    }
    return sum;
}

// Works out the content's length along the scroll axis and applies it. It returns without touching
// the size when the scroll view, layout group or preset is missing, or when the layout is not a
// row, column or grid.
void PromotScrollList::CaculateScrollContentSize()
{
    // The template's layout element stands in when no preset is assigned. It is stored, so a later
    // change of template does not replace it.
    if (!layoutElementPreset && itemPrefab)
        layoutElementPreset = itemPrefab->GetGameObject()->GetComponent<engine::LayoutElement>();
    engine::ScrollRect* scroll = scrollRect.Get();
    engine::LayoutGroup* layout = layoutGroup.Get();
    engine::LayoutElement* preset = layoutElementPreset.Get();
    if (!scroll || !layout || !preset) return;
    engine::RectTransform* view = engine::RectTransform::Of(scroll);
    if (!view) return;
    const engine::Rect area = view->GetRect();
    const int n = int(infos.size());
    const float w = preset->minWidth;
    const float h = preset->minHeight;
    const engine::RectOffset& pad = layout->padding;
    engine::RectAxis axis;
    float size;
    float spacing;
    float element;
    float padding;
    if (auto* row = dynamic_cast<engine::HorizontalLayoutGroup*>(layout)) {
        axis = engine::RectAxis::Horizontal;
        element = w;
        spacing = row->spacing;
        padding = float(pad.Horizontal());
        size = GetMinLayoutSize(n, w, spacing, padding) + CaculateAdditionLayoutSize(axis);
    } else if (auto* column = dynamic_cast<engine::VerticalLayoutGroup*>(layout)) {
        axis = engine::RectAxis::Vertical;
        element = h;
        spacing = column->spacing;
        padding = float(pad.Vertical());
        size = GetMinLayoutSize(n, h, spacing, padding) + CaculateAdditionLayoutSize(axis);
    } else if (auto* grid = dynamic_cast<engine::GridLayoutGroup*>(layout)) {
        // A grid takes its axis from the one enabled scroll direction; with both or neither
        // enabled there is no axis to choose.
        if (scroll->horizontal == scroll->vertical) return;
        grid->cellSize = engine::Vector2(w, h);
        const engine::Rect parent = itemParent ? itemParent->GetRect() : area;
        const bool across = scroll->horizontal;
        // Cards per line are counted across the scroll direction: a grid that scrolls sideways
        // fills its height first, one that scrolls up and down fills its width.
        const int k = across ? GetMaxElementCount(parent.height, h, grid->spacing.y, float(pad.Vertical()))
                             : GetMaxElementCount(parent.width, w, grid->spacing.x, float(pad.Horizontal()));
        if (k <= 0) {
            // Not one card fits across: there is no line count to size by.
            PromotDebug::LogError(GetGameObject()->GetName() + " grid holds no card per line");
            return;
        }
        // A partly filled line needs full room, hence the rounding up: 10 cards at 4 per line give
        // 2.5, so 3 lines. The division is done in double because an integer one would drop the
        // remainder.
        const int lines = int(std::ceil(double(n) / double(k)));
        axis = across ? engine::RectAxis::Horizontal : engine::RectAxis::Vertical;
        element = across ? w : h;
        spacing = across ? grid->spacing.x : grid->spacing.y;
        padding = across ? float(pad.Horizontal()) : float(pad.Vertical());
        size = GetMinLayoutSize(lines, element, spacing, padding) + CaculateAdditionLayoutSize(axis);
    } else {
        return;
    }
    const float visible = axis == engine::RectAxis::Horizontal ? area.width : area.height;
    // Stretches short content to the visible area, so it is never smaller than the view along this
    // axis.
    if (limitMinShowAreaSize && size < visible) size = visible;
    if (showDebugLog)
        PromotDebug::Log("count " + std::to_string(n) + ", show area " + std::to_string(visible) + ", target size " +
                         std::to_string(size) + ", element " + std::to_string(element) + ", spacing " +
                         std::to_string(spacing) + ", padding " + std::to_string(padding));
    SetSizeWithCurrentAnchors(axis, size);
}

void PromotScrollList::SetSizeWithCurrentAnchors(engine::RectAxis axis, float size)
{
    engine::RectTransform* content = scrollRect ? scrollRect->content.Get() : nullptr;
    if (!content) return;
    content->SetSizeWithCurrentAnchors(axis, size);
    // The card parent is stretched over the content so that it follows its size. When it is the
    // content itself this must be skipped, since new anchors and offsets would overwrite the size
    // just set.
    if (itemParent && itemParent.Get() != content) {
        itemParent->SetAnchorMin(engine::Vector2(0, 0));
        itemParent->SetAnchorMax(engine::Vector2(1, 1));
        itemParent->SetPivot(engine::Vector2(0.5f, 0.5f));
        itemParent->SetOffsetMin(engine::Vector2(0, 0));
        itemParent->SetOffsetMax(engine::Vector2(1, 1));
    }
}

engine::Scrollbar* PromotScrollList::ActiveScrollbar() const
{
    if (!scrollRect) return nullptr;
    // The vertical bar wins when both directions are enabled. The result may be null, and the
    // callers test for that.
    return scrollRect->vertical ? scrollRect->verticalScrollbar.Get() : scrollRect->horizontalScrollbar.Get();
}

void PromotScrollList::ScrollToPosition(float scrollbarValue)
{
    engine::Scrollbar* bar = ActiveScrollbar();
    if (!bar) return;
    // The tween runs for half a second and may outlive the bar, so both callbacks go through this
    // reference instead of the raw pointer.
    engine::Ref<engine::Scrollbar> ref(bar);
    engine::Tween::To(
        bar, [ref] { return ref ? ref->GetValue() : 0.0f; },
        [ref](float v) {
            if (ref) ref->SetValue(v);
        },
        scrollbarValue, 0.5f)
        .SetUpdate(true);
}

void PromotScrollList::ScrollToStart()
{
    ScrollToPosition(scrollbarValueType == ScrollbarValueType::OneToZero ? 1.0f : 0.0f);
}

void PromotScrollList::ScrollToEnd()
{
    ScrollToPosition(scrollbarValueType == ScrollbarValueType::OneToZero ? 0.0f : 1.0f);
}

// Moves by `pageStep` views, positive towards the end of the list and negative towards its start,
// whichever way the bar counts.
void PromotScrollList::ScrollPageOffset(float pageStep)
{
    engine::Scrollbar* bar = ActiveScrollbar();
    if (!bar) return;
    const float s = bar->GetSize();
    // A bar that fills its track shows the whole list: there is no page to move by.
    if (s >= 1.0f) return;
    const float step = scrollbarValueType == ScrollbarValueType::OneToZero ? -pageStep : pageStep;
    // The bar's value covers only the hidden part, 1 - s, so one view equals s / (1 - s) of it.
    // With s = 0.25 the content is four views long and has three to travel, so a page is 0.25 /
    // 0.75 = 0.33; from 1 in OneToZero mode that leads to 0.67. The clamp stops at either end.
    ScrollToPosition(std::clamp(bar->GetValue() + step * s / (1.0f - s), 0.0f, 1.0f));
}

void PromotScrollList::Reset()
{
    scrollRect = GetGameObject()->GetComponentInChildren<engine::ScrollRect>(true);
    engine::RectTransform* content = scrollRect ? scrollRect->content.Get() : nullptr;
    // Content without children leaves `first` null, which clears both `itemParent` and
    // `layoutGroup` below, even if they were assigned before.
    engine::Transform* first = content && content->ChildCount() > 0 ? content->GetChild(0) : nullptr;
    itemParent = first ? first->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
    layoutGroup = first ? first->GetGameObject()->GetComponent<engine::LayoutGroup>() : nullptr;
}

// Registers the fields and methods under text names that are separate from the C++ identifiers, so
// renaming a member does not change its registered name. `infos` is not among them: it is filled
// at run time through AddInfos.
void PromotScrollList::Reflect(engine::TypeBuilder<PromotScrollList>& t)
{
    t.Field("scrollRect", &PromotScrollList::scrollRect)
        .Field("scrollbarValueType", &PromotScrollList::scrollbarValueType)
        .Field("itemParent", &PromotScrollList::itemParent)
        .Field("layoutGroup", &PromotScrollList::layoutGroup)
        .Field("itemPrefab", &PromotScrollList::itemPrefab)
        .Field("maxCountLimit", &PromotScrollList::maxCountLimit)
        .Field("showDebugLog", &PromotScrollList::showDebugLog)
        .Field("limitMinShowAreaSize", &PromotScrollList::limitMinShowAreaSize)
        .Field("layoutElementPreset", &PromotScrollList::layoutElementPreset)
        .Field("items", &PromotScrollList::items)
        .Field("emptyItemFlags", &PromotScrollList::emptyItemFlags)
        .Field("hasItemsFlags", &PromotScrollList::hasItemsFlags)
        .Field("loadingMoreContentFlags", &PromotScrollList::loadingMoreContentFlags)
        .Field("hasLoadAllContent", &PromotScrollList::hasLoadAllContent)
        .Field("dragToLoadMoreContentFlags", &PromotScrollList::dragToLoadMoreContentFlags)
        .Field("hasLoadAllContentFlags", &PromotScrollList::hasLoadAllContentFlags)
        .Field("additionElements", &PromotScrollList::additionElements)
        .Method("Init", &PromotScrollList::Init)
        .Method("LoadNextPage", &PromotScrollList::LoadNextPage)
        .Method("ScrollToStart", &PromotScrollList::ScrollToStart)
        .Method("ScrollToEnd", &PromotScrollList::ScrollToEnd)
        .Method("ScrollPageOffset", &PromotScrollList::ScrollPageOffset)
        .Method("CaculateScrollContentSize", &PromotScrollList::CaculateScrollContentSize)
        .Method("Reset", &PromotScrollList::Reset);
}

}  // namespace PromotSystem
