/*
 * Polls a toggle every frame and shows one of two images to match. The lookup in Start replaces a
 * toggle assigned earlier, and without a toggle both images keep their state.
 */
#include "game/ui/ONOFF.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

void ONOFF::Reflect(engine::TypeBuilder<ONOFF>& t)
{
    t.Field("on", &ONOFF::on).Field("off", &ONOFF::off).Field("toggle", &ONOFF::toggle);
}

void ONOFF::Start()
{
    toggle = GetComponent<engine::Toggle>();
}

void ONOFF::Update()
{
    engine::Toggle* control = toggle.Get();
    if (!control) return;
    const bool isOn = control->GetIsOn();
    if (engine::Image* image = on.Get()) image->GetGameObject()->SetActive(isOn);
    if (engine::Image* image = off.Get()) image->GetGameObject()->SetActive(!isOn);
}
