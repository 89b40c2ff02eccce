#include "game/cameras/CarCameraButton.h"
