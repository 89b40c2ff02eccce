#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/levels/EasyPrefabExData.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

/// A step of a level's mission tree. The object hierarchy is the graph: a node hands over to a
/// sibling object's node, starts its children's nodes, or completes its parent object's node.
class MissionNode : public EasyPrefabExData {
public:
    enum class JumpType : int32_t { NEXT = 0, BACK = 1, JUMP = 2 };

    static void Reflect(engine::TypeBuilder<MissionNode>& t);

    void Start() override;

    void GetExData() override;
    void SetExData(const std::vector<EasyPrefabsStringData>& list) override;
    virtual void MissionInit();
    virtual void MissionStart();
    virtual void MissionComplete();

    /// The node on `object`, or null.
    static MissionNode* NodeOf(engine::GameObject* object);
    static const char* JumpTypeName(JumpType type);

    /// Hand-overs nested inside one call chain beyond which a chain is stopped (and logged).
    static constexpr int kMaxChainDepth = 256;

    bool isParent = false;
    bool isParallel = false;
    bool isAutoComplete = false;
    bool isCompleteParent = false;
    std::string nodeName;
    bool isActive = false;
    JumpType jumpType = JumpType::NEXT;
    int JumpTo = 0;

private:
    /// Starts `target`'s node unless the synchronous chain is already too deep.
    void HandOver(MissionNode* target);
    static int chainDepth_;
};
