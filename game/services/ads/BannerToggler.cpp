/*
 * Relays banner locks and unlocks to SDKManager together with the object they concern. The enable
 * and disable hooks do the same for the component's own object when their flag is set.
 */
#include "game/services/ads/BannerToggler.h"

#include "game/services/ads/SDKManager.h"

void BannerToggler::LockBanner(engine::GameObject* item)
{
    SDKManager::LockBanner(item);
}

void BannerToggler::UnLockBanner(engine::GameObject* item)
{
    SDKManager::UnLockBanner(item);
}

void BannerToggler::OnEnable()
{
    if (autoLockBanner) LockBanner();
}

void BannerToggler::OnDisable()
{
    // With only autoLockBanner set, disabling sends no unlock, so another caller has to send it.
    if (autoUnLockBanner) UnLockBanner();
}

void BannerToggler::Reflect(engine::TypeBuilder<BannerToggler>& t)
{
    t.Field("autoLockBanner", &BannerToggler::autoLockBanner)
        .Field("autoUnLockBanner", &BannerToggler::autoUnLockBanner)
        .Method("LockBanner", static_cast<void (BannerToggler::*)()>(&BannerToggler::LockBanner))
        .Method("UnLockBanner", static_cast<void (BannerToggler::*)()>(&BannerToggler::UnLockBanner));
}
