/*
 * Runs the per-frame upkeep of a scroll view and supplies the layout arithmetic behind it.
 * GetItems resolves the references, then each Update advances the scrollbar fade and asks
 * CheckOutRange whether the content is pulled past its end; a pull that lasts long enough raises
 * the request event once. The measurements and timers are kept in fields that these methods share.
 * The static functions keep no state of their own, though the layout sizing ones write into the
 * grid or content they are given. GetPositionRange is the common base of the range checks.
 */
#include "game/ui/ScrollRectAdjust.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/UiText.h"

using engine::RectTransform;
using engine::Vector2;

namespace {

std::string SecondsSinceStart()
{
    return game::FloatText(engine::Time::RealtimeSinceStartup());
}

// Gaps between `count` elements in a line: none for no element.
float Gaps(int count)
{
    return static_cast<float>(std::max(count - 1, 0));
}

}  // namespace

// Runtime values such as hasSendEvent, the timers and the measured sizes are listed next to the
// settings. The names are plain strings, so renaming a member does not change them.
void ScrollRectAdjust::Reflect(engine::TypeBuilder<ScrollRectAdjust>& t)
{
    t.Field("scrollRect", &ScrollRectAdjust::scrollRect)
        .Field("scrollRectRectTransform", &ScrollRectAdjust::scrollRectRectTransform)
        .Field("contentRectTransform", &ScrollRectAdjust::contentRectTransform)
        .Field("hasSendEvent", &ScrollRectAdjust::hasSendEvent)
        .Field("requestMoreContensEvent", &ScrollRectAdjust::requestMoreContensEvent)
        .Field("inOutRangeState", &ScrollRectAdjust::inOutRangeState)
        .Field("minOutRangeDuration", &ScrollRectAdjust::minOutRangeDuration)
        .Field("currentOutRangeRangeTime", &ScrollRectAdjust::currentOutRangeRangeTime)
        .Field("minOutRangeOffset", &ScrollRectAdjust::minOutRangeOffset)
        .Field("scrollRectSize", &ScrollRectAdjust::scrollRectSize)
        .Field("contentSize", &ScrollRectAdjust::contentSize)
        .Field("contentSizeOffset", &ScrollRectAdjust::contentSizeOffset)
        .Field("contentHorizontalPositionRange", &ScrollRectAdjust::contentHorizontalPositionRange)
        .Field("contentVerticalPositionRange", &ScrollRectAdjust::contentVerticalPositionRange)
        .Field("currentContentPosition", &ScrollRectAdjust::currentContentPosition)
        .Field("anchorPositionOffset", &ScrollRectAdjust::anchorPositionOffset)
        .Field("pivotPositionOffset", &ScrollRectAdjust::pivotPositionOffset)
        .Field("autoHideFadeTime", &ScrollRectAdjust::autoHideFadeTime)
        .Field("autoHideScrollInterval", &ScrollRectAdjust::autoHideScrollInterval)
        .Field("autoHideScrollIntervalTimeLeft", &ScrollRectAdjust::autoHideScrollIntervalTimeLeft)
        .Field("autoHideScrollbarCanvasGroup", &ScrollRectAdjust::autoHideScrollbarCanvasGroup)
        .Method("ResetAutoHideTimeLeft", &ScrollRectAdjust::ResetAutoHideTimeLeft)
        .Method("InvokeRequestMoreContensEvent", &ScrollRectAdjust::InvokeRequestMoreContensEvent)
        .Method("GetItems", &ScrollRectAdjust::GetItems);
}

// Only refills the countdown. The alpha itself changes in the next Update, which acts while the
// time left is above zero.
void ScrollRectAdjust::ResetAutoHideTimeLeft()
{
    autoHideScrollIntervalTimeLeft = autoHideScrollInterval;
}

void ScrollRectAdjust::InvokeRequestMoreContensEvent()
{
    // The flag is set before the listeners run, so a listener that clears it keeps its change and
    // one that reads it sees the request as already sent.
    hasSendEvent = true;
    requestMoreContensEvent.Invoke();
}

void ScrollRectAdjust::GetItems()
{
    if (!scrollRect) scrollRect = GetComponent<engine::ScrollRect>();
    engine::ScrollRect* view = scrollRect.Get();
    // One missing rectangle is enough to rewrite both, so a rectangle that was set by hand is
    // replaced when the other one is empty.
    if (view && (!scrollRectRectTransform || !contentRectTransform)) {
        scrollRectRectTransform = RectTransform::Of(view);
        contentRectTransform = view->content;
    }
}

void ScrollRectAdjust::Awake()
{
    GetItems();
}

bool ScrollRectAdjust::CheckOutRange()
{
    RectTransform* view = scrollRectRectTransform.Get();
    RectTransform* content = contentRectTransform.Get();
    engine::ScrollRect* scroll = scrollRect.Get();
    if (!view || !content || !scroll) return false;
    scrollRectSize = view->GetRect().Size();
    contentSize = content->GetRect().Size();
    // This difference is signed: content shorter than the view gives a negative value, whereas the
    // free move inside GetPositionRange stops at zero.
    contentSizeOffset = contentSize - scrollRectSize;
    const Vector2 position = content->GetAnchoredPosition();
    const Vector2 anchorMin = content->GetAnchorMin();
    const Vector2 anchorMax = content->GetAnchorMax();
    const Vector2 pivot = content->GetPivot();
    bool outOfRange = false;
    float freeMove = 0.0f;
    // Only the axes that scroll are measured. The range and offset fields of a disabled axis keep
    // whatever they held before.
    if (scroll->horizontal) {
        GetPositionRange(contentHorizontalPositionRange, freeMove, anchorPositionOffset.x, pivotPositionOffset.x,
                         scrollRectSize.x, contentSize.x, anchorMin.x, anchorMax.x, pivot.x);
        // A horizontal list ends at its minimum. With a range of -200 to 0 and a minOutRangeOffset
        // of 10, position -215 is 15 past the end and counts, while -210 is exactly 10 past and
        // does not.
        outOfRange = outOfRange || contentHorizontalPositionRange.x - position.x > minOutRangeOffset;
    }
    if (scroll->vertical) {
        GetPositionRange(contentVerticalPositionRange, freeMove, anchorPositionOffset.y, pivotPositionOffset.y,
                         scrollRectSize.y, contentSize.y, anchorMin.y, anchorMax.y, pivot.y);
        // A vertical list ends at its maximum, so the subtraction is reversed: with a range of 0
        // to 200, position 215 is 15 past the end.
        outOfRange = outOfRange || position.y - contentVerticalPositionRange.y > minOutRangeOffset;
    }
    return outOfRange;
}

void ScrollRectAdjust::Update()
{
    // Once the countdown reaches zero this block stops running, so the alpha is left alone until
    // ResetAutoHideTimeLeft refills the time.
    if (engine::CanvasGroup* group = autoHideScrollbarCanvasGroup.Get();
        group && autoHideScrollIntervalTimeLeft > 0.0f) {
        autoHideScrollIntervalTimeLeft -= engine::Time::UnscaledDeltaTime();
        // With the default 5 second interval and 1 second fade, the bar stays opaque until 1
        // second is left, then 0.4 seconds left gives alpha 0.4. A zero fade time is caught before
        // the division. The clamp covers the last step, where the time left can drop below zero.
        if (autoHideScrollIntervalTimeLeft > autoHideFadeTime)
            group->SetAlpha(1.0f);
        else if (autoHideFadeTime <= 0.0f)
            group->SetAlpha(0.0f);
        else
            group->SetAlpha(std::max(0.0f, autoHideScrollIntervalTimeLeft / autoHideFadeTime));
    }
    if (!scrollRect) return;
    if (RectTransform* content = contentRectTransform.Get()) currentContentPosition = content->GetAnchoredPosition();
    inOutRangeState = CheckOutRange();
    if (inOutRangeState) {
        currentOutRangeRangeTime += engine::Time::UnscaledDeltaTime();
        // The timer goes on counting after the event, and hasSendEvent is what stops a second
        // request during the same pull.
        if (currentOutRangeRangeTime > minOutRangeDuration && !hasSendEvent) InvokeRequestMoreContensEvent();
    } else {
        // Coming back into range re-arms the event and discards the time gathered, so short pulls
        // do not add up to one long one.
        hasSendEvent = false;
        currentOutRangeRangeTime = 0.0f;
    }
}

// ---------------------------------------------------------------- static layout maths

int ScrollRectAdjust::GetScrollRectDirectionAxis(engine::ScrollRect* scrollRect)
{
    if (!scrollRect) {
        engine::Log::Error("-> Unknow scroll Direction " + SecondsSinceStart());
        return 0;
    }
    // The flags differ exactly when one axis scrolls. Both or neither falls through to the error
    // log.
    if (scrollRect->horizontal != scrollRect->vertical) return scrollRect->horizontal ? 0 : 1;
    engine::Log::Error(scrollRect->GetGameObject()->Name() + "-> Unknow scroll Direction " + SecondsSinceStart(),
                       scrollRect->GetGameObject());
    return scrollRect->horizontal ? 0 : 1;
}

float ScrollRectAdjust::GetVectorAxisValue(int axis, Vector2 vectorValue)
{
    return axis == 0 ? vectorValue.x : vectorValue.y;
}

float ScrollRectAdjust::GetElementSizeValue(int axis, engine::LayoutElement* layoutElementPreset)
{
    if (!layoutElementPreset) return 0.0f;
    return axis == 0 ? layoutElementPreset->minWidth : layoutElementPreset->minHeight;
}

float ScrollRectAdjust::GetPaddingValue(engine::LayoutGroup* gridLayoutGroup, int axis)
{
    if (!gridLayoutGroup) return 0.0f;
    return static_cast<float>(axis == 0 ? gridLayoutGroup->padding.Horizontal() : gridLayoutGroup->padding.Vertical());
}

int ScrollRectAdjust::GetMaxElementCount(float layoutSize, float elementSize, float elementSpace, float layoutPadding)
{
    const float pitch = elementSize + elementSpace;
    // Written as a negated comparison so that a NaN pitch also takes this exit.
    if (!(pitch > 0.0f)) return 1;
    // One spacing is added because n elements have only n - 1 gaps. For a layout of 320, size 100,
    // spacing 10 and no padding, 330 / 110 gives 3.
    const double count = std::floor((static_cast<double>(layoutSize) - layoutPadding + elementSpace) / pitch);
    if (!(count >= 1.0)) return 1;  // NaN too
    // Capped before the cast, because converting a double beyond the range of int is undefined.
    return count > 1e9 ? 1000000000 : static_cast<int>(count);
}

float ScrollRectAdjust::GetMinLayoutSize(int elementCount, float elementSize, float elementSpace, float layoutPadding)
{
    const int count = std::max(elementCount, 0);
    // Three elements of 100 with spacing 10 and padding 20 give 300 + 20 + 20 = 340.
    return static_cast<float>(count) * elementSize + Gaps(count) * elementSpace + layoutPadding;
}

float ScrollRectAdjust::GetMinLayoutSize(int elementCount, Vector2 cellSize, engine::GridLayoutGroup* gridLayoutGroup,
                                         int axis, float additionLayoutSize)
{
    if (!gridLayoutGroup) return 0.0f;
    // This changes the grid as well as measuring it: the cell size passed in stays on the grid
    // after the call.
    gridLayoutGroup->cellSize = cellSize;
    const int along = axis == 0 ? 0 : 1;
    const int across = 1 - along;
    RectTransform* gridRect = gridLayoutGroup->GetRectTransform();
    const float extent = gridRect ? GetVectorAxisValue(across, gridRect->GetRect().Size()) : 0.0f;
    // Cells are packed across the scroll axis first, and the number per line then decides how many
    // lines stack along it. The result is at least 1, which keeps the division below valid.
    const int perLine = GetMaxElementCount(extent, GetVectorAxisValue(across, cellSize),
                                           GetVectorAxisValue(across, gridLayoutGroup->spacing),
                                           GetPaddingValue(gridLayoutGroup, across));
    const int count = std::max(elementCount, 0);
    // Rounds up in integers: 10 cells at 3 per line give 12 / 3 = 4 lines, and 0 cells give 2 / 3
    // = 0.
    const int lines = (count + perLine - 1) / perLine;
    return GetPaddingValue(gridLayoutGroup, along) + additionLayoutSize +
           GetVectorAxisValue(along, cellSize) * static_cast<float>(lines) +
           GetVectorAxisValue(along, gridLayoutGroup->spacing) * Gaps(lines);
}

void ScrollRectAdjust::GetPositionRange(Vector2& range, float& freeMoveSizeOffset, float& anchorPositionOffsetValue,
                                        float& pivotPositionOffsetValue, float scrollRectSizeValue,
                                        float contentSizeValue, float contentAnchorMin, float contentAnchorMax,
                                        float contentPivot)
{
    freeMoveSizeOffset = std::max(contentSizeValue - scrollRectSizeValue, 0.0f);
    // Starts from the range for centred anchors and pivot, which is symmetric around zero. Content
    // no longer than the view has no free move, so both ends coincide.
    range = Vector2(-freeMoveSizeOffset / 2.0f, freeMoveSizeOffset / 2.0f);
    // Weights the two anchors by the pivot to find the shift away from a centred anchor. For a
    // view of 300 and content of 500 with anchors and pivot at 1, this is -150 and the pivot part
    // is 250. The range -100 to 100 then moves by 100 and becomes 0 to 200. With anchors and pivot
    // at 0 it becomes -200 to 0.
    anchorPositionOffsetValue =
        ((0.5f - contentAnchorMax) * contentPivot + (0.5f - contentAnchorMin) * (1.0f - contentPivot)) *
        scrollRectSizeValue;
    pivotPositionOffsetValue = (contentPivot - 0.5f) * contentSizeValue;
    const float shift = anchorPositionOffsetValue + pivotPositionOffsetValue;
    range.x += shift;
    range.y += shift;
}

void ScrollRectAdjust::GetPositionRange(Vector2& range, RectTransform* scrollRectTransform,
                                        RectTransform* scrollContent, int axis)
{
    range = Vector2::Zero();
    if (!scrollRectTransform || !scrollContent) return;
    float freeMove = 0.0f, anchorOffset = 0.0f, pivotOffset = 0.0f;
    // The free move and both offsets go into locals and are dropped, since this overload reports
    // only the range.
    GetPositionRange(
        range, freeMove, anchorOffset, pivotOffset, GetVectorAxisValue(axis, scrollRectTransform->GetRect().Size()),
        GetVectorAxisValue(axis, scrollContent->GetRect().Size()),
        GetVectorAxisValue(axis, scrollContent->GetAnchorMin()),
        GetVectorAxisValue(axis, scrollContent->GetAnchorMax()), GetVectorAxisValue(axis, scrollContent->GetPivot()));
}

bool ScrollRectAdjust::CheckAnchorPositionRange(Vector2& range, float& freeMoveSizeOffset,
                                                float& anchorPositionOffsetValue, float& pivotPositionOffsetValue,
                                                float currentPosition, float maxOffset, bool checkMinRange,
                                                float scrollRectSizeValue, float contentSizeValue,
                                                float contentAnchorMin, float contentAnchorMax, float contentPivot)
{
    GetPositionRange(range, freeMoveSizeOffset, anchorPositionOffsetValue, pivotPositionOffsetValue,
                     scrollRectSizeValue, contentSizeValue, contentAnchorMin, contentAnchorMax, contentPivot);
    // The comparison is strict, so a position exactly maxOffset beyond the limit still counts as
    // inside.
    return checkMinRange ? maxOffset < range.x - currentPosition : maxOffset < currentPosition - range.y;
}

float ScrollRectAdjust::CaculateLayoutSize(int elementCount, engine::LayoutGroup* layoutGroup,
                                           engine::LayoutElement* layoutElementPreset, engine::ScrollRect* scrollRect,
                                           float additionLayoutSize)
{
    if (!scrollRect) return 0.0f;
    // Called before the check below so that a view scrolling both ways or neither is logged before
    // 0 is returned.
    const int axis = GetScrollRectDirectionAxis(scrollRect);
    if (scrollRect->horizontal == scrollRect->vertical) return 0.0f;
    // The view's own rectangle is passed as the lower limit and its content as the rectangle to
    // resize.
    return CaculateLayoutSize(elementCount, layoutGroup, layoutElementPreset, axis, scrollRect->content.Get(),
                              additionLayoutSize, RectTransform::Of(scrollRect));
}

float ScrollRectAdjust::CaculateLayoutSize(int elementCount, engine::LayoutGroup* layoutGroup,
                                           engine::LayoutElement* layoutElementPreset, int axis,
                                           RectTransform* contentRect, float additionLayoutSize,
                                           RectTransform* limitShowAreaRect)
{
    if (!layoutGroup) {
        engine::Log::Error("target layoutGroup is null.  " + SecondsSinceStart());
        return 0.0f;
    }
    float result = 0.0f;
    // Grids are handled first because they wrap into lines. The other branch treats the elements
    // as a single run along the axis.
    if (auto* grid = dynamic_cast<engine::GridLayoutGroup*>(layoutGroup)) {
        const Vector2 cell = layoutElementPreset
                                 ? Vector2(layoutElementPreset->minWidth, layoutElementPreset->minHeight)
                                 : grid->cellSize;
        result = GetMinLayoutSize(elementCount, cell, grid, axis, additionLayoutSize);
    } else {
        if (!layoutElementPreset) {
            engine::Log::Error("target layoutElementPreset is null.  " + SecondsSinceStart());
            return 0.0f;
        }
        const auto* line = dynamic_cast<engine::HorizontalOrVerticalLayoutGroup*>(layoutGroup);
        const float spacing = line ? line->spacing : 0.0f;
        const int count = std::max(elementCount, 0);
        result = GetPaddingValue(layoutGroup, axis) + additionLayoutSize +
                 GetElementSizeValue(axis, layoutElementPreset) * static_cast<float>(count) + spacing * Gaps(count);
    }
    const auto rectAxis = axis == 0 ? engine::RectAxis::Horizontal : engine::RectAxis::Vertical;
    // Applied after the padding and additions, so a list needing 340 in a view of 400 comes out as
    // 400.
    if (limitShowAreaRect) result = std::max(result, GetVectorAxisValue(axis, limitShowAreaRect->GetRect().Size()));
    if (contentRect) contentRect->SetSizeWithCurrentAnchors(rectAxis, result);
    return result;
}

float ScrollRectAdjust::CacualteNormalizedPosition(int elementIndex, int totalElementCount, int singleLineElementCount)
{
    if (totalElementCount <= 0) return 0.0f;
    const int perLine = std::max(singleLineElementCount, 1);
    const int lines = (totalElementCount + perLine - 1) / perLine;
    // Lines are counted from 1 here: with 3 per line, index 5 gives 6 / 3 = 2. Dividing as double
    // lets ceil see the fraction.
    const int line = static_cast<int>(std::ceil(static_cast<double>(elementIndex + 1) / perLine));
    const int half = lines / 2;
    // Lines in the first half use their leading edge and the rest their trailing edge, so both
    // ends can be reached. Ten elements at 3 per line make 4 lines: index 0 gives 0 / 4 = 0, index
    // 5 gives 2 / 4 = 0.5 and index 9 gives 4 / 4 = 1.
    const float value = line < half ? static_cast<float>(line - 1) / static_cast<float>(lines)
                                    : static_cast<float>(line) / static_cast<float>(lines);
    // An index outside the list ends up at one of the limits: in that example, -1 gives -0.25 and
    // becomes 0, while 20 gives 1.75 and becomes 1.
    return std::clamp(value, 0.0f, 1.0f);
}
