#pragma once
#include "engine/core/Behaviour.h"

/// Marks an object of a hand-made level; it does nothing.
class FixedLevel : public engine::Behaviour {};
