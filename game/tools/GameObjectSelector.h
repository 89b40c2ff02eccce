#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vector3.h"

namespace engine {
template <class T>
class TypeBuilder;
class GameObject;
class Transform;
}  // namespace engine

/// Developer tool: collects every component of a type under a list of roots; conditions beside it
/// cull the result list. Driven from the editor (its reset and the "SearchType" entry).
class GameObjectSelector : public engine::Behaviour {
public:
    /// The asset kinds of the editor's asset search filter.
    enum class AssetType {
        All = 0,
        Scene = 1,
        Model = 2,
        Prefab = 3,
        Script = 4,
        AudioMixer = 5,
        AudioClip = 6,
        Mesh = 7,
        Material = 8,
        Shader = 9,
        Texture = 10,
        Sprite = 11,
        Font = 12,
        GUISkin = 13,
        AnimationClip = 14,
        RuntimeAnimatorController = 15,
        PhysicMaterial = 16,
    };

    std::string targetTypeName = "Transform";
    std::vector<engine::Ref<engine::Component>> results;
    bool includeInactive = true;
    std::vector<engine::Ref<engine::Transform>> roots;

    static void Reflect(engine::TypeBuilder<GameObjectSelector>& t);

    /// Editor reset: appends the selector's own transform to the roots.
    void Reset();
    /// Rebuilds `results`: each root's components of `targetTypeName`, depth first; a missing root is
    /// logged with its index and skipped.
    void SearchType();

    /// The kind's name, or an empty text for a value outside the enumeration.
    static std::string AssetTypeName(AssetType type);
    /// The kind whose name is `name`; false when there is none.
    static bool TryParseAssetType(std::string_view name, AssetType& out);
    /// "t:object" for All, otherwise "t:" + the kind's name.
    static std::string GetFilterStr(AssetType type);
    /// "t:" + a kind name + " " for a type's full name (the part after its first "." is used).
    static std::string GetFilterStr(std::string_view typeFullName);
    /// GetFilterStr for the registered name of T.
    template <class T>
    static std::string GetFilterStr()
    {
        return GetFilterStr(RegisteredName<T>());
    }
    /// True for Mesh, Sprite and AnimationClip.
    static bool IsSubAssetType(AssetType type);
    /// The short name (after the first ".") parsed as a kind, then the test above; false when no kind.
    static bool IsSubAssetType(std::string_view typeFullName);
    template <class T>
    static bool IsSubAssetType()
    {
        return IsSubAssetType(RegisteredName<T>());
    }
    static engine::Vector3 CheckMinPosiiton(const engine::Vector3& current, const engine::Vector3& min);
    static engine::Vector3 CheckMaxPosiiton(const engine::Vector3& current, const engine::Vector3& max);
    /// The first of currentRoot and its ancestors that holds targetChild (itself or below it); null when
    /// none does; currentRoot when targetChild is null.
    static engine::Transform* GetRootParent(engine::Transform* currentRoot, engine::Transform* targetChild);
    /// True when the transform or one of its ancestors is in the list.
    static bool IsParentContain(const std::vector<engine::Transform*>& list, const engine::Transform* target);
    /// Renames the object to its name without an earlier ":count" suffix, + ":" + its child count.
    static void RenameWithChildCount(engine::GameObject* object);
    /// The position of the last ":" (not the last character) when all text after it is a 32-bit integer
    /// (white space around it and a sign allowed); otherwise -1.
    static int indexOfCountId(std::string_view text);
    /// The root's first child object, or its last with `last`; null without children.
    static engine::GameObject* FirstOrLastChildren(engine::Transform* root, bool last);
    /// Reparents current under targetParent, keeping its world placement.
    static void SetParent(engine::Transform* current, engine::Transform* targetParent);

private:
    template <class T>
    static std::string RegisteredName()
    {
        const engine::TypeRegistry* registry = engine::TypeRegistry::Current();
        const engine::TypeInfo* info = registry ? registry->Get<T>() : nullptr;
        return info ? info->name : std::string();
    }
};
