#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// Test harness: demonstrates the component search by type name.
class DemoScript1 : public engine::Behaviour {
public:
    bool includeInactive = false;
    std::string targetTypeName;
    std::vector<engine::Ref<engine::Component>> list;
    engine::Ref<engine::Component> current;

    static void Reflect(engine::TypeBuilder<DemoScript1>& t);
    void Awake() override;
    /// Context-menu entry "GetComponentList": the first and all components of targetTypeName below.
    void GetComponentList();
};
