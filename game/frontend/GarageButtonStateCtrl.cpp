/*
 * Switches a garage button between two looks by giving its background and label images either the
 * active or the inactive pair of sprites. Neither method remembers the current state, so calling
 * one twice just sets the same sprites again.
 */
#include "game/frontend/GarageButtonStateCtrl.h"

#include "engine/core/TypeBuilder.h"

void GarageButtonStateCtrl::Reflect(engine::TypeBuilder<GarageButtonStateCtrl>& t)
{
    t.Field("activeBg", &GarageButtonStateCtrl::activeBg)
        .Field("activetext", &GarageButtonStateCtrl::activetext)
        .Field("noActiveBg", &GarageButtonStateCtrl::noActiveBg)
        .Field("noActivetext", &GarageButtonStateCtrl::noActivetext)
        .Field("bg", &GarageButtonStateCtrl::bg)
        .Field("text", &GarageButtonStateCtrl::text)
        .Method("SetActive", &GarageButtonStateCtrl::SetActive)
        .Method("SetNoActive", &GarageButtonStateCtrl::SetNoActive);
}

void GarageButtonStateCtrl::SetActive()
{
    // The label is an image as well, and each image is checked separately, so a missing one does
    // not stop the other.
    if (engine::Image* image = bg.Get()) image->SetSprite(activeBg);
    if (engine::Image* image = text.Get()) image->SetSprite(activetext);
}

void GarageButtonStateCtrl::SetNoActive()
{
    if (engine::Image* image = bg.Get()) image->SetSprite(noActiveBg);
    if (engine::Image* image = text.Get()) image->SetSprite(noActivetext);
}
