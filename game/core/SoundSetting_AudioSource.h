#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

/// Registers its audio sources with SoundSetting when its object starts: as music, or as sound
/// (silent while frozen with muteInTimeFreeze). With autoDetectSelfChild it keeps registering the
/// audio sources of children added later, except the children listed in childTransforms.
class SoundSetting_AudioSource : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<SoundSetting_AudioSource>& t);

    /// Set-up aid: collects every audio source of the object and its children into items.
    void CollectItems();

    void Start() override;
    void Update() override;

    bool isMusicList = false;
    bool muteInTimeFreeze = true;
    std::vector<engine::Ref<engine::AudioSource>> items;
    bool autoDetectSelfChild = false;
    std::vector<engine::Ref<engine::Transform>> childTransforms;

private:
    void Register(const std::vector<engine::AudioSource*>& sources);
};
