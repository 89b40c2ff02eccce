/*
 * Switches between control layouts so that at most one is visible. Start applies the stored
 * choice, and the ChangeTo methods map to indexes 0 to 2.
 */
#include "game/vehicles/CarControlUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "game/vehicles/CtrlChoose.h"

void CarControlUI::Reflect(engine::TypeBuilder<CarControlUI>& t)
{
    t.Field("contrls", &CarControlUI::contrls)
        .Method("ChangeCtrl", &CarControlUI::ChangeCtrl)
        .Method("ChangeTo1", &CarControlUI::ChangeTo1)
        .Method("ChangeTo2", &CarControlUI::ChangeTo2)
        .Method("ChangeTo3", &CarControlUI::ChangeTo3);
}

void CarControlUI::ChangeCtrl(int id)
{
    // An empty list would give an upper bound of -1 and then an index outside the vector.
    if (contrls.empty()) return;
    // With two layouts, ChangeTo3 passes 2 and shows index 1.
    id = engine::Mathf::Clamp(id, 0, int(contrls.size()) - 1);
    // Hiding everything first avoids having to remember the previous layout.
    for (const auto& layout : contrls)
        if (engine::GameObject* go = layout.Get()) go->SetActive(false);
    if (engine::GameObject* go = contrls[size_t(id)].Get()) go->SetActive(true);
}

void CarControlUI::ChangeTo1()
{
    ChangeCtrl(0);
}

void CarControlUI::ChangeTo2()
{
    ChangeCtrl(1);
}

void CarControlUI::ChangeTo3()
{
    ChangeCtrl(2);
}

void CarControlUI::Start()
{
    ChangeCtrl(CtrlChoose::StoredCtrlType(int(contrls.size())));
}
