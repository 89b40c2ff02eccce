#include "game/vehicles/GoUpTriger.h"
