/*
 * Draws a button column that picks one of three snow effects or none. Each button ends in Show,
 * which sets all three objects anew, so no current choice is stored.
 */
#include "game/weather/Snow.h"

#include "engine/ui/GuiLayout.h"
#include "engine/ui/GuiSystem.h"

using namespace engine;

namespace {

void SetActiveDeep(GameObject* go, bool active)
{
    if (!go) return;
    // Each descendant's own flag is set too, so a child that was switched off separately comes
    // back with its parent.
    for (Transform* child : go->GetTransform()->Children()) SetActiveDeep(child->GetGameObject(), active);
    go->SetActive(active);
}

}  // namespace

void Snow::Awake()
{
    GuiSystem::Register(this);
}

void Snow::Start()
{
    Show(nullptr);
}

void Snow::Show(GameObject* which)
{
    // A null which equals none of the objects, so all go off.
    for (GameObject* go : {Blizzard.Get(), FastSnow.Get(), FluffySnow.Get()})
        if (go) SetActiveDeep(go, go == which);
}

void Snow::OnGUI()
{
    GuiLayout::BeginVertical();
    if (GuiLayout::Button("Blizzard")) Show(Blizzard.Get());
    if (GuiLayout::Button("FastSnow")) Show(FastSnow.Get());
    if (GuiLayout::Button("FluffySnow")) Show(FluffySnow.Get());
    if (GuiLayout::Button("Close")) Show(nullptr);
    GuiLayout::EndVertical();
}

void Snow::Reflect(TypeBuilder<Snow>& t)
{
    t.Field("Blizzard", &Snow::Blizzard).Field("FastSnow", &Snow::FastSnow).Field("FluffySnow", &Snow::FluffySnow);
}
