/*
 * Binds the panel's references to names for the type builder, and holds no other logic.
 */
#include "game/vehicles/TruckUi.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/DPadAxis.h"
#include "engine/ui/Text.h"
#include "game/ui/TwoStateButton.h"

void TruckUi::Reflect(engine::TypeBuilder<TruckUi>& t)
{
    // The names are plain strings: the compiler checks the member pointers but not the spelling,
    // so renaming a member does not change its registered name unless the string is edited too.
    t.Field("twoFlashButton", &TruckUi::twoFlashButton)
        .Field("leftFlashButton", &TruckUi::leftFlashButton)
        .Field("rightFlashButton", &TruckUi::rightFlashButton)
        .Field("wiperButton", &TruckUi::wiperButton)
        .Field("carLightButton", &TruckUi::carLightButton)
        .Field("trumpetButton", &TruckUi::trumpetButton)
        .Field("engineButton", &TruckUi::engineButton)
        .Field("carRunDir", &TruckUi::carRunDir)
        .Field("speedArrow", &TruckUi::speedArrow)
        .Field("rpmArrow", &TruckUi::rpmArrow)
        .Field("waterArrow", &TruckUi::waterArrow)
        .Field("biao", &TruckUi::biao)
        .Field("speedText", &TruckUi::speedText)
        .Field("dirText", &TruckUi::dirText);
}
