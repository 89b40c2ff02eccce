/*
 * Registers nothing for reflection, as the panel declares no fields.
 */
#include "game/frontend/DailyPanelW.h"

void DailyPanelW::Reflect(engine::TypeBuilder<DailyPanelW>& t) {}
