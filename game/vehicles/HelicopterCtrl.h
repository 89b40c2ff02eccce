#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class ParticleSystem;
template <class T>
class TypeBuilder;
}  // namespace engine

class Helicopter;

/// The helicopter's water tank and spraying, the fire-point test and the reactions to hits,
/// destruction and take-off.
class HelicopterCtrl : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<HelicopterCtrl>& t);

    void OpenWater();
    void CloseWater();
    /// True when a live fire point lies within 20 horizontally.
    bool HaveFirePoint();
    /// Fills `firePointList` with every fire point of the scene (components of type "FirePoint").
    void GetAllFirePoint();
    /// Spraying left, 0..1.
    float GetNowWaterValue() const;
    void CreatWater();
    void OnHeilicopterHit();
    void OnHeilicopterDestroy();
    void OnFly();
    void ShowGameOver();

    void Start() override;
    void Update() override;

    engine::Ref<engine::ParticleSystem> water;
    float maxTime = 20.0f;
    float nowTime = 0.0f;
    engine::Ref<engine::GameObject> waterTrigger;
    bool fireMode = false;
    std::vector<engine::Ref<engine::Component>> firePointList;
    engine::Ref<engine::Component> ladder;
    engine::Ref<engine::Component> hook;
    engine::Ref<engine::GameObject> wingShadow;

private:
    Helicopter* Heli() const;
    bool failShown_ = false;
    bool emptyReported_ = false;
};
