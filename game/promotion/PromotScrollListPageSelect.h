#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Event.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ScrollRect.h"
#include "game/promotion/PromotScrollList.h"

namespace PromotSystem {

/// Pages a scroll list: the content is divided into pages `pageOffset` apart along the scroll axis;
/// a drag follows the finger, a short flick steps one page, and the content glides onto the current
/// page when the finger is lifted. Positions are relative to where the content was at first use.
class PromotScrollListPageSelect : public engine::Behaviour,
                                   public engine::IDragHandler,
                                   public engine::IEndDragHandler {
public:
    engine::Event<> pageChangeEvent;
    engine::Ref<PromotScrollList> scrollList;
    /// Cards per page; values below 1 count as 1.
    int pageElementCount = 1;
    int _maxPage = 5;
    /// Content offset between two pages; its sign gives the direction. 0 leaves every value on page 0.
    float pageOffset = 100;
    bool dragging = false;
    float forceLinerMoveTime = -1;
    float smoothTime = 0.2f;
    float quickPageStepDuration = 0.25f;
    float quickPageStepMinOffset = 30;

    engine::ScrollRect* scrollRect();
    int nowPage() const { return _nowPage; }
    int maxPage() const { return _maxPage; }
    void SetMaxPage(int value);
    bool inSnapingPosition() const { return _inSnapingPosition; }

    void Init();
    void SetAndClampNowPageIndex(int pageIndex, bool withoutTween = false);
    void PageStep(int step, bool withoutTween = false) { SetAndClampNowPageIndex(_nowPage + step, withoutTween); }
    void FixToPagePosition();
    void CheckAndSetMaxPage();
    void SetMaxPageByCount(int totalCount);
    void SetMaxPageByCount(int totalCount, int countPerPage);
    float PageValue(int pageIndex) const { return pageOffset * float(pageIndex); }
    float NowPageValue() const { return PageValue(_nowPage); }
    int GetPageOffset(float value) const;
    int GetElementPageIndex(int elementIndex) const { return elementIndex / PerPage(); }
    /// The value a snap from `current` heads for: the page's own value.
    static float GetNearstTargetValue(float current, float target)
    {
        (void)current;
        return target;
    }
    void TriggerPageChangeEvent() { pageChangeEvent.Invoke(); }
    float nowValue();
    void SetNowValue(float value);

    /// The vector's component on the view's one scroll axis; 0 (logged) unless exactly one is enabled.
    static float GetValue(engine::Vector2 vector, engine::ScrollRect* view);
    static void SetValue(engine::Vector2& vector, engine::ScrollRect* view, float value);

    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void Start() override { Init(); }
    void Update() override;
    static void Reflect(engine::TypeBuilder<PromotScrollListPageSelect>& t);

private:
    int PerPage() const { return pageElementCount > 0 ? pageElementCount : 1; }
    float ContentPosition();
    void BeginDrag();

    engine::Ref<engine::ScrollRect> _scrollRect;
    int _nowPage = 0;
    bool _inSnapingPosition = false;
    float velocity = 0;
    float moveOffset = 0;
    float oldPagePosition = 0;
    float nowPointDownTime = 0;
    int oldPage = 0;
    bool inited = false;
    float initOffset = 0;
    float oldValue = 0;
};

}  // namespace PromotSystem
