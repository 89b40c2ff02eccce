#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ChangeStamp.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

template <class T>
class TypeBuilder;
class CanvasGroup;
class Graphic;
class TypeRegistry;

/// The colours a colour-tint transition fades its target graphic's tint to, per state.
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.9608f, 0.9608f, 0.9608f, 1.0f};
    Color pressedColor{0.7843f, 0.7843f, 0.7843f, 1.0f};
    Color selectedColor{0.9608f, 0.9608f, 0.9608f, 1.0f};
    Color disabledColor{0.7843f, 0.7843f, 0.7843f, 0.5020f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;

    /// Lists the fields and methods reachable by name.
    static void Reflect(TypeBuilder<ColorBlock>& t);
};

/// How a control shows its state. SpriteSwap and Animation are accepted in content and show nothing here.
enum class SelectableTransition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

/// The base of controls the player presses (buttons, toggles, sliders, scrollbars, input fields).
/// A control is interactable when its own flag and every canvas group above it allow it; it shows its
/// state by a colour transition on its target graphic (the graphic on its own object when unset).
/// A press selects it.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    /// Lists the fields and methods reachable by name.
    static void Reflect(TypeBuilder<Selectable>& t);
    /// Registers Selectable, ColorBlock and SelectableTransition.
    static void RegisterTypes(TypeRegistry& registry);

    /// The own interactable flag.
    bool GetInteractable() const { return interactable; }
    /// Sets the own interactable flag; the transition follows at once.
    void SetInteractable(bool value);
    /// The own flag and the canvas groups above allow interaction.
    bool IsInteractable() const;
    /// The graphic the transition tints, or null.
    Graphic* GetTargetGraphic() const;
    /// Sets the graphic the transition tints.
    void SetTargetGraphic(Graphic* graphic);
    /// The state shown now.
    SelectionState GetCurrentState() const { return state_; }
    /// Selects this control in the event system.
    void Select();
    /// Re-evaluates the state (canvas groups may have changed); the UI system calls it every frame.
    void RefreshState();
    /// RefreshState when active and enabled. Found so once, it is trusted until the change stamp
    /// moves (activity, enabled flags and destruction all move it).
    void RefreshIfActive()
    {
        // Found active at this stamp with no canvas group above (looked up at it too): the state
        // follows from the own flags alone, and an unchanged one needs nothing more.
        const uint64_t now = ChangeStamp::Now();
        if (activeAt_ == now && groupsStamp_ == now && groupsAbove_.empty() && StateFromOwnFlags() == state_) return;
        RefreshIfActiveFully();
    }

    /// Hooks the engine and the event system call.
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // What the UI system's check every frame reads (see RefreshIfActive), kept together and beside
    // `interactable`, which it reads too.
    mutable std::vector<const CanvasGroup*> groupsAbove_;
    mutable uint64_t groupsStamp_ = UINT64_MAX;  // the stamp of the last look; never a live one at first
    uint64_t activeAt_ = UINT64_MAX;             // the stamp at which it was last found active and enabled
    SelectionState state_ = SelectionState::Normal;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool hasSelection_ = false;

public:
    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;

protected:
    Selectable() = default;
    /// Called after the state changed; `instant` skips the fade.
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransition(bool instant);
    bool IsPointerInside() const { return pointerInside_; }
    bool IsPointerDown() const { return pointerDown_; }

private:
    SelectionState ComputeState() const;
    // ComputeState where no canvas group sits above.
    SelectionState StateFromOwnFlags() const
    {
        if (!interactable) return SelectionState::Disabled;
        if (pointerDown_) return SelectionState::Pressed;
        if (hasSelection_) return SelectionState::Selected;
        if (pointerInside_) return SelectionState::Highlighted;
        return SelectionState::Normal;
    }
    void RefreshIfActiveFully();
    // What CanvasGroup::AllowsInteraction gives for this object, read from the active and enabled
    // groups above it as the last look found them; hierarchy, activity, enabled, destruction and
    // component changes (the change stamp) make it look again, and the groups' flags are read live.
    bool GroupsAllowInteraction() const;
    void FindGroupsAbove() const;
};

}  // namespace engine
