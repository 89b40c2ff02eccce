#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"
#include "game/ui/PageSelect.h"

namespace engine {
class RectTransform;
template <class T>
class TypeBuilder;
}  // namespace engine

/// A paged view dragged with the finger. Page n rests at offset -pageDistance x n from the content's
/// rest position along the paging axis (x with moveX, y with moveY). While dragging, the page follows
/// the content's offset (rounded, halves to even); a drag that ends on its starting page can still be
/// flicked one page by a last drag delta beyond movePageByDragSpeed. When not dragging the content
/// slides to its page's position, so setting nowPage from outside turns the page.
class SelectType1 : public PageSelect,
                    public engine::IPointerDownHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler,
                    public engine::IPointerUpHandler {
public:
    static void Reflect(engine::TypeBuilder<SelectType1>& t);

    /// Remembers the page the press began on.
    void OnPointerDown(engine::PointerEventData& eventData) override;
    /// Takes the page from the offset, then moves the content by the pointer's delta.
    void OnDrag(engine::PointerEventData& eventData) override;
    /// Ends the drag, flicking one page when the drag did not change it and the last delta was fast.
    void OnEndDrag(engine::PointerEventData& eventData) override;
    /// Nothing.
    void OnPointerUp(engine::PointerEventData& eventData) override;
    /// The rest position of page `page`.
    engine::Vector2 PagePosition(int page) const;

    /// Takes the content's rest position and the screen scale (800 / screen width).
    void Awake() override;
    /// Slides the content towards its page while not dragging (game time).
    void Update() override;

    // Fields, in declaration order.
    bool draging = false;
    float moveScale = 3.0f;
    float moveSpeed = 5.0f;
    float movePageByDragSpeed = 50.0f;
    engine::Ref<engine::RectTransform> rectTransfrom;
    bool moveX = true;
    bool moveY = false;
    bool fixLimit = false;
    float pageDistance = 1280.0f;
    engine::Vector2 vec;
    engine::Vector2 oldPosition;
    engine::Vector2 oldAnchoredPosition;
    int oldPage = 0;
    float screenScale = 1.0f;

private:
    void ClampPage();
};
