/*
 * Turns the three drag callbacks into events without arguments: the pointer data is dropped, so a
 * listener learns that a drag began, moved or ended, but has to read the row's position elsewhere.
 */
#include "game/screenshot/MobileScreenshotScrollRect.h"

namespace MobileScreenshot {

void MobileScreenshotScrollRect::OnBeginDrag(engine::PointerEventData&)
{
    onBeginDragEvent.Invoke();
}
void MobileScreenshotScrollRect::OnDrag(engine::PointerEventData&)
{
    onDragEvent.Invoke();
}
void MobileScreenshotScrollRect::OnEndDrag(engine::PointerEventData&)
{
    onEndDragEvent.Invoke();
}

void MobileScreenshotScrollRect::Reflect(engine::TypeBuilder<MobileScreenshotScrollRect>& t)
{
    t.Field("onBeginDragEvent", &MobileScreenshotScrollRect::onBeginDragEvent)
        .Field("onDragEvent", &MobileScreenshotScrollRect::onDragEvent)
        .Field("onEndDragEvent", &MobileScreenshotScrollRect::onEndDragEvent);
}

}  // namespace MobileScreenshot
