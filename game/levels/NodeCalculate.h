#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

/// A counter of nodes done out of a total, shown as "done/total".
class NodeCalculate : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<NodeCalculate>& t);

    /// The scene's counter, found on first use and kept; null when there is none.
    static NodeCalculate* GetInstance();

    void Start() override { Refresh(); }
    void SumNode();
    void NodeChange();
    void Refresh();

    int sum = 0;
    int currnum = 0;
    engine::Ref<engine::Text> showtext;

private:
    static engine::Ref<NodeCalculate> instance_;
};
