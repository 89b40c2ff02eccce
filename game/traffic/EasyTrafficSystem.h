#pragma once
#include <cstdint>
#include <vector>

#include "engine/anim/Spline.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Resources.h"

class CreatCarTrigger;
class NpcCar;

/// The traffic manager of a scene with roads: spawns traffic cars at the trigger points the player's
/// car passes, within a cap, and keeps the player's recovery checkpoint.
class EasyTrafficSystem : public engine::Behaviour {
public:
    /// The road splines (filled by CreatPoints from the manager's children).
    std::vector<engine::Ref<engine::Spline>> roads;
    /// Traffic car templates, each carrying NpcCar.
    std::vector<engine::Prefab> cars;
    /// Spacing of the trigger points along a road, in world units.
    float creatPointDistance = 10.0f;
    /// Spawned traffic cars; destroyed ones stay until the next spawn request prunes them.
    std::vector<engine::Ref<NpcCar>> npcList;
    int maxNpc = 10;
    /// Spawning allowed (set one second after start).
    bool canUse = false;
    /// The recovery checkpoint the level rules put the player's car back to.
    engine::Vector3 oldCarPosition{-535.71f, -14.11899f, 778.52f};
    engine::Vector3 oldCarAngle{0.0f, 85.42484f, 0.0f};

    void Awake() override;
    /// Schedules the road switch-off (0.1 s) and the spawn permission (1 s).
    void Start() override;

    void SetAllRoadNoActive();
    void SetCanUse();
    /// Rebuilds the trigger points along every spline among the manager's children.
    void CreatPoints();
    /// Destroys at once every child object that carries a trigger point.
    void ClearPoints();
    /// The spawn request of a trigger point.
    void CreatCar(CreatCarTrigger* creatPoint);
    /// Checkpoint from an object: its position raised by 1, its Euler angles.
    void FreashPoint(engine::GameObject* cartarget);
    void FreashPoint(engine::Vector3 targetPosition, engine::Vector3 targetAngle);

    /// Restarts the manager's random source (spawn draws and template choice) from `seed`.
    void SeedRandom(uint64_t seed) { random_.InitState(seed); }

    static void Reflect(engine::TypeBuilder<EasyTrafficSystem>& t);

private:
    engine::Random random_;
};
