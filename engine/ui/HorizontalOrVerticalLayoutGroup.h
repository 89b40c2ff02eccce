#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

/// A row or column of children: `spacing` between them, inside the padding. With child control on an
/// axis the group sets the children's sizes from their min, preferred and flexible sizes (force
/// expand makes every child at least flexible 1); otherwise it only places them.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    /// Lists the fields and methods reachable by name.
    static void Reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t);

    float spacing = 0.0f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childScaleWidth = false;
    bool childScaleHeight = false;
    bool reverseArrangement = false;

protected:
    HorizontalOrVerticalLayoutGroup() = default;
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min, float& preferred,
                       float& flexible) const;
};

}  // namespace engine
