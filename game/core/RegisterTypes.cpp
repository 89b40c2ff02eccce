/*
 * Fills the caller's type registry with the components and enumerations of the core services, each
 * under a fixed text name. The function runs straight through, keeps no state and returns nothing,
 * so its whole effect is on the registry passed in. The start-up and scene-change entries, from
 * the splash to the black flash, are also listed in RegisterSceneFlowTypes under the same names. A
 * type added, renamed or removed in that group therefore has to change in both lists to keep them
 * equal.
 */
#include "game/core/RegisterTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/core/AppVersionAction.h"
#include "game/core/BGMStayCtrl.h"
#include "game/core/BlackScreen.h"
#include "game/core/ChangeScene.h"
#include "game/core/CheckExitGame.h"
#include "game/core/DelayEnterAudioListence.h"
#include "game/core/Dontde.h"
#include "game/core/EasySetting.h"
#include "game/core/ExitGame.h"
#include "game/core/FadeEffect.h"
#include "game/core/GDEUnlockTypeDataKeys.h"
#include "game/core/Loading.h"
#include "game/core/LoadingAnimate.h"
#include "game/core/LoadingPos.h"
#include "game/core/Main.h"
#include "game/core/MoreGameDialogType.h"
#include "game/core/NotificationCenter.h"
#include "game/core/SceneLoading.h"
#include "game/core/SceneLoadingList.h"
#include "game/core/SceneSoundPlay.h"
#include "game/core/ScreenSleepManager.h"
#include "game/core/SetScreen.h"
#include "game/core/SetScreenResolution.h"
#include "game/core/SoundGroupPlayer.h"
#include "game/core/SoundSetting.h"
#include "game/core/SoundSettingAudioInfoViewer.h"
#include "game/core/SoundSetting_AudioSource.h"
#include "game/core/SplashScreen.h"
#include "game/core/TimeFreezer.h"
#include "game/core/TimeManager.h"

namespace game {

// Each call ties a C++ type to a hand-written string and, for a component, to its base class.
// Renaming a class leaves its registered string as it was, and a new component needs both its
// header above and a line here.
void RegisterCoreTypes(engine::TypeRegistry& registry)
{
    // The main object, the clocks, the notification centre and the game-data keys.
    registry.Register<Main, engine::Behaviour>("Main");
    registry.Register<TimeManager, engine::Behaviour>("TimeManager");
    registry.Register<TimeFreezer, engine::Behaviour>("TimeFreezer");
    registry.Register<NotificationCenter, engine::Behaviour>("NotificationCenter");
    // The name and number pairs come from GDEUnlockTypeDataKeysValues(), so this line stays the
    // same when that table changes.
    registry.RegisterEnum<GDEUnlockTypeDataKeys>("GDEUnlockTypeDataKeys", GDEUnlockTypeDataKeysValues());

    // Start-up and scene changes: the splash, the overlay, the loading scene, the fades, the black
    // flash and the screen policy components.
    registry.Register<SplashScreen::SplashImage>("SplashScreen.SplashImage");
    registry.Register<SplashScreen, engine::Behaviour>("SplashScreen");
    registry.Register<AppVersionAction, engine::Behaviour>("AppVersionAction");
    // The dot in the name marks a type nested in another, where C++ writes two colons. The pairs
    // repeat the enumerators of SetScreen::SetScreenType by hand, so 2 must mean
    // SetDesignResolutionScale in both places, and a new enumerator needs its own pair.
    registry.RegisterEnum<SetScreen::SetScreenType>(
        "SetScreen.SetScreenType", {{"DontSet", 0}, {"SetMobileResolutionScale", 1}, {"SetDesignResolutionScale", 2}});
    registry.Register<SetScreen, engine::Behaviour>("SetScreen");
    registry.Register<SetScreenResolution, engine::Behaviour>("SetScreenResolution");
    registry.Register<ChangeScene, engine::Behaviour>("ChangeScene");
    registry.Register<Loading, engine::Behaviour>("Loading");
    registry.Register<LoadingPos, engine::Behaviour>("LoadingPos");
    registry.Register<LoadingAnimate, engine::Behaviour>("LoadingAnimate");
    registry.Register<FadeEffect, engine::Behaviour>("FadeEffect");
    registry.Register<BlackScreen, engine::Behaviour>("BlackScreen");

    // Sound settings, the back key, screen sleep and the scene switchers.
    registry.RegisterEnum<MoreGameDialogType>("MoreGameDialogType", MoreGameDialogTypeValues());
    registry.Register<SoundSetting, engine::Behaviour>("SoundSetting");
    // Music names SoundSetting as its base instead of Behaviour; the base is registered just
    // before it.
    registry.Register<Music, SoundSetting>("Music");
    registry.Register<SoundSetting_AudioSource, engine::Behaviour>("SoundSetting_AudioSource");
    registry.Register<SoundSettingAudioInfoViewer, engine::Behaviour>("SoundSettingAudioInfoViewer");
    registry.Register<BGMStayCtrl, engine::Behaviour>("BGMStayCtrl");
    registry.Register<SceneSoundPlay, engine::Behaviour>("SceneSoundPlay");
    registry.Register<SoundGroupPlayer, engine::Behaviour>("SoundGroupPlayer");
    registry.Register<EasySetting, engine::Behaviour>("EasySetting");
    registry.Register<DelayEnterAudioListence, engine::Behaviour>("DelayEnterAudioListence");
    registry.Register<CheckExitGame, engine::Behaviour>("CheckExitGame");
    registry.Register<ExitGame, engine::Behaviour>("ExitGame");
    registry.Register<ScreenSleepManager, engine::Behaviour>("ScreenSleepManager");
    registry.Register<Dontde, engine::Behaviour>("Dontde");
    // SceneLoading refers to a SceneLoadingList through its sceneListPrefa field, so the scene
    // switcher needs both types.
    registry.Register<SceneLoadingList, engine::Behaviour>("SceneLoadingList");
    registry.Register<SceneLoading, engine::Behaviour>("SceneLoading");
}

}  // namespace game
