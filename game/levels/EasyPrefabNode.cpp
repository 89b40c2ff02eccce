/*
 * Builds a tree of level objects from a flat list and records live children as such a list. The
 * list is in depth-first order: each entry carries its depth, and its parent is the nearest
 * earlier entry one level up. LoadAsset follows this with a stack of transforms, while GetNowData
 * first captures a nested tree and then flattens it. Both directions pass a component's extra
 * fields through EasyPrefabExData.
 */
#include "game/levels/EasyPrefabNode.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/levels/EasyPrefabExData.h"

void EasyPrefabNode::Reflect(engine::TypeBuilder<EasyPrefabNode>& t)
{
    t.Field("assetName", &EasyPrefabNode::assetName)
        .Field("tag1", &EasyPrefabNode::tag1)
        .Field("tag2", &EasyPrefabNode::tag2)
        .Field("tag3", &EasyPrefabNode::tag3)
        .Field("CreatBySelf", &EasyPrefabNode::CreatBySelf)
        .Field("AutoCreat", &EasyPrefabNode::AutoCreat)
        .Field("nodeList", &EasyPrefabNode::nodeList)
        .Method("LoadAsset", &EasyPrefabNode::LoadAsset)
        .Method("CleanNodes", &EasyPrefabNode::CleanNodes)
        .Method("GetNowData", &EasyPrefabNode::GetNowData)
        .Method("FreashAssetName", &EasyPrefabNode::FreashAssetName);
}

void EasyPrefabNode::Start()
{
    if (AutoCreat) LoadAsset();
}

void EasyPrefabNode::LoadAsset()
{
    // Children from an earlier load are given up first, so loading again does not add a second set
    // beside them.
    CleanNodes();
    const std::string owner = GetGameObject()->Name();
    std::vector<engine::Transform*> stack{GetTransform()};
    int skipDeeperThan = -1;  // >= 0 while the subtree of a rejected entry is being passed over
    bool skipping = false;
    for (size_t i = 0; i < nodeList.size(); ++i) {
        const EasyPrefabNodeData& entry = nodeList[i];
        // Skipping ends at the first entry no deeper than the rejected one, which is then checked
        // like any other.
        if (skipping && entry.depth > skipDeeperThan) continue;
        skipping = false;
        // The stack holds the root and the last object of each depth down to the previous entry,
        // so a valid depth is 0 up to one more than the previous entry's.
        if (entry.depth < 0 || entry.depth >= int(stack.size())) {
            engine::Log::Error(owner + ": node " + std::to_string(i) + " (" + entry.name + ") has depth " +
                                   std::to_string(entry.depth) + ", outside 0.." + std::to_string(stack.size() - 1) +
                                   "; it is skipped with its subtree",
                               GetGameObject());
            skipping = true;
            // A negative depth counts as 0 here, so the next entry at depth 0 is tried again
            // instead of being skipped.
            skipDeeperThan = entry.depth < 0 ? 0 : entry.depth;
            continue;
        }
        engine::Transform* parent = stack[size_t(entry.depth)];
        engine::GameObject* go = entry.prefab.IsEmpty() ? nullptr : entry.prefab.Instantiate(parent);
        if (!go) {
            engine::Log::Error(owner + ": node " + std::to_string(i) + " (" + entry.name + ") has no template '" +
                                   entry.prefab.path + "'; it is skipped with its subtree",
                               GetGameObject());
            skipping = true;
            skipDeeperThan = entry.depth;
            continue;
        }
        engine::Transform* tr = go->GetTransform();
        // Position, angle and scale are relative to the parent just chosen, matching the local
        // values that CaptureChildren reads.
        tr->SetLocalPosition(entry.position);
        tr->SetLocalEulerAngles(entry.angle);
        tr->SetLocalScale(entry.scale);
        if (auto* ex = go->GetComponent<EasyPrefabExData>()) ex->SetExData(entry.exData);
        // Drops the previous entry's branch below this depth before adding the new object. For
        // depths 0, 1, 1 the stack goes root A, root A B, then root A C, so C hangs under A and
        // not under B.
        stack.resize(size_t(entry.depth) + 1);
        stack.push_back(tr);
    }
}

void EasyPrefabNode::CleanNodes()
{
    engine::Transform* tr = GetTransform();
    for (int i = 0; i < tr->ChildCount(); ++i) {
        engine::GameObject* child = tr->GetChild(i)->GetGameObject();
        // Only direct children that carry this component go; other children stay.
        if (child->GetComponent<EasyPrefabNode>()) engine::Destroy(child);
    }
}

void EasyPrefabNode::CaptureChildren(engine::Transform* parent, std::vector<EasyPrefabNodeDataTree>& out)
{
    for (int i = 0; i < parent->ChildCount(); ++i) {
        engine::Transform* child = parent->GetChild(i);
        auto* node = child->GetGameObject()->GetComponent<EasyPrefabNode>();
        // A child without this component is left out together with everything below it, even if
        // nodes lie deeper.
        if (!node) continue;
        EasyPrefabNodeDataTree rec;
        rec.name = node->assetName;
        rec.position = child->GetLocalPosition();
        rec.angle = child->GetLocalEulerAngles();
        rec.scale = child->GetLocalScale();
        if (auto* ex = child->GetGameObject()->GetComponent<EasyPrefabExData>()) {
            // Refills dataList from the component's present fields, so the copy on the next line
            // is not an old capture.
            ex->GetExData();
            rec.exData = ex->dataList;
        }
        // A node marked CreatBySelf is recorded alone, without its children.
        if (!node->CreatBySelf) CaptureChildren(child, rec.list);
        out.push_back(std::move(rec));
    }
}

void EasyPrefabNode::Flatten(const std::vector<EasyPrefabNodeDataTree>& list, int depth,
                             std::vector<EasyPrefabNodeData>& out)
{
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& rec = list[i];
        EasyPrefabNodeData e;
        e.name = rec.name;
        e.position = rec.position;
        e.angle = rec.angle;
        e.scale = rec.scale;
        e.depth = depth;
        e.prefab = rec.prefab;
        e.exData = rec.exData;
        // Marks the first entry of each sibling group. A with children B and C, followed by D,
        // gives depths 0, 1, 1, 0 and true, true, false, false.
        e.isFirsrOfChild = i == 0;
        out.push_back(std::move(e));
        // Descending before the next sibling places each parent ahead of its children, the order
        // LoadAsset relies on.
        Flatten(rec.list, depth + 1, out);
    }
}

void EasyPrefabNode::GetNowData()
{
    std::vector<EasyPrefabNodeDataTree> tree;
    CaptureChildren(GetTransform(), tree);
    std::vector<EasyPrefabNodeData> flat;
    Flatten(tree, 0, flat);
    // The old list is replaced only after the capture is complete.
    nodeList = std::move(flat);
}

void EasyPrefabNode::FreashAssetName()
{
    assetName = GetGameObject()->Name();
}
