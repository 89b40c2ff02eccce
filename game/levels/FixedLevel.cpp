#include "game/levels/FixedLevel.h"
