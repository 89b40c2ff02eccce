/*
 * Holds the on or off look of one tab button and passes the button itself to its click listeners,
 * which lets one handler serve many tabs. The look does not change on a click; it follows
 * SetButtonStateView.
 */
#include "game/promotion/PromotMoregameTapButton.h"

namespace PromotSystem {

void PromotMoregameTapButton::SetButtonStateView(bool on)
{
    // The state is stored even without an image or label, and each of these is optional on its
    // own.
    on_ = on;
    if (stateImage) stateImage->SetSprite(on ? onStateSprite : offStateSprite);
    if (stateLable) stateLable->color = on ? onStateLableColor : offStateLableColor;
}

void PromotMoregameTapButton::Reflect(engine::TypeBuilder<PromotMoregameTapButton>& t)
{
    t.Field("onClickEvent", &PromotMoregameTapButton::onClickEvent)
        .Field("stateImage", &PromotMoregameTapButton::stateImage)
        .Field("onStateSprite", &PromotMoregameTapButton::onStateSprite)
        .Field("offStateSprite", &PromotMoregameTapButton::offStateSprite)
        .Field("stateLable", &PromotMoregameTapButton::stateLable)
        .Field("onStateLableColor", &PromotMoregameTapButton::onStateLableColor)
        .Field("offStateLableColor", &PromotMoregameTapButton::offStateLableColor)
        .Method("InvokeClickEvent", &PromotMoregameTapButton::InvokeClickEvent);
}

}  // namespace PromotSystem
