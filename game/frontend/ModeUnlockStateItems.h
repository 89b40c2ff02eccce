#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/frontend/ModeSelectBaseButton.h"

/// Every frame, shows the objects that the modes' lock states ask for: an unlocked mode's
/// hasUnLockStateItems and a locked mode's lockStateItems. An object that one mode shows and another
/// hides stays shown.
class ModeUnlockStateItems : public engine::Behaviour {
public:
    std::vector<engine::Ref<ModeSelectBaseButton>> modeList;

    void CheckShowItems();
    /// Authoring: modeList from the mode buttons under this object, left to right by world x.
    void GetModeList();

    /// Appends every live element of `items` to `showItems` with `flag`, else to `hideItems`.
    static void AddItem(std::vector<engine::GameObject*>& showItems, std::vector<engine::GameObject*>& hideItems,
                        bool flag, const std::vector<engine::Ref<engine::GameObject>>& items);
    /// Removes from `allItems` one occurrence of each element of `targetCullItems`.
    static void CullItems(std::vector<engine::GameObject*>& allItems,
                          const std::vector<engine::GameObject*>& targetCullItems);

    void Start() override;
    void Update() override;
    static void Reflect(engine::TypeBuilder<ModeUnlockStateItems>& t);
};
