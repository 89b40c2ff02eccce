#pragma once
#include <string>

namespace engine {
template <class T>
class TypeBuilder;
}

/// One setting of a level-data entry: a public field's name, its type text and its value text.
struct EasyPrefabsStringData {
    static void Reflect(engine::TypeBuilder<EasyPrefabsStringData>& t);

    /// "(" + Name + "," + type + ", " + value + ")".
    std::string ToString() const;

    std::string Name;
    std::string type;
    std::string value;
};
