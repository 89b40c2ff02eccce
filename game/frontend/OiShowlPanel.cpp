/*
 * Draws the fuel level each frame in free mode and warns when it runs low. Start reads the mode
 * once into isFree; outside free mode it shrinks the panel to nothing and Update stays idle.
 * Otherwise Update decides on the warning, then refreshes the texts and the fill from OilAdder.
 * OilAdder posts "OnBuyOil" when the tank is empty, and the handler here opens the refuel panel.
 */
#include "game/frontend/OiShowlPanel.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Device.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/Resources.h"
#include "game/core/GDEUserDataData.h"
#include "game/core/Main.h"
#include "game/core/NotificationCenter.h"
#include "game/core/TimeManager.h"
#include "game/frontend/ModeInfo.h"
#include "game/frontend/OilAdder.h"

void OiShowlPanel::Start()
{
    ModeInfo* mode = ModeInfo::GetSington();
    isFree = mode && mode->IsFreeMode();
    if (!isFree) {
        GetGameObject()->GetTransform()->SetLocalScale({0.0f, 0.0f, 0.0f});
        ToggleWarning(false);
        return;
    }
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->AddObserver(this, "OnBuyOil");
}

void OiShowlPanel::OnDestroy()
{
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->RemoveObserver(this, "OnBuyOil");
}

void OiShowlPanel::Update()
{
    if (!isFree) return;
    ToggleWarning(CheckWarningFlag());
    FreshData();
}

bool OiShowlPanel::CheckWarningFlag()
{
    if (OilAdder::CanUpdateOil()) return false;
    Main* main = Main::Sington();
    std::shared_ptr<GDEUserDataData> user = main ? main->GetUserData() : nullptr;
    // The limit counts in fuel units, not percent, and is inclusive: with 5, a level of 5.0 warns
    // and 5.1 does not.
    return user && user->gameOil() <= oilWarningLimitMin;
}

void OiShowlPanel::ToggleWarning(bool flag)
{
    if (flag) {
        // Created at the first warning and kept, so later frames reuse the same source instead of
        // starting a new sound each frame.
        if (!warningEffect && !warningSoundName.empty()) warningEffect = Main::PlaySoundEffect(warningSoundName);
        engine::AudioSource* sound = warningEffect.Get();
        if (sound && !sound->IsPlaying() && TimeManager::scale() == 1.0f) sound->Play();
        const float now = engine::Time::GetTime();
        // A negative lastVibrateTime means no vibration yet, so the first warning frame vibrates
        // at once; after that, more than 2 seconds must pass by default.
        if (lastVibrateTime < 0.0f || now - lastVibrateTime > vibrateIntervalTimeLimit) {
            lastVibrateTime = now;
            if (engine::PlatformServices* services = engine::PlatformServices::Current())
                services->GetDevice().Vibrate();
        }
    } else if (engine::AudioSource* sound = warningEffect.Get(); sound && TimeManager::scale() != 1.0f) {
        sound->Stop();
    }
    if (engine::GameObject* go = warningFlag.Get()) go->SetActive(flag);
}

void OiShowlPanel::FreshData()
{
    OilAdder* clock = OilAdder::GetSington();
    OilAdder::SetTime(remainText.Get(), clock ? clock->remainAddoilTime : 0.0f);
    const float pesent = OilAdder::OilPesent();
    // The text is rounded, the fill is not: 62.4 gives "62%" and a fill of 0.624.
    if (engine::Text* text = pesentText.Get())
        text->SetText(std::to_string(static_cast<long>(std::nearbyint(pesent))) + "%");
    if (engine::Image* image = pesentImage.Get()) image->SetFillAmount(pesent / 100.0f);
}

void OiShowlPanel::OnBuyOil()
{
    if (!engine::Resources::Instantiate("OilAddCanvas"))
        engine::Log::Warning("OiShowlPanel: no template \"OilAddCanvas\"", this);
}

void OiShowlPanel::Reflect(engine::TypeBuilder<OiShowlPanel>& t)
{
    t.Field("pesentText", &OiShowlPanel::pesentText)
        .Field("pesentImage", &OiShowlPanel::pesentImage)
        .Field("remainText", &OiShowlPanel::remainText)
        .Field("warningFlag", &OiShowlPanel::warningFlag)
        .Field("warningSoundName", &OiShowlPanel::warningSoundName)
        .Field("oilWarningLimitMin", &OiShowlPanel::oilWarningLimitMin)
        .Field("vibrateIntervalTimeLimit", &OiShowlPanel::vibrateIntervalTimeLimit)
        .Method("OnBuyOil", &OiShowlPanel::OnBuyOil);
}
