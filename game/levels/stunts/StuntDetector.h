#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/levels/stunts/StuntInfo.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

/// The level's stunt counter: knows the stunts of the game data and takes the stunt props' hits.
/// A completed stunt adds its points and goes to the scene's pop-up list, when there is one.
class StuntDetector : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<StuntDetector>& t);

    /// The level's detector, or null.
    static StuntDetector* single();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    /// Passes a hit of `sname` by `target` to every stunt, in list order.
    void AddStunts(const std::string& sname, engine::GameObject* target, float keepTime);
    /// Half speed for `keepTime` seconds of game time, then speed 1 again.
    engine::Routine DealSlow(float keepTime);
    void StarSlow(float keepTime);

    std::vector<StuntInfo> infos;
    /// Points of the stunts completed in this level.
    int totalScore = 0;
    int completedStunts = 0;

private:
    static engine::Ref<StuntDetector> single_;
};
