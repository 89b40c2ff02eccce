/*
 * Gathers components by type name from a list of roots, and offers static helpers for asset search
 * filters, bounds, hierarchy queries and renaming. SearchType is the part that works on the
 * instance's fields, which Reset and the editor fill beforehand. The filter helpers share one name
 * table, and the text overloads first shorten a full type name before looking it up.
 */
#include "game/tools/GameObjectSelector.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "game/core/ExtensityMethod.h"

namespace {

// Indexed by the AssetType value, so the order must match the enumeration and a new kind needs an
// entry at the same place.
constexpr std::array<std::string_view, 17> kAssetTypeNames = {
    "All",           "Scene",      "Model",         "Prefab",
    "Script",        "AudioMixer", "AudioClip",     "Mesh",
    "Material",      "Shader",     "Texture",       "Sprite",
    "Font",          "GUISkin",    "AnimationClip", "RuntimeAnimatorController",
    "PhysicMaterial"};

// A dot wins over "::", and the first dot counts: "a.b.Mesh" gives "b.Mesh", "a::b::Mesh" gives
// "Mesh", and "Mesh" stays as it is.
std::string_view ShortName(std::string_view fullName)
{
    if (size_t dot = fullName.find('.'); dot != std::string_view::npos) return fullName.substr(dot + 1);
    if (size_t colons = fullName.rfind("::"); colons != std::string_view::npos) return fullName.substr(colons + 2);
    return fullName;
}

}  // namespace

void GameObjectSelector::Reflect(engine::TypeBuilder<GameObjectSelector>& t)
{
    t.Field("targetTypeName", &GameObjectSelector::targetTypeName)
        .Field("results", &GameObjectSelector::results)
        .Field("includeInactive", &GameObjectSelector::includeInactive)
        .Field("roots", &GameObjectSelector::roots)
        .Method("Reset", &GameObjectSelector::Reset)
        .Method("SearchType", &GameObjectSelector::SearchType);
}

void GameObjectSelector::Reset()
{
    // Appends without looking for an existing entry, so a second reset lists the same transform
    // twice.
    roots.emplace_back(GetTransform());
}

void GameObjectSelector::SearchType()
{
    results.clear();
    for (size_t i = 0; i < roots.size(); ++i) {
        engine::Transform* root = roots[i].Get();
        if (!root) {
            engine::Log::Error("Null Root Item Elemnt At Index" + std::to_string(i), GetGameObject());
            continue;
        }
        // Results are not checked for duplicates: a root listed twice contributes its components
        // twice.
        for (engine::Component* c : ExtensityMethodLibrary::ExtensityMethod::GetComponentsInChildren(
                 root->GetGameObject(), targetTypeName, includeInactive))
            results.emplace_back(c);
    }
}

std::string GameObjectSelector::AssetTypeName(AssetType type)
{
    // A negative value becomes a huge size_t, so the single upper bound check below covers both
    // ends.
    const auto i = static_cast<size_t>(type);
    return i < kAssetTypeNames.size() ? std::string(kAssetTypeNames[i]) : std::string();
}

bool GameObjectSelector::TryParseAssetType(std::string_view name, AssetType& out)
{
    // The match is exact, including case; `out` is left untouched when nothing matches.
    for (size_t i = 0; i < kAssetTypeNames.size(); ++i)
        if (kAssetTypeNames[i] == name) {
            out = static_cast<AssetType>(i);
            return true;
        }
    return false;
}

std::string GameObjectSelector::GetFilterStr(AssetType type)
{
    return type == AssetType::All ? "t:object" : "t:" + AssetTypeName(type);
}

std::string GameObjectSelector::GetFilterStr(std::string_view typeFullName)
{
    // "x.Mesh" becomes "t:Mesh " and "x.GameObject" becomes "t:Prefab ". Unlike the enum overload,
    // this one ends in a space.
    const std::string_view name = ShortName(typeFullName);
    AssetType kind;
    if (TryParseAssetType(name, kind)) return "t:" + std::string(name) + " ";
    if (name == "Behaviour" || name == "MonoBehaviour" || name == "MonoScript") return "t:Script ";
    if (name == "GameObject") return "t:Prefab ";
    return "t:" + std::string(name) + " ";
}

bool GameObjectSelector::IsSubAssetType(AssetType type)
{
    return type == AssetType::Mesh || type == AssetType::Sprite || type == AssetType::AnimationClip;
}

bool GameObjectSelector::IsSubAssetType(std::string_view typeFullName)
{
    AssetType kind;
    return TryParseAssetType(ShortName(typeFullName), kind) && IsSubAssetType(kind);
}

engine::Vector3 GameObjectSelector::CheckMinPosiiton(const engine::Vector3& current, const engine::Vector3& min)
{
    // Works per component, so the result can mix both inputs: (1, 5, 2) and (3, 0, 2) give (1, 0,
    // 2).
    return {std::min(current.x, min.x), std::min(current.y, min.y), std::min(current.z, min.z)};
}

engine::Vector3 GameObjectSelector::CheckMaxPosiiton(const engine::Vector3& current, const engine::Vector3& max)
{
    return {std::max(current.x, max.x), std::max(current.y, max.y), std::max(current.z, max.z)};
}

engine::Transform* GameObjectSelector::GetRootParent(engine::Transform* currentRoot, engine::Transform* targetChild)
{
    if (!targetChild) return currentRoot;
    // Climbs from currentRoot, so feeding the result back in with further children widens it to a
    // common ancestor. For siblings B and C under A, starting at B with C returns A.
    for (engine::Transform* t = currentRoot; t; t = t->GetParent())
        if (t == targetChild || targetChild->IsChildOf(t)) return t;
    return nullptr;
}

bool GameObjectSelector::IsParentContain(const std::vector<engine::Transform*>& list, const engine::Transform* target)
{
    for (const engine::Transform* t = target; t; t = t->GetParent())
        if (std::find(list.begin(), list.end(), t) != list.end()) return true;
    return false;
}

void GameObjectSelector::RenameWithChildCount(engine::GameObject* object)
{
    if (!object) return;
    std::string name = object->GetName();
    // Replaces an old count instead of stacking a new one: with five children "Wall:3" becomes
    // "Wall:5", while "Wall:left" becomes "Wall:left:5".
    if (int at = indexOfCountId(name); at >= 0) name.resize(size_t(at));
    object->SetName(name + ":" + std::to_string(object->GetTransform()->ChildCount()));
}

int GameObjectSelector::indexOfCountId(std::string_view text)
{
    // "Box: +12 " returns 3, while "Box:", "Box:1a" and "Box:3000000000" return -1, the last
    // because it overflows 32 bits.
    const size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon + 1 >= text.size()) return -1;
    std::string_view rest = text.substr(colon + 1);
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!rest.empty() && space(rest.front())) rest.remove_prefix(1);
    while (!rest.empty() && space(rest.back())) rest.remove_suffix(1);
    // std::from_chars accepts a minus sign but no leading plus, so the plus is removed first.
    if (!rest.empty() && rest.front() == '+') rest.remove_prefix(1);
    if (rest.empty()) return -1;
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    // Parsing must also reach the end of the text, otherwise "1a" would pass as 1.
    return ec == std::errc() && end == rest.data() + rest.size() ? int(colon) : -1;
}

engine::GameObject* GameObjectSelector::FirstOrLastChildren(engine::Transform* root, bool last)
{
    // The empty case must leave first, since the last index would otherwise be -1.
    if (!root || root->ChildCount() == 0) return nullptr;
    return root->GetChild(last ? root->ChildCount() - 1 : 0)->GetGameObject();
}

void GameObjectSelector::SetParent(engine::Transform* current, engine::Transform* targetParent)
{
    if (current) current->SetParent(targetParent, true);
}
