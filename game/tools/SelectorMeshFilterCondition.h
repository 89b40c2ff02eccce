#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "game/tools/SelectorCondition.h"

/// Culls mesh filters by sub-mesh count, by mesh and by words in the mesh name (case-sensitive).
class SelectorMeshFilterCondition : public SelectorCondition {
public:
    bool requireSingleSubMesh = false;
    bool requireMultiSubMesh = false;
    std::vector<std::shared_ptr<engine::Mesh>> exceptMeshs;
    std::vector<std::shared_ptr<engine::Mesh>> expectMeshs;
    std::vector<std::string> selfExceptWords;
    std::vector<std::string> selfExpectWords;

    static void Reflect(engine::TypeBuilder<SelectorMeshFilterCondition>& t);
    void Reset() override;
    void CullResult() override;
};
