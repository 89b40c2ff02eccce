#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/ui/widget/WidgetName.h"

namespace engine {
class GameObject;
class RectTransform;
template <class T>
class TypeBuilder;
}  // namespace engine

/// Switches objects on and off, rescales and moves rectangles while listed widgets are open. The
/// component is "available" while none of conflictWidgets is open.
class WidgetConflictDetect : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<WidgetConflictDetect>& t);

    /// True when no listed widget is open.
    bool CheckAvailable();
    /// Recomputes the availability and applies it when it changed since it was last applied.
    void CheckState();
    /// Applies `flag`: setActiveItems active exactly when set, setInverseActiveItems the opposite
    /// (only objects whose state differs are touched), and the state's scale and anchored position.
    void SetState(bool flag);
    /// preStateFlag = stateFlag, then SetState(stateFlag).
    void SetState();
    /// The local scale of every rectangle of scaleItems.
    void SetScale(engine::Vector3 scale);
    /// The anchored 3D position of every rectangle of positionItems.
    void SetPosition(engine::Vector3 position);

    /// True when some id of `ids` is open (see CheckIsTargetWidgetState).
    static bool CheckWidgetContainInList(const std::vector<Druvex::Widget::WidgetName>& ids, bool requireTopWidget);
    /// True when `id` is on top (or the current tab of a composite on top), or, without
    /// `requireTopWidget`, anywhere in the stack.
    static bool CheckIsTargetWidgetState(Druvex::Widget::WidgetName id, bool requireTopWidget);

    /// Applies the availability once, when first enabled, without touching preStateFlag.
    void OnEnable() override;
    void Update() override;

    bool stateFlag = false;
    bool preStateFlag = true;
    std::vector<engine::Ref<engine::GameObject>> setActiveItems;
    std::vector<engine::Ref<engine::GameObject>> setInverseActiveItems;
    std::vector<engine::Ref<engine::RectTransform>> scaleItems;
    engine::Vector3 availableStateScale{1, 1, 1};
    engine::Vector3 unAvailableStateScale{1, 1, 1};
    std::vector<engine::Ref<engine::RectTransform>> positionItems;
    engine::Vector3 availableStatePosition;
    engine::Vector3 unAvailableStatePosition;
    bool requireTopWidget = true;
    std::vector<Druvex::Widget::WidgetName> conflictWidgets;

private:
    bool firstEnable_ = true;
};
