#pragma once

#include "game/tools/SelectorCondition.h"

/// A condition that only carries the selector link; it culls nothing.
class SelectorEditorFlagCondition : public SelectorCondition {
public:
    static void Reflect(engine::TypeBuilder<SelectorEditorFlagCondition>&) {}
};
