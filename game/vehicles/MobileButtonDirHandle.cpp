#include "game/vehicles/MobileButtonDirHandle.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/VirtualAxis.h"

void MobileButtonDirHandle::Reflect(engine::TypeBuilder<MobileButtonDirHandle>& t)
{
    t.Field("axisName", &MobileButtonDirHandle::axisName)
        .Field("responseSpeed", &MobileButtonDirHandle::responseSpeed)
        .Field("returnToCentreSpeed", &MobileButtonDirHandle::returnToCentreSpeed)
        .Field("addButton", &MobileButtonDirHandle::addButton)
        .Field("subButton", &MobileButtonDirHandle::subButton)
        .Field("nowValue", &MobileButtonDirHandle::nowValue)
        .Field("isAdd", &MobileButtonDirHandle::isAdd)
        .Field("isSub", &MobileButtonDirHandle::isSub)
        .Field("lastDir", &MobileButtonDirHandle::lastDir);
}

void MobileButtonDirHandle::OnAddDown(engine::GameObject* go) {}

void MobileButtonDirHandle::OnAddUp(engine::GameObject* go) {}

void MobileButtonDirHandle::OnSubDown(engine::GameObject* go) {}

void MobileButtonDirHandle::OnSubUp(engine::GameObject* go) {}

void MobileButtonDirHandle::Awake() {}

void MobileButtonDirHandle::OnEnable() {}

void MobileButtonDirHandle::OnDisable() {}

void MobileButtonDirHandle::Update() {}

float MobileButtonDirHandle::Step(float nowValue, bool isAdd, bool isSub, float lastDir, float responseSpeed,
                                  float returnToCentreSpeed, float dt)
{
    return nowValue;
}
