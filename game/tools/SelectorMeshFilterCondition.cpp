/*
 * Narrows the selector's results in three stages: sub-mesh count, mesh identity, then words in the
 * mesh name. Each stage works on what the one before left, and one without settings changes
 * nothing. MeshOf feeds all three and gives null both for a component of another type and for a
 * filter without a mesh.
 */
#include "game/tools/SelectorMeshFilterCondition.h"

#include "engine/core/TypeBuilder.h"
#include "engine/render/MeshFilter.h"

namespace {

const engine::Mesh* MeshOf(engine::Component* c)
{
    auto* filter = dynamic_cast<engine::MeshFilter*>(c);
    // A borrowed pointer; ownership stays with the shared pointers.
    return filter ? filter->GetSharedMesh().get() : nullptr;
}

}  // namespace

void SelectorMeshFilterCondition::Reflect(engine::TypeBuilder<SelectorMeshFilterCondition>& t)
{
    t.Field("requireSingleSubMesh", &SelectorMeshFilterCondition::requireSingleSubMesh)
        .Field("requireMultiSubMesh", &SelectorMeshFilterCondition::requireMultiSubMesh)
        .Field("exceptMeshs", &SelectorMeshFilterCondition::exceptMeshs)
        .Field("expectMeshs", &SelectorMeshFilterCondition::expectMeshs)
        .Field("selfExceptWords", &SelectorMeshFilterCondition::selfExceptWords)
        .Field("selfExpectWords", &SelectorMeshFilterCondition::selfExpectWords)
        .Method("Cull Result", &SelectorMeshFilterCondition::CullResult)
        .Method("CullResult", &SelectorMeshFilterCondition::CullResult);
}

void SelectorMeshFilterCondition::Reset()
{
    SelectorCondition::Reset();
    SetSelectorType("MeshFilter");
}

void SelectorMeshFilterCondition::CullResult()
{
    Results* results = PreparedResults();
    if (!results) return;
    // A filter without a mesh counts no sub-mesh and has no name.
    auto subMeshes = [](engine::Component* c) {
        const engine::Mesh* mesh = MeshOf(c);
        return mesh ? mesh->GetSubMeshCount() : 0;
    };
    // Both flags on or both off means no demand on the count.
    if (requireSingleSubMesh != requireMultiSubMesh) {
        const bool single = requireSingleSubMesh;
        // A count of 0 passes as single, so filters without a mesh stay there and go when several
        // are required.
        KeepWhere(*results, [&](engine::Component* c) { return single ? subMeshes(c) <= 1 : subMeshes(c) > 1; });
    }
    auto uses = [](engine::Component* c, const std::shared_ptr<engine::Mesh>& mesh) {
        // The second operand stops null from equalling null, so an empty list slot matches no
        // filter.
        return MeshOf(c) == mesh.get() && MeshOf(c);
    };
    ExceptValues(*results, exceptMeshs, uses);
    ExpectValues(*results, expectMeshs, uses);
    auto name = [](engine::Component* c) {
        const engine::Mesh* mesh = MeshOf(c);
        return mesh ? mesh->name : std::string();
    };
    ExceptWords(*results, selfExceptWords, name);
    // A nameless result contains no non-empty word, so it survives the except words but not a list
    // of such expected words.
    ExpectWords(*results, selfExpectWords, name);
}
