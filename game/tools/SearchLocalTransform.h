#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class Transform;
}  // namespace engine

/// Developer tool: remembers a list of objects by their paths relative to its own object, and re-finds
/// them by those paths (optionally rewritten) under it, taking over their placement and active flag.
class SearchLocalTransform : public engine::Behaviour {
public:
    bool trackActiveValue = false;
    std::vector<engine::Ref<engine::Transform>> targetList;
    std::vector<std::string> childPathList;
    std::vector<std::string> oldStrings;
    std::vector<std::string> newStrings;

    static void Reflect(engine::TypeBuilder<SearchLocalTransform>& t);

    /// Rebuilds childPathList: each entry's path under this object, or "" when it is none or elsewhere.
    void FreshPathList();
    /// Re-finds each entry outside this object by its path, copying its local placement.
    void SearchLocal();
    /// As SearchLocal, keeping the found objects' placement.
    void SearchLocalAndKeepPosition();
    /// The child's path below parentNode, or "" when it does not lie strictly below it.
    static std::string GetChildPath(const engine::Transform* parentNode, const engine::Transform* childNode);
    /// Applies CheckTransform to every entry; logs "Error Path List Count" when the lists differ in length.
    void CheckItemPath(bool keepOldPositon);
    /// Rewrites transformPath by oldStrings -> newStrings, finds it under targetParent and puts the found
    /// object in place of checkTarget; false (nothing changed) for a null entry, an entry already under
    /// targetParent or a path not found.
    bool CheckTransform(engine::Ref<engine::Transform>& checkTarget, std::string& transformPath,
                        engine::Transform* targetParent, const std::vector<std::string>& oldStrings,
                        const std::vector<std::string>& newStrings, bool keepOldPositon, bool trackActiveValue);
};
