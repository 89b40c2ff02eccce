#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Event.h"
#include "game/frontend/ModeSelectBaseButton.h"

/// Switches sets of scene objects by the mode being played: on "SetModeUI" (posted when a mode is
/// entered), at start, and again after every scene load.
class ModeSelectUISetter : public engine::Behaviour {
public:
    /// The objects shown while one mode is current, and what to run when it becomes so.
    struct ModeItems {
        static void Reflect(engine::TypeBuilder<ModeItems>& t);

        engine::Ref<ModeSelectBaseButton> modeType;  ///< may be empty: never current
        engine::Event<> initAction;
        std::vector<engine::Ref<engine::GameObject>> items;
    };

    bool setInAwake = false;
    std::vector<ModeItems> modeItems;
    std::vector<bool> flags;

    /// One flag per element of modeItems, from its button's IsCurrentMode, then applies them.
    void SetModeUI();
    /// Element i is on with `all` or when flags[i] is true (missing flags read as off). The items of
    /// the elements that are off are hidden first, then those that are on are shown, so an object of
    /// both ends active; the initAction of an element that is on runs before anything is switched.
    void SetModeUI(const std::vector<bool>& modeFlags, bool all);

    /// Appends `items` to the show list with `showFlag`, else to the hide list.
    static void AddTOItemList(std::vector<engine::GameObject*>& showItems, std::vector<engine::GameObject*>& hideItems,
                              bool showFlag, const std::vector<engine::Ref<engine::GameObject>>& items);
    /// Switches `obj` only when it exists and its own active flag differs.
    static void ToggleOjectActive(engine::GameObject* obj, bool flag);
    static void ToggleOjectActive(const std::vector<engine::GameObject*>& list, bool flag);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static void Reflect(engine::TypeBuilder<ModeSelectUISetter>& t);

private:
    void Observe();
    int sceneListener_ = -1;
};
