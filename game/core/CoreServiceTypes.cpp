/*
 * Enters an enum and the component classes of the core services into the type registry under
 * string names. The function keeps no state of its own: it makes its calls in a fixed order on the
 * registry it is given, each component call pairing a class with its base class and its name.
 */
#include "game/core/CoreServiceTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/core/BGMStayCtrl.h"
#include "game/core/CheckExitGame.h"
#include "game/core/DelayEnterAudioListence.h"
#include "game/core/Dontde.h"
#include "game/core/EasySetting.h"
#include "game/core/ExitGame.h"
#include "game/core/MoreGameDialogType.h"
#include "game/core/SceneLoading.h"
#include "game/core/SceneLoadingList.h"
#include "game/core/SceneSoundPlay.h"
#include "game/core/ScreenSleepManager.h"
#include "game/core/SoundGroupPlayer.h"
#include "game/core/SoundSetting.h"
#include "game/core/SoundSettingAudioInfoViewer.h"
#include "game/core/SoundSetting_AudioSource.h"

namespace game {

// A further component of this group needs its own call here and its header among the includes. The
// names are plain strings, so renaming a class in C++ leaves its registered name as it was until
// the string is changed too.
void RegisterCoreServiceTypes(engine::TypeRegistry& registry)
{
    registry.RegisterEnum<MoreGameDialogType>("MoreGameDialogType", MoreGameDialogTypeValues());
    registry.Register<SoundSetting, engine::Behaviour>("SoundSetting");
    // Music is registered with SoundSetting as its base instead of Behaviour, and follows the call
    // that registers that base.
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
    registry.Register<SceneLoadingList, engine::Behaviour>("SceneLoadingList");
    registry.Register<SceneLoading, engine::Behaviour>("SceneLoading");
}

}  // namespace game
