/*
 * Answers a click with the no-video tip, naming the button's own object as the caller.
 */
#include "game/services/ads/NoADAvailable.h"

#include "game/services/ads/NoVideoTip.h"

void NoADAvailable::OnClick()
{
    NoVideoTip::Show(GetGameObject());
}

void NoADAvailable::Reflect(engine::TypeBuilder<NoADAvailable>& t)
{
    t.Method("OnClick", &NoADAvailable::OnClick);
}
