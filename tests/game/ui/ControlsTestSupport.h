#pragma once
// Small pieces shared by the tests of the UI controls: UI objects, sprites, a frozen game, a sound.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/core/TimeManager.h"

namespace controls_test {

/// A new object with a UI rectangle of `size`, under `parent` when given.
inline engine::GameObject* MakeUi(const std::string& name, engine::Vector2 size = {100.0f, 100.0f},
                                  engine::GameObject* parent = nullptr)
{
    engine::GameObject* go = engine::GameObject::CreateWithTransform(name, "RectTransform");
    if (parent) go->GetTransform()->SetParent(parent->GetTransform(), false);
    engine::RectTransform::Of(go->GetTransform())->SetSizeDelta(size);
    return go;
}

inline engine::RectTransform* RectOf(engine::GameObject* go)
{
    return engine::RectTransform::Of(go->GetTransform());
}

/// A sprite named `name` (its pixels do not matter to the controls).
inline std::shared_ptr<engine::Sprite> MakeSprite(const std::string& name)
{
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    return sprite;
}

/// Adds a T to `go` with its fields set by `configure` before Awake runs (the object is switched off
/// while configuring and back on after).
template <class T, class Configure>
T* AddConfigured(engine::GameObject* go, Configure configure)
{
    const bool wasActive = go->ActiveSelf();
    go->SetActive(false);
    T* component = go->template AddComponent<T>();
    configure(*component);
    go->SetActive(wasActive);
    return component;
}

/// Freezes the game through the time manager; the engine runs at scale 0 from the next frame.
inline engine::GameObject* FreezeGame()
{
    engine::GameObject* holder = engine::GameObject::Create("FreezeHolder");
    TimeManager::Set_scale(1.0f);
    TimeManager::FreezeTime(holder);
    return holder;
}

/// An audio manager with one sound group `group` whose clip lasts `seconds`.
inline engine::GameObject* MakeSoundGroup(const std::string& group, float seconds = 5.0f)
{
    engine::GameObject* go = engine::GameObject::Create("Audio");
    go->SetActive(false);
    auto* manager = go->AddComponent<engine::AudioManager>();
    engine::SoundVariationSettings variation;
    variation.clip = engine::AudioClip::Create(group, seconds);
    engine::SoundGroupSettings settings;
    settings.name = group;
    settings.variations.push_back(variation);
    std::vector<engine::SoundGroupSettings> groups{settings};
    engine::TypeRegistry::SetField(manager, "soundGroups",
                                   engine::FieldCodec<std::vector<engine::SoundGroupSettings>>::ToValue(groups));
    go->SetActive(true);
    return go;
}

}  // namespace controls_test
