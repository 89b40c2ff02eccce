#pragma once
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
template <class T>
class TypeBuilder;
}  // namespace engine

class UITween;

/// A full-screen black image with a named show tween: blacks the screen out for a moment and runs
/// the pending callbacks at mid-time.
class BlackScreen : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<BlackScreen>& t);

    /// Plays the black flash of the live black screen for `time` seconds. With none (missing or
    /// destroyed) it logs and runs `blackevent` at once.
    static void PlayBlack(std::function<void()> blackevent, float time);

    /// Adds `blackevent` to the pending callbacks, shows the image and its tween over `time`, runs
    /// the callbacks after half of it and hides the image after all of it.
    void PlayBlackStart(std::function<void()> blackevent, float time);
    /// Runs the pending callbacks, if any, and clears them.
    void RunBlackEvent();
    /// Disables the image.
    void CloseblackAnim();

    void Start() override;

    engine::Ref<engine::Image> blackimage;

    /// The live black screen's tween.
    static engine::Ref<UITween> blackanim;

private:
    std::vector<std::function<void()>> playblackevent;
};
