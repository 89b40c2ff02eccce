/*
 * Records where listed objects sit below this one and later swaps each reference for the object at
 * the same path here. FreshPathList must run while the entries are still below this object, as
 * others get an empty path. Once the entries refer to objects elsewhere, SearchLocal or
 * SearchLocalAndKeepPosition passes each through CheckTransform. targetList and childPathList are
 * parallel, index by index.
 */
#include "game/tools/SearchLocalTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "game/core/ExtensionMethod.h"
#include "game/core/ExtensityMethod.h"

namespace {

void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    // An empty pattern would match everywhere without end.
    if (from.empty()) return;
    // Resumes behind the inserted text, so a replacement holding the pattern ends: "a" to "aa"
    // turns "ba" into "baa" and searches on from 3.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

void SearchLocalTransform::Reflect(engine::TypeBuilder<SearchLocalTransform>& t)
{
    t.Field("trackActiveValue", &SearchLocalTransform::trackActiveValue)
        .Field("targetList", &SearchLocalTransform::targetList)
        .Field("childPathList", &SearchLocalTransform::childPathList)
        .Field("oldStrings", &SearchLocalTransform::oldStrings)
        .Field("newStrings", &SearchLocalTransform::newStrings)
        .Method("FreshPathList", &SearchLocalTransform::FreshPathList)
        .Method("SearchLocal", &SearchLocalTransform::SearchLocal)
        .Method("SearchLocalAndKeepPosition", &SearchLocalTransform::SearchLocalAndKeepPosition);
}

std::string SearchLocalTransform::GetChildPath(const engine::Transform* parentNode, const engine::Transform* childNode)
{
    if (!parentNode || !childNode || childNode == parentNode ||
        !ExtensityMethodLibrary::ExtensionMethod::HasChildNode(parentNode, childNode))
        return {};
    const std::string full = ExtensityMethodLibrary::ExtensityMethod::GetPath(childNode, true);
    const std::string own = ExtensityMethodLibrary::ExtensityMethod::GetPath(parentNode, true);
    // Cuts the parent's path and one separator: with own "Root/A" (6 characters) and full
    // "Root/A/B/C", it starts at 7 and gives "B/C".
    return full.size() > own.size() + 1 ? full.substr(own.size() + 1) : std::string();
}

void SearchLocalTransform::FreshPathList()
{
    childPathList.clear();
    // An entry without a path still adds an empty string, which keeps the two lists equal in
    // length.
    for (const auto& entry : targetList) childPathList.push_back(GetChildPath(GetTransform(), entry.Get()));
}

void SearchLocalTransform::SearchLocal()
{
    CheckItemPath(false);
}

void SearchLocalTransform::SearchLocalAndKeepPosition()
{
    CheckItemPath(true);
}

void SearchLocalTransform::CheckItemPath(bool keepOldPositon)
{
    // Paths are read by the index of targetList, so unequal lengths stop the run before an entry
    // is touched.
    if (childPathList.size() != targetList.size()) {
        engine::Log::Error("Error Path List Count", GetGameObject());
        return;
    }
    for (size_t i = 0; i < targetList.size(); ++i) {
        std::string path = childPathList[i];
        if (CheckTransform(targetList[i], path, GetTransform(), oldStrings, newStrings, keepOldPositon,
                           trackActiveValue))
            childPathList[i] = path;
    }
}

bool SearchLocalTransform::CheckTransform(engine::Ref<engine::Transform>& checkTarget, std::string& transformPath,
                                          engine::Transform* targetParent, const std::vector<std::string>& olds,
                                          const std::vector<std::string>& news, bool keepOldPositon, bool track)
{
    engine::Transform* entry = checkTarget.Get();
    // A replaced entry lies under this object afterwards, so a repeated run passes over it.
    if (!entry || !targetParent || ExtensityMethodLibrary::ExtensionMethod::HasChildNode(targetParent, entry))
        return false;
    // Works on a copy, so a failed search leaves the stored path alone. Pairs apply in order, each
    // to the last one's result: A to B, then B to C, turns "A/x" into "C/x".
    std::string path = transformPath;
    // A replacement without its counterpart is skipped rather than read past the list.
    for (size_t i = 0; i < olds.size() && i < news.size(); ++i) ReplaceAll(path, olds[i], news[i]);
    // An empty path counts as not found.
    engine::Transform* found = path.empty() ? nullptr : targetParent->Find(path);
    if (!found) {
        engine::Log::Error(GetGameObject()->GetName() + " Can not find " + path, GetGameObject());
        return false;
    }
    if (!keepOldPositon) {
        // Local values are copied, so the world placement follows the found object's own parent.
        found->SetLocalPosition(entry->GetLocalPosition());
        found->SetLocalRotation(entry->GetLocalRotation());
        found->SetLocalScale(entry->GetLocalScale());
    }
    if (track) found->GetGameObject()->SetActive(entry->GetGameObject()->ActiveSelf());
    checkTarget = found;
    transformPath = path;
    return true;
}
