/*
 * Applies one of two visual states depending on which widgets are open. Update polls the stack
 * through CheckState, which compares the fresh result in stateFlag with preStateFlag and calls
 * SetState(bool) only on a difference. OnEnable applies the state once outside that comparison,
 * giving the objects a defined start.
 */
#include "game/ui/widget/WidgetConflictDetect.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/widget/WidgetManager.h"

using Druvex::Widget::WidgetManager;
using Druvex::Widget::WidgetName;

void WidgetConflictDetect::Reflect(engine::TypeBuilder<WidgetConflictDetect>& t)
{
    // SetState is overloaded, so the cast selects the version without arguments.
    t.Field("stateFlag", &WidgetConflictDetect::stateFlag)
        .Field("preStateFlag", &WidgetConflictDetect::preStateFlag)
        .Field("setActiveItems", &WidgetConflictDetect::setActiveItems)
        .Field("setInverseActiveItems", &WidgetConflictDetect::setInverseActiveItems)
        .Field("scaleItems", &WidgetConflictDetect::scaleItems)
        .Field("availableStateScale", &WidgetConflictDetect::availableStateScale)
        .Field("unAvailableStateScale", &WidgetConflictDetect::unAvailableStateScale)
        .Field("positionItems", &WidgetConflictDetect::positionItems)
        .Field("availableStatePosition", &WidgetConflictDetect::availableStatePosition)
        .Field("unAvailableStatePosition", &WidgetConflictDetect::unAvailableStatePosition)
        .Field("requireTopWidget", &WidgetConflictDetect::requireTopWidget)
        .Field("conflictWidgets", &WidgetConflictDetect::conflictWidgets)
        .Method("CheckState", &WidgetConflictDetect::CheckState)
        .Method("SetState", static_cast<void (WidgetConflictDetect::*)()>(&WidgetConflictDetect::SetState));
}

bool WidgetConflictDetect::CheckIsTargetWidgetState(WidgetName id, bool requireTopWidget)
{
    WidgetManager* manager = WidgetManager::Instance();
    // Without a stack nothing counts as open, so the component is available.
    if (!manager) return false;
    if (manager->CheckTopWidget(id)) return true;
    return !requireTopWidget && manager->GetWidget(id) != nullptr;
}

bool WidgetConflictDetect::CheckWidgetContainInList(const std::vector<WidgetName>& ids, bool requireTopWidget)
{
    // One match is enough, and an empty list gives false, which makes the component permanently
    // available.
    for (WidgetName id : ids)
        if (CheckIsTargetWidgetState(id, requireTopWidget)) return true;
    return false;
}

bool WidgetConflictDetect::CheckAvailable()
{
    return !CheckWidgetContainInList(conflictWidgets, requireTopWidget);
}

void WidgetConflictDetect::SetState(bool flag)
{
    auto apply = [](const std::vector<engine::Ref<engine::GameObject>>& items, bool active) {
        // Switching an object can run code that changes the list, so the loop walks a copy.
        std::vector<engine::Ref<engine::GameObject>> snapshot = items;
        for (auto& ref : snapshot)
            if (engine::GameObject* go = ref.Get(); go && go->ActiveSelf() != active) go->SetActive(active);
    };
    apply(setActiveItems, flag);
    // Applied second, so an object present in both lists ends up in the inverse state.
    apply(setInverseActiveItems, !flag);
    SetScale(flag ? availableStateScale : unAvailableStateScale);
    SetPosition(flag ? availableStatePosition : unAvailableStatePosition);
}

void WidgetConflictDetect::SetState()
{
    // Recorded as already applied, so the next CheckState acts only if the availability differs
    // from stateFlag.
    preStateFlag = stateFlag;
    SetState(stateFlag);
}

void WidgetConflictDetect::SetScale(engine::Vector3 scale)
{
    for (auto& ref : scaleItems)
        if (engine::RectTransform* rect = ref.Get()) rect->SetLocalScale(scale);
}

void WidgetConflictDetect::SetPosition(engine::Vector3 position)
{
    for (auto& ref : positionItems)
        if (engine::RectTransform* rect = ref.Get()) rect->SetAnchoredPosition3D(position);
}

void WidgetConflictDetect::CheckState()
{
    stateFlag = CheckAvailable();
    if (stateFlag != preStateFlag) {
        // Stored before applying, so a nested CheckState triggered by the switched objects does
        // not apply the same state again.
        preStateFlag = stateFlag;
        SetState(stateFlag);
    }
}

void WidgetConflictDetect::OnEnable()
{
    if (!firstEnable_) return;
    firstEnable_ = false;
    // With the default preStateFlag of true, a component that starts out available sees no change
    // in CheckState, so this call is what applies its state. If it starts out unavailable, the
    // first CheckState applies that state a second time; objects already switched are left alone,
    // and scale and position are set to the same values.
    SetState(CheckAvailable());
}

void WidgetConflictDetect::Update()
{
    CheckState();
}
