/*
 * Searches object trees for components by type name and offers small tests and text helpers for
 * layers, paths, grouped numbers and name order. The two public searches check their input and
 * then hand over to a recursive local walk, one gathering every hit and the other stopping at the
 * first. The functions keep no state between calls, so results depend only on the arguments and
 * the present tree.
 */
#include "game/core/ExtensityMethod.h"

#include <cctype>
#include <cstdlib>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace ExtensityMethodLibrary {

namespace {

void Collect(engine::GameObject* go, std::string_view typeName, bool includeInactive,
             std::vector<engine::Component*>& out)
{
    if (!go || go->IsDestroyed()) return;
    if (!includeInactive && !go->ActiveInHierarchy()) return;
    // GetComponent yields one component per object, so an object adds at most one entry. It is
    // added before the children are visited, which makes the order parent first.
    if (engine::Component* c = go->GetComponent(typeName)) out.push_back(c);
    for (engine::Transform* child : go->GetTransform()->Children())
        Collect(child->GetGameObject(), typeName, includeInactive, out);
}

engine::Component* FindFirst(engine::GameObject* go, std::string_view typeName, bool includeInactive)
{
    if (!go || go->IsDestroyed()) return nullptr;
    if (!includeInactive && !go->ActiveInHierarchy()) return nullptr;
    if (engine::Component* c = go->GetComponent(typeName)) return c;
    for (engine::Transform* child : go->GetTransform()->Children())
        if (engine::Component* c = FindFirst(child->GetGameObject(), typeName, includeInactive)) return c;
    return nullptr;
}

void LogEmptyType(std::string_view typeName)
{
    engine::Log::Error(std::string(typeName) + "is NUll");
}

bool HasDigit(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace

std::vector<engine::Component*> ExtensityMethod::GetComponentsInChildren(engine::GameObject* root,
                                                                         std::string_view typeName,
                                                                         bool includeInactive)
{
    std::vector<engine::Component*> out;
    if (typeName.empty()) {
        LogEmptyType(typeName);
        return out;
    }
    Collect(root, typeName, includeInactive, out);
    return out;
}

engine::Component* ExtensityMethod::GetComponentInChildren(engine::GameObject* root, std::string_view typeName,
                                                           bool includeInactive)
{
    // Tested before the type name, so a missing or excluded root returns null without the log
    // line, unlike in GetComponentsInChildren.
    if (!root || (!includeInactive && !root->ActiveInHierarchy())) return nullptr;
    if (typeName.empty()) {
        LogEmptyType(typeName);
        return nullptr;
    }
    return FindFirst(root, typeName, includeInactive);
}

bool ExtensityMethod::IsInLayerMask(const engine::GameObject* gameObject, int32_t layerMask)
{
    if (!gameObject) return false;
    int layer = gameObject->GetLayer();
    if (layer < 0 || layer > 31) return false;
    // The unsigned cast keeps the shift free of sign bits. A mask of 6 (binary 110) accepts layers
    // 1 and 2 and no others.
    return ((uint32_t(layerMask) >> layer) & 1u) != 0;
}

std::string ExtensityMethod::GetPath(const engine::Transform* transform, bool containRoot)
{
    if (!transform) return {};
    // Must come before the root is dropped below: a parentless object is its own root, and its
    // path would end up empty.
    if (!transform->GetParent()) return transform->GetGameObject()->Name();
    std::vector<const engine::Transform*> chain;
    for (const engine::Transform* t = transform; t; t = t->GetParent()) chain.push_back(t);
    if (!containRoot) chain.pop_back();
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->GetGameObject()->Name();
    }
    return path;
}

// Builds the result from right to left. "1234567.89" with size 3 and "," starts as ".89", then
// takes "567", "," and "234", ",", and last the remaining "1", giving "1,234,567.89".
std::string ExtensityMethod::ToSeparatedNumber(std::string_view text, int groupSize, std::string_view separator)
{
    size_t size = size_t(std::abs(groupSize));
    if (size == 0 || separator.empty()) return std::string(text);
    size_t end = text.rfind('.');
    if (end == std::string_view::npos) end = text.size();
    std::string out(text.substr(end));
    size_t pos = end;
    while (pos > size) {
        pos -= size;
        out.insert(0, text.substr(pos, size));
        // Everything left of this group is a sign or other non-digits: the group holds the first digit.
        if (!HasDigit(text.substr(0, pos))) break;
        out.insert(0, separator);
    }
    out.insert(0, text.substr(0, pos));
    return out;
}

int ExtensityMethod::CompareNames(std::string_view a, std::string_view b)
{
    // The first pass ignores case and the shorter name wins when it is a prefix of the other. Only
    // names equal in that pass reach the second loop, where the first differing character decides:
    // "apple" sorts before "Apple".
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        int ca = std::tolower(static_cast<unsigned char>(a[i]));
        int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (size_t i = 0; i < n; ++i) {
        if (a[i] == b[i]) continue;
        return std::islower(static_cast<unsigned char>(a[i])) ? -1 : 1;
    }
    return 0;
}

}  // namespace ExtensityMethodLibrary
