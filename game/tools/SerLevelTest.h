#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// Test harness: reads the current career level and writes a chosen one back.
class SerLevelTest : public engine::Behaviour {
public:
    int CurrentLevel = 0;

    static void Reflect(engine::TypeBuilder<SerLevelTest>& t);
    void Awake() override;
    /// Context-menu entry "设置关卡": stores CurrentLevel as the user record's current level.
    void SetLevel();
};
