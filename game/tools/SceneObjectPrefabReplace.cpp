/*
 * Puts one object in the place of another in the hierarchy. The static copy takes its options as
 * arguments, so it doesn't read the component's reflected settings itself. It moves the target
 * under the source's parent first and then writes the local values, which are relative to that
 * parent.
 */
#include "game/tools/SceneObjectPrefabReplace.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/RectTransform.h"
#include "game/tools/SceneObjectPrefabList.h"

void SceneObjectPrefabReplace::Reflect(engine::TypeBuilder<SceneObjectPrefabReplace>& t)
{
    t.Field("targetPrefab", &SceneObjectPrefabReplace::targetPrefab)
        .Field("prefabList", &SceneObjectPrefabReplace::prefabList)
        .Field("usePrefabName", &SceneObjectPrefabReplace::usePrefabName)
        .Field("ignoreLocalScale", &SceneObjectPrefabReplace::ignoreLocalScale);
}

void SceneObjectPrefabReplace::CopyTransformInfo(engine::GameObject* source, engine::GameObject* target,
                                                 bool usePrefabName, bool ignoreLocalScale)
{
    if (!source || !target || source == target) return;
    if (!usePrefabName) target->SetName(source->GetName());
    engine::Transform* from = source->GetTransform();
    engine::Transform* to = target->GetTransform();
    // Read before SetParent, which can rewrite the local scale to hold the world placement.
    const engine::Vector3 ownScale = to->GetLocalScale();
    to->SetParent(from->GetParent(), true);
    // A sibling index counts within a parent, so the parent must be set first.
    to->SetSiblingIndex(from->GetSiblingIndex());
    auto* fromRect = dynamic_cast<engine::RectTransform*>(from);
    auto* toRect = dynamic_cast<engine::RectTransform*>(to);
    // A target without a rectangle layout takes the local position instead.
    if (fromRect && toRect) {
        // Pivot and anchors go first, since the offsets, size and anchored position are measured
        // against them.
        toRect->SetPivot(fromRect->GetPivot());
        toRect->SetAnchorMin(fromRect->GetAnchorMin());
        toRect->SetAnchorMax(fromRect->GetAnchorMax());
        toRect->SetOffsetMin(fromRect->GetOffsetMin());
        toRect->SetOffsetMax(fromRect->GetOffsetMax());
        toRect->SetSizeDelta(fromRect->GetSizeDelta());
        toRect->SetAnchoredPosition3D(fromRect->GetAnchoredPosition3D());
    } else {
        to->SetLocalPosition(from->GetLocalPosition());
    }
    to->SetLocalRotation(from->GetLocalRotation());
    // Written even when the target keeps its scale, to undo a change made by the reparenting.
    to->SetLocalScale(ignoreLocalScale ? ownScale : from->GetLocalScale());
}
