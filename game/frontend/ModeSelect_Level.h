#pragma once
#include "game/frontend/ModeSelectBaseButton.h"

/// A level mode button: everything as the base (locked, never the current mode).
class ModeSelect_Level : public ModeSelectBaseButton {};
