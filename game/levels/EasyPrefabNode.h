#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/levels/EasyPrefabNodeData.h"
#include "game/levels/EasyPrefabNodeDataTree.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

/// A level template's root (and each captured object): rebuilds its tree of objects from a flat,
/// pre-order node list, or captures such a list from the objects under it.
class EasyPrefabNode : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<EasyPrefabNode>& t);

    void Start() override;

    /// Rebuilds the tree from `nodeList` under this object (the previous tree is removed first).
    /// Entries whose depth breaks the pre-order rule, or whose template cannot load, are logged and
    /// skipped together with their subtrees.
    void LoadAsset();
    /// Destroys every direct child that carries an EasyPrefabNode.
    void CleanNodes();
    /// Replaces `nodeList` with a capture of the objects under this one (template references empty).
    void GetNowData();
    /// `assetName` = the object's name.
    void FreashAssetName();

    std::string assetName;
    std::string tag1, tag2, tag3;
    bool CreatBySelf = false;
    bool AutoCreat = false;
    std::vector<EasyPrefabNodeData> nodeList;

private:
    static void CaptureChildren(engine::Transform* parent, std::vector<EasyPrefabNodeDataTree>& out);
    static void Flatten(const std::vector<EasyPrefabNodeDataTree>& list, int depth,
                        std::vector<EasyPrefabNodeData>& out);
};
