/*
 * Hands a set of audio sources to SoundSetting, which then controls their muting. Start registers
 * the prepared items in one batch, and Update can add sources found on direct children later. Both
 * go through Register, where isMusicList picks the music list and makes muteInTimeFreeze
 * irrelevant.
 */
#include "game/core/SoundSetting_AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "game/core/SoundSetting.h"

void SoundSetting_AudioSource::Reflect(engine::TypeBuilder<SoundSetting_AudioSource>& t)
{
    t.Field("isMusicList", &SoundSetting_AudioSource::isMusicList)
        .Field("muteInTimeFreeze", &SoundSetting_AudioSource::muteInTimeFreeze)
        .Field("items", &SoundSetting_AudioSource::items)
        .Field("autoDetectSelfChild", &SoundSetting_AudioSource::autoDetectSelfChild)
        .Field("childTransforms", &SoundSetting_AudioSource::childTransforms)
        .Method("CollectItems", &SoundSetting_AudioSource::CollectItems);
}

void SoundSetting_AudioSource::CollectItems()
{
    // Starting from an empty list lets a repeated collection replace the old result instead of
    // doubling it.
    items.clear();
    for (engine::AudioSource* audio : GetGameObject()->GetComponentsInChildren<engine::AudioSource>(true))
        items.emplace_back(audio);
}

void SoundSetting_AudioSource::Register(const std::vector<engine::AudioSource*>& sources)
{
    if (isMusicList)
        SoundSetting::AdditionMusicAudio(sources);
    else
        SoundSetting::AdditionSoundAudio(sources, muteInTimeFreeze);
}

void SoundSetting_AudioSource::Start()
{
    std::vector<engine::AudioSource*> sources;
    for (const auto& item : items)
        if (engine::AudioSource* audio = item.Get()) sources.push_back(audio);
    Register(sources);
}

void SoundSetting_AudioSource::Update()
{
    if (!autoDetectSelfChild) return;
    engine::Transform* self = GetGameObject()->GetTransform();
    // Equal counts are taken to mean that only listed children are present: with two listed, a
    // third child starts the walk.
    if (int(childTransforms.size()) == self->ChildCount()) return;
    for (int i = 0; i < self->ChildCount(); ++i) {
        engine::Transform* child = self->GetChild(i);
        bool excluded = std::any_of(childTransforms.begin(), childTransforms.end(),
                                    [child](const auto& t) { return t.Get() == child; });
        // Register uses the batch overload, so a source found again is not listed twice but is
        // brought to the current mute state again.
        if (excluded) continue;
        // Registering an already listed source does nothing, so repeating this each frame is harmless.
        if (engine::AudioSource* audio = child->GetGameObject()->GetComponent<engine::AudioSource>()) Register({audio});
    }
}
