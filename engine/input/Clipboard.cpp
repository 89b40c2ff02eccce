/*
 * Passes clipboard text to and from the current input system; without one, reads are empty and
 * writes are dropped.
 */
#include "engine/input/Clipboard.h"

#include "engine/input/InputSystem.h"

namespace engine {

std::string Clipboard::GetText()
{
    auto* in = InputSystem::Current();
    return in ? in->ClipboardText() : std::string();
}

void Clipboard::SetText(std::string text)
{
    if (auto* in = InputSystem::Current()) in->SetClipboardText(std::move(text));
}

}  // namespace engine
