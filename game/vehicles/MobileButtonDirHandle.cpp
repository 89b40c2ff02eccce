/*
 * Turns two held buttons into a smooth axis value between -1 and 1. Awake hooks the button events,
 * which only set the held flags and the last pressed side. Update feeds these to Step once a frame
 * and writes the result to the virtual axis. OnEnable and OnDisable control whether that axis is
 * listed in the main registry under axisName.
 */
#include "game/vehicles/MobileButtonDirHandle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/VirtualAxis.h"
#include "engine/input/VirtualAxisRegistry.h"
#include "engine/math/Mathf.h"
#include "game/ui/EventTriggerListener.h"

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

void MobileButtonDirHandle::OnAddDown(engine::GameObject*)
{
    isAdd = true;
    // Remembered after release too, so that Step can let the latest press win while both buttons
    // are held.
    lastDir = 1.0f;
}

void MobileButtonDirHandle::OnAddUp(engine::GameObject*)
{
    isAdd = false;
}

void MobileButtonDirHandle::OnSubDown(engine::GameObject*)
{
    isSub = true;
    lastDir = -1.0f;
}

void MobileButtonDirHandle::OnSubUp(engine::GameObject*)
{
    isSub = false;
}

float MobileButtonDirHandle::Step(float nowValue, bool isAdd, bool isSub, float lastDir, float responseSpeed,
                                  float returnToCentreSpeed, float dt)
{
    using engine::Mathf;
    // With both held the value glides to the last pressed side without the clamp used below: from
    // 0.5 with lastDir -1, speed 3 and dt 0.1 it becomes 0.2.
    if (isAdd && isSub) return Mathf::MoveTowards(nowValue, lastDir, responseSpeed * dt);
    if (isAdd) {
        const float rate = nowValue > 0.0f ? responseSpeed : returnToCentreSpeed;
        // The clamp drops any leftover value from the other side at once. From -0.5 with both
        // speeds 3 and dt 0.1, it becomes 0 and then 0.3. The rate is chosen from the value before
        // the clamp, so a start at or below 0 uses returnToCentreSpeed.
        return Mathf::MoveTowards(Mathf::Clamp(nowValue, 0.0f, 1.0f), 1.0f, rate * dt);
    }
    if (isSub) {
        const float rate = nowValue < 0.0f ? responseSpeed : returnToCentreSpeed;
        return Mathf::MoveTowards(Mathf::Clamp(nowValue, -1.0f, 0.0f), -1.0f, rate * dt);
    }
    return Mathf::MoveTowards(nowValue, 0.0f, returnToCentreSpeed * dt);
}

void MobileButtonDirHandle::Awake()
{
    // The callbacks hold a Ref instead of a raw this and check it at each event, since the
    // listeners sit on other objects and may outlive this component.
    engine::Ref<MobileButtonDirHandle> self(this);
    auto bind = [self](engine::GameObject* button, void (MobileButtonDirHandle::*down)(engine::GameObject*),
                       void (MobileButtonDirHandle::*up)(engine::GameObject*)) {
        EventTriggerListener* listener = EventTriggerListener::Get(button);
        if (!listener) return;
        listener->onDown.push_back([self, down](engine::GameObject* go) {
            if (MobileButtonDirHandle* h = self.Get()) (h->*down)(go);
        });
        listener->onUp.push_back([self, up](engine::GameObject* go) {
            if (MobileButtonDirHandle* h = self.Get()) (h->*up)(go);
        });
    };
    bind(addButton.Get(), &MobileButtonDirHandle::OnAddDown, &MobileButtonDirHandle::OnAddUp);
    bind(subButton.Get(), &MobileButtonDirHandle::OnSubDown, &MobileButtonDirHandle::OnSubUp);
}

void MobileButtonDirHandle::OnEnable()
{
    if (!m_Axis) m_Axis = std::make_shared<engine::VirtualAxis>(axisName);
    // An axis already registered under this name keeps its place; m_Axis then stays unlisted.
    if (auto* reg = engine::VirtualAxisRegistry::Main(); reg && !reg->AxisExists(axisName)) reg->RegisterAxis(m_Axis);
}

void MobileButtonDirHandle::OnDisable()
{
    auto* reg = engine::VirtualAxisRegistry::Main();
    // Removes the entry only if it is this component's own axis, so one registered by someone else
    // under the same name survives.
    if (reg && m_Axis && reg->FindAxis(axisName) == m_Axis) reg->UnregisterAxis(axisName);
}

void MobileButtonDirHandle::Update()
{
    nowValue = Step(nowValue, isAdd, isSub, lastDir, responseSpeed, returnToCentreSpeed, engine::Time::DeltaTime());
    if (m_Axis) m_Axis->Update(nowValue);
}
