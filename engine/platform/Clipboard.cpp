/*
 * Passes clipboard reads and writes to the running platform; without one, reads give empty text
 * and writes are dropped.
 */
#include "engine/platform/Clipboard.h"

#include "engine/platform/PlatformServices.h"

namespace engine {

std::string Clipboard::GetText()
{
    auto* p = PlatformServices::Current();
    return p ? p->ClipboardText() : std::string();
}

void Clipboard::SetText(std::string text)
{
    if (auto* p = PlatformServices::Current()) p->SetClipboardText(std::move(text));
}

}  // namespace engine
