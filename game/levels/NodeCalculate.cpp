/*
 * Keeps two counters, raised one at a time by SumNode and NodeChange, and rewrites the label after
 * each change; other code reaches the counter through GetInstance.
 */
#include "game/levels/NodeCalculate.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

engine::Ref<NodeCalculate> NodeCalculate::instance_;

void NodeCalculate::Reflect(engine::TypeBuilder<NodeCalculate>& t)
{
    t.Field("sum", &NodeCalculate::sum)
        .Field("currnum", &NodeCalculate::currnum)
        .Field("showtext", &NodeCalculate::showtext)
        .Method("SumNode", &NodeCalculate::SumNode)
        .Method("NodeChange", &NodeCalculate::NodeChange);
}

// While no counter is found, each call searches the scene again; only a hit is kept.
NodeCalculate* NodeCalculate::GetInstance()
{
    if (!instance_) instance_ = engine::FindObjectOfType<NodeCalculate>();
    return instance_.Get();
}

void NodeCalculate::SumNode()
{
    ++sum;
    Refresh();
}

void NodeCalculate::NodeChange()
{
    ++currnum;
    Refresh();
}

void NodeCalculate::Refresh()
{
    // Three SumNode calls and one NodeChange on a fresh counter give "1/3".
    if (showtext) showtext->SetText(std::to_string(currnum) + "/" + std::to_string(sum));
}
