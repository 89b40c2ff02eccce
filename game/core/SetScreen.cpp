/*
 * Applies the chosen resolution policy, on Awake when autoSet is true or whenever Set is called.
 * The design size and scale fields are exposed by name, but Set reads only setType.
 */
#include "game/core/SetScreen.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"

void SetScreen::Reflect(engine::TypeBuilder<SetScreen>& t)
{
    t.Field("setType", &SetScreen::setType)
        .Field("designedWidth", &SetScreen::designedWidth)
        .Field("designedHight", &SetScreen::designedHight)
        .Field("autoSet", &SetScreen::autoSet)
        .Field("scaleWidth", &SetScreen::scaleWidth)
        .Field("scaleHeight", &SetScreen::scaleHeight)
        .Method("Set", &SetScreen::Set);
}

void SetScreen::Awake()
{
    if (autoSet) Set();
}

void SetScreen::Set()
{
    switch (setType) {
        case SetScreenType::SetMobileResolutionScale:
            SetMobileResolutionScale();
            break;
        case SetScreenType::SetDesignResolutionScale:
            SetDesignResolutionScale();
            break;
        // Takes DontSet and also a number outside the enumeration, which stored data could hold.
        default:
            engine::Log::Info("Don't Set Screen Resolution!");
            break;
    }
}
