#include "game/vehicles/CtrlChoose.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

void CtrlChoose::Reflect(engine::TypeBuilder<CtrlChoose>& t)
{
    t.Field("yess", &CtrlChoose::yess)
        .Field("nowChoose", &CtrlChoose::nowChoose)
        .Method("Choose1", &CtrlChoose::Choose1)
        .Method("Choose2", &CtrlChoose::Choose2)
        .Method("Choose3", &CtrlChoose::Choose3);
}

void CtrlChoose::Choose1() {}

void CtrlChoose::Choose2() {}

void CtrlChoose::Choose3() {}

void CtrlChoose::Start() {}

void CtrlChoose::Choose(int id) {}

void CtrlChoose::Refresh() {}

int CtrlChoose::StoredCtrlType(int count)
{
    return count > 0 ? 0 : 0;
}
