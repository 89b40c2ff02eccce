#include "game/sceneutil/SetTerrain.h"
