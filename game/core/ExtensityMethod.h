#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Component;
class GameObject;
class Transform;
}  // namespace engine

namespace ExtensityMethodLibrary {

/// Small static helpers on objects, lists and texts: dropping destroyed entries, sorting by name,
/// searching the object tree by component type name, layer masks, paths and number grouping.
class ExtensityMethod {
public:
    /// Removes every entry that is none or destroyed, keeping the order of the rest.
    template <class T>
    static void ClearNullItem(std::vector<engine::Ref<T>>& list)
    {
        std::erase_if(list, [](const engine::Ref<T>& item) { return item.IsEmpty(); });
    }

    /// Sorts by object name (letters compared ignoring case first, lower case before upper case on a
    /// tie), ascending or, with `decrease`, descending. Destroyed entries sort as an empty name.
    template <class T>
    static void SortByName(std::vector<engine::Ref<T>>& list, bool decrease)
    {
        std::stable_sort(list.begin(), list.end(), [decrease](const engine::Ref<T>& a, const engine::Ref<T>& b) {
            int order = CompareNames(NameOf(a.Get()), NameOf(b.Get()));
            return decrease ? order > 0 : order < 0;
        });
    }
    /// As above for a list of live objects.
    template <class T>
    static void SortByName(std::vector<T*>& list, bool decrease)
    {
        std::stable_sort(list.begin(), list.end(), [decrease](const T* a, const T* b) {
            int order = CompareNames(NameOf(a), NameOf(b));
            return decrease ? order > 0 : order < 0;
        });
    }

    /// The components of the registered type `typeName` on `root` and all its descendants, depth first
    /// in pre-order; an inactive object that is not included contributes nothing, its subtree neither.
    /// An empty type name logs typeName + "is NUll" and gives an empty list.
    static std::vector<engine::Component*> GetComponentsInChildren(engine::GameObject* root, std::string_view typeName,
                                                                   bool includeInactive);
    /// The first component found in the same order under the same rules, or null.
    static engine::Component* GetComponentInChildren(engine::GameObject* root, std::string_view typeName,
                                                     bool includeInactive);

    /// Whether the bit of the object's layer (0 to 31, the highest bit included) is set in `layerMask`.
    static bool IsInLayerMask(const engine::GameObject* gameObject, int32_t layerMask);

    /// The names from the top of the tree down to `transform`, joined by "/"; the topmost ancestor is
    /// left out unless `containRoot` is set, and an object without a parent gives its own name.
    static std::string GetPath(const engine::Transform* transform, bool containRoot);

    /// The number text with `separator` inserted between groups of `groupSize` characters, counted
    /// leftwards from the last "." (or the end). No separator goes in front of the first digit, so a
    /// sign stays attached ("-123" stays "-123"). 0 inserts nothing; a negative size groups by its
    /// magnitude (-1 separates every character).
    static std::string ToSeparatedNumber(std::string_view text, int groupSize, std::string_view separator);

    /// Negative, zero or positive as `a` sorts before, with or after `b` (see SortByName).
    static int CompareNames(std::string_view a, std::string_view b);

private:
    template <class T>
    static std::string NameOf(const T* object)
    {
        return object && !object->IsDestroyed() ? object->GetName() : std::string();
    }
};

}  // namespace ExtensityMethodLibrary
