/*
 * Keeps two volumes in the settings store and passes changes on to the live audio manager. Both
 * setters clamp first, then write, then apply, so the stored and the applied value agree. The last
 * two steps are independent: without a store the volume still reaches the manager, and without a
 * manager it is still stored.
 */
#include "engine/audio/PersistentAudioSettings.h"

#include <algorithm>

#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
// The audio room keeps its two persistent volumes in the engine's settings store.
#include "engine/storage/SettingsStore.h"

namespace engine {

namespace {
std::optional<float> Read(const char* key)
{
    SettingsStore* store = SettingsStore::Current();
    if (!store || !store->HasKey(key)) return std::nullopt;
    // Clamped on reading too, because the store may hold a number that did not come through the
    // setters: a stored 1.7 reads as 1.
    return std::clamp(store->GetFloat(key, 1.0f), 0.0f, 1.0f);
}

void Write(const char* key, float volume)
{
    SettingsStore* store = SettingsStore::Current();
    if (!store) {
        Log::Warning(std::string("No settings store: the volume '") + key + "' is not kept.");
        return;
    }
    // A store that cannot write now has said so once itself; a volume slider must not repeat it.
    if (Status st = store->SetFloat(key, volume); !st && !store->IsReadOnly() && !store->HasUnsavedChanges())
        Log::Error(std::string("Could not store '") + key + "': " + st.error);
}
}  // namespace

std::optional<float> PersistentAudioSettings::GetMixerVolume()
{
    return Read(kMixerVolumeKey);
}

void PersistentAudioSettings::SetMixerVolume(float volume)
{
    volume = std::clamp(volume, 0.0f, 1.0f);
    Write(kMixerVolumeKey, volume);
    if (AudioManager* m = AudioManager::Instance()) m->ApplyMasterVolume(volume);
}

std::optional<float> PersistentAudioSettings::GetMusicVolume()
{
    return Read(kMusicVolumeKey);
}

void PersistentAudioSettings::SetMusicVolume(float volume)
{
    volume = std::clamp(volume, 0.0f, 1.0f);
    Write(kMusicVolumeKey, volume);
    if (AudioManager* m = AudioManager::Instance()) m->ApplyPlaylistMasterVolume(volume);
}

void PersistentAudioSettings::Clear()
{
    // Only the stored keys go; the running manager is not told and keeps its present volumes.
    if (SettingsStore* store = SettingsStore::Current()) {
        (void)store->DeleteKey(kMixerVolumeKey);
        (void)store->DeleteKey(kMusicVolumeKey);
    }
}

}  // namespace engine
