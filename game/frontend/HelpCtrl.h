/*
 * Declares two button handlers, registered by name in Reflect, and the hook run on enabling.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"

/// The help screen's buttons.
class HelpCtrl : public engine::Behaviour {
public:
    void OnBack();
    void OnPlay();
    void OnEnable() override;
    static void Reflect(engine::TypeBuilder<HelpCtrl>& t);
};
