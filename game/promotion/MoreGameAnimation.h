#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/ui/UiAnimation.h"

/// Makes a more-games button play a frame animation and a named tween now and then while the splash
/// list has games to show.
class MoreGameAnimation : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> hasObject;
    engine::Ref<engine::GameObject> noObject;
    /// Real seconds between two animations.
    float timeDuration = 5;
    engine::Ref<UiAnimation> yoAnimation;
    std::string uitweenname = "dizoShake";

    void EndPlayAnimation();
    bool playing() const { return isPlaying; }
    void Start() override { timer = timeDuration; }
    void Update() override;
    static void Reflect(engine::TypeBuilder<MoreGameAnimation>& t);

private:
    float timer = 0;
    bool isPlaying = false;
};
