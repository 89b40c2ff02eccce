/*
 * Opens an information dialog that carries the fixed connection text.
 */
#include "game/services/ads/NoVideoTip.h"

#include "game/ui/InfoWindowsCtrl.h"

void NoVideoTip::Show(engine::GameObject* target)
{
    InfoWindowsCtrl::AddInfo(target, kText, "", true, "", false, 0, "");
}
