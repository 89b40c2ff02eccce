/*
 * Turns pointer, selection and interactable changes into one visible state and tints a graphic to
 * match. The event hooks only flip private flags and then call EvaluateAndTransition, which
 * recomputes the state from those flags, the own interactable flag and the canvas groups above,
 * and starts a fade when it differs from the stored one. Group lookups and the active check are
 * cached against ChangeStamp, so the walk up the hierarchy is repeated only after the stamp moves.
 * RefreshState picks up changes that arrive without an event, such as a group's flag being
 * flipped.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/ChangeStamp.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void ColorBlock::Reflect(TypeBuilder<ColorBlock>& t)
{
    t.Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("selectedColor", &ColorBlock::selectedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier)
        .Field("fadeDuration", &ColorBlock::fadeDuration);
}

void Selectable::Reflect(TypeBuilder<Selectable>& t)
{
    // interactable is bound through its setter, so a write by name also drops the selection and
    // updates the tint; the fields below are bound as plain members.
    t.Property("interactable", &Selectable::GetInteractable, &Selectable::SetInteractable)
        .Field("transition", &Selectable::transition)
        .Field("colors", &Selectable::colors)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Method("Select", &Selectable::Select);
}

void Selectable::RegisterTypes(TypeRegistry& registry)
{
    // The numbers must match the values of SelectableTransition in the header.
    registry.RegisterEnum<SelectableTransition>("SelectableTransition",
                                                {{"None", 0}, {"ColorTint", 1}, {"SpriteSwap", 2}, {"Animation", 3}});
    registry.Register<ColorBlock>("ColorBlock");
    registry.Register<Selectable, Behaviour>("Selectable");
}

void Selectable::SetInteractable(bool value)
{
    if (interactable == value) return;
    interactable = value;
    // hasSelection_ is tested first, so the event system is asked only when this control believes
    // it is selected. The second test keeps it from clearing a selection that has already moved to
    // another object.
    if (!value && hasSelection_)
        if (EventSystem* es = EventSystem::Current(); es && es->GetCurrentSelectedGameObject() == GetGameObject())
            es->SetSelectedGameObject(nullptr);
    if (IsActiveAndEnabled()) EvaluateAndTransition(false);
}

bool Selectable::IsInteractable() const
{
    return interactable && GroupsAllowInteraction();
}

// Collects the groups from this object upwards, nearest first; GroupsAllowInteraction depends on
// that order. An empty result is what lets RefreshIfActive take its short path.
void Selectable::FindGroupsAbove() const
{
    // Nothing can be destroyed without moving the stamp, so the pointers stay good while it holds.
    groupsAbove_.clear();
    for (Transform* t = GetTransform(); t; t = t->GetParent())
        if (auto* rt = RectTransform::Cast(t); rt && rt->UiParts().group && rt->UiParts().group->IsActiveAndEnabled())
            groupsAbove_.push_back(rt->UiParts().group);
    groupsStamp_ = ChangeStamp::Now();
}

bool Selectable::GroupsAllowInteraction() const
{
    if (groupsStamp_ != ChangeStamp::Now()) FindGroupsAbove();
    // The nearest group is asked first, and its own flag counts before ignoreParentGroups ends the
    // walk. With an allowing group that ignores its parents below a blocking one, the answer is
    // true.
    for (const CanvasGroup* g : groupsAbove_) {
        if (!g->interactable) return false;
        if (g->ignoreParentGroups) return true;
    }
    return true;
}

Graphic* Selectable::GetTargetGraphic() const
{
    return targetGraphic.Get();
}

void Selectable::SetTargetGraphic(Graphic* graphic)
{
    targetGraphic = graphic;
    if (IsActiveAndEnabled()) EvaluateAndTransition(true);
}

void Selectable::Select()
{
    if (EventSystem* es = EventSystem::Current()) es->SetSelectedGameObject(GetGameObject());
}

SelectionState Selectable::ComputeState() const
{
    // With the own flag off, StateFromOwnFlags already gives Disabled, so the groups need no look.
    if (interactable && !GroupsAllowInteraction()) return SelectionState::Disabled;
    return StateFromOwnFlags();
}

void Selectable::EvaluateAndTransition(bool instant)
{
    SelectionState s = ComputeState();
    bool changed = s != state_;
    // Stored before the transition runs, so an override of DoStateTransition that calls
    // GetCurrentState sees the new state.
    state_ = s;
    // instant repaints even an unchanged state, which a newly assigned graphic or a fresh enable
    // needs.
    if (changed || instant) DoStateTransition(s, instant);
}

void Selectable::RefreshIfActiveFully()
{
    // An inactive control leaves activeAt_ alone, so it is asked again on the next call. Once
    // found active, the answer holds until the stamp moves.
    if (activeAt_ != ChangeStamp::Now()) {
        if (!IsActiveAndEnabled()) return;
        activeAt_ = ChangeStamp::Now();
    }
    RefreshState();
}

void Selectable::RefreshState()
{
    if (ComputeState() != state_) EvaluateAndTransition(false);
}

void Selectable::DoStateTransition(SelectionState state, bool instant)
{
    // Other transition kinds end here; the state itself is still tracked by the caller.
    if (transition != SelectableTransition::ColorTint) return;
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    Color c = colors.normalColor;
    switch (state) {
        case SelectionState::Normal:
            c = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Selected:
            c = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    g->CrossFadeColor(c * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration, true, true);
}

void Selectable::OnPointerDown(PointerEventData& eventData)
{
    if (eventData.button != PointerButton::Left) return;
    if (IsInteractable()) Select();
    // Set even when the control is not interactable: Disabled outranks Pressed in the state, so
    // nothing shows, but a control enabled during the hold appears pressed.
    pointerDown_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData& eventData)
{
    if (eventData.button != PointerButton::Left) return;
    pointerDown_ = false;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData&)
{
    pointerInside_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&)
{
    pointerInside_ = false;
    EvaluateAndTransition(false);
}

void Selectable::OnSelect(BaseEventData&)
{
    hasSelection_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnDeselect(BaseEventData&)
{
    hasSelection_ = false;
    EvaluateAndTransition(false);
}

void Selectable::Awake()
{
    // A graphic assigned beforehand is kept; the lookup only fills an unset one.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable()
{
    if (UiSystem* ui = UiSystem::Current()) ui->AddSelectable(this);
    EvaluateAndTransition(true);
}

void Selectable::OnDisable()
{
    if (UiSystem* ui = UiSystem::Current()) ui->RemoveSelectable(this);
    // The flags are cleared here so that a control enabled again does not come back pressed,
    // hovered or selected from events before it was disabled.
    pointerDown_ = pointerInside_ = hasSelection_ = false;
    state_ = SelectionState::Normal;
    // Called directly, because evaluating the state could give Disabled, while the graphic is to
    // be left with the normal colour and no running fade.
    DoStateTransition(SelectionState::Normal, true);
}

}  // namespace engine
