#pragma once
// UI images show the rendering room's sprites.
#include "engine/render/Sprite.h"
