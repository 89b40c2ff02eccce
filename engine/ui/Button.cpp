/*
 * Runs a left click through the same active and interactable checks as a direct Press call, and
 * raises onClick only when they pass.
 */
#include "engine/ui/Button.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

void Button::Reflect(TypeBuilder<Button>& t)
{
    t.Field("onClick", &Button::onClick).Method("Press", &Button::Press);
}

void Button::Press()
{
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button != PointerButton::Left) return;
    Press();
}

}  // namespace engine
