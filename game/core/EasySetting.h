#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
template <class T>
class TypeBuilder;
}  // namespace engine

/// Sound and music buttons that show their switch by images: without isHide only the off image is
/// enabled while a switch is off; with isHide the off image's object shows while off and the on
/// object while on. Missing images are skipped.
class EasySetting : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<EasySetting>& t);

    /// Flips the sound switch.
    void OnSound();
    /// Flips the music switch.
    void OnMusic();
    /// Shows both switches on the images.
    void Refresh();

    void Start() override;

    bool isHide = false;
    bool music = true;
    engine::Ref<engine::Image> musicOff;
    engine::Ref<engine::GameObject> musicOn;
    bool sound = true;
    engine::Ref<engine::Image> soundOff;
    engine::Ref<engine::GameObject> soundOn;

private:
    void Show(bool on, engine::Image* off, engine::GameObject* onObject) const;
};
