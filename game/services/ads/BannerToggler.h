#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

/// A screen that must not be covered by the network banner: locks it (with its own object, or any
/// object) and unlocks it again.
class BannerToggler : public engine::Behaviour {
public:
    /// Lock whenever the object becomes active.
    bool autoLockBanner = false;
    /// Unlock whenever the object becomes inactive.
    bool autoUnLockBanner = false;

    void LockBanner() { LockBanner(GetGameObject()); }
    void UnLockBanner() { UnLockBanner(GetGameObject()); }
    static void LockBanner(engine::GameObject* item);
    static void UnLockBanner(engine::GameObject* item);

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<BannerToggler>& t);
};
