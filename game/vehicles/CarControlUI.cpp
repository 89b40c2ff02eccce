#include "game/vehicles/CarControlUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

void CarControlUI::Reflect(engine::TypeBuilder<CarControlUI>& t)
{
    t.Field("contrls", &CarControlUI::contrls)
        .Method("ChangeCtrl", &CarControlUI::ChangeCtrl)
        .Method("ChangeTo1", &CarControlUI::ChangeTo1)
        .Method("ChangeTo2", &CarControlUI::ChangeTo2)
        .Method("ChangeTo3", &CarControlUI::ChangeTo3);
}

void CarControlUI::ChangeCtrl(int id) {}

void CarControlUI::ChangeTo1() {}

void CarControlUI::ChangeTo2() {}

void CarControlUI::ChangeTo3() {}

void CarControlUI::Start() {}
