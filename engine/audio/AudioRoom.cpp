/*
 * Gives an engine its audio system and makes the audio enums, data types and components known to
 * its type registry under fixed names.
 */
#include "engine/audio/AudioRoom.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/EventSounds.h"
#include "engine/audio/PlaylistController.h"
#include "engine/core/Engine.h"

namespace engine {

void InstallAudio(Engine& engine)
{
    engine.AddSystem(std::make_unique<AudioSystem>());
    TypeRegistry& types = engine.Types();
    // Each name is paired with the number of its enum value, so for the rolloff modes these pairs
    // must stay in step with the declaration in AudioSource.h.
    types.RegisterEnum<AudioRolloffMode>("AudioRolloffMode", {{"Logarithmic", 0}, {"Linear", 1}});
    types.RegisterEnum<VariationMode>("VariationMode", {{"Random", 0}, {"Sequential", 1}});
    types.Register<AudioClip>("AudioClip");
    types.Register<SoundVariationSettings>("SoundVariation");
    types.Register<SoundGroupSettings>("SoundGroup");
    types.Register<PlaylistSong>("PlaylistSong");
    types.Register<PlaylistSettings>("Playlist");
    types.Register<EventSound>("EventSound");
    // The components from here on are registered with Behaviour as a second type, unlike the plain
    // data types above.
    types.Register<AudioSource, Behaviour>("AudioSource");
    types.Register<AudioListener, Behaviour>("AudioListener");
    types.Register<AudioManager, Behaviour>("AudioManager");
    types.Register<PlaylistController, Behaviour>("PlaylistController");
    types.Register<EventSounds, Behaviour>("EventSounds");
}

}  // namespace engine
