#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"

/// Test harness: opens the message box in its three forms and answers each button with another box.
class MessageBoxDemo : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<MessageBoxDemo>& t);

    void ShowOkTip();
    void ShowYesNo();
    void ShowOption();
    /// A tip with `text` and the button "Get it", without a callback.
    static void ShowMessage(const std::string& text);
};
