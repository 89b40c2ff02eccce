/*
 * Registers the start-up and scene-change types in the given registry, for a caller that wants
 * this group without the other core services. It holds no state, and its entries match the same
 * group in RegisterCoreTypes, so the two lists have to be edited together.
 */
#include "game/core/SceneFlowTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/core/AppVersionAction.h"
#include "game/core/BlackScreen.h"
#include "game/core/ChangeScene.h"
#include "game/core/FadeEffect.h"
#include "game/core/Loading.h"
#include "game/core/LoadingAnimate.h"
#include "game/core/LoadingPos.h"
#include "game/core/SetScreen.h"
#include "game/core/SetScreenResolution.h"
#include "game/core/SplashScreen.h"

void RegisterSceneFlowTypes(engine::TypeRegistry& registry)
{
    registry.Register<SplashScreen::SplashImage>("SplashScreen.SplashImage");
    registry.Register<SplashScreen, engine::Behaviour>("SplashScreen");
    registry.Register<AppVersionAction, engine::Behaviour>("AppVersionAction");
    // The numbers are written out by hand and must equal the enumerators in SetScreen, for example
    // 1 for SetMobileResolutionScale.
    registry.RegisterEnum<SetScreen::SetScreenType>(
        "SetScreen.SetScreenType",
        {{"DontSet", 0}, {"SetMobileResolutionScale", 1}, {"SetDesignResolutionScale", 2}});
    registry.Register<SetScreen, engine::Behaviour>("SetScreen");
    registry.Register<SetScreenResolution, engine::Behaviour>("SetScreenResolution");
    registry.Register<ChangeScene, engine::Behaviour>("ChangeScene");
    registry.Register<Loading, engine::Behaviour>("Loading");
    registry.Register<LoadingPos, engine::Behaviour>("LoadingPos");
    registry.Register<LoadingAnimate, engine::Behaviour>("LoadingAnimate");
    registry.Register<FadeEffect, engine::Behaviour>("FadeEffect");
    registry.Register<BlackScreen, engine::Behaviour>("BlackScreen");
}
