/*
 * Opens the message box as a tip, a yes/no dialog and a choice of two options. The callbacks
 * passed in answer through ShowMessage, whose own tip has no callback, so the chain ends there.
 */
#include "game/tools/MessageBoxDemo.h"

#include "game/ui/MessageBox.h"

void MessageBoxDemo::Reflect(engine::TypeBuilder<MessageBoxDemo>& t)
{
    t.Method("ShowOkTip", &MessageBoxDemo::ShowOkTip)
        .Method("ShowYesNo", &MessageBoxDemo::ShowYesNo)
        .Method("ShowOption", &MessageBoxDemo::ShowOption);
}

void MessageBoxDemo::ShowOkTip()
{
    MessageBox::ShowTip("this is a tip!", "Get it", [] { ShowMessage("You click Ok"); });
}

void MessageBoxDemo::ShowYesNo()
{
    MessageBox::ShowYesNoDialog(
        "Do you want to have a test!", "Yes", [] { ShowMessage("You click Yes"); }, "No",
        [] { ShowMessage("You click No"); });
}

void MessageBoxDemo::ShowOption()
{
    // The last callback has no button label, unlike the two before it, and reports that neither
    // option was taken.
    MessageBox::ShowOptions(
        "Which one would you choose?", "Die", [] { ShowMessage("You choose Die"); }, "Live",
        [] { ShowMessage("You choose Live"); }, [] { ShowMessage("You just give up!"); });
}

void MessageBoxDemo::ShowMessage(const std::string& text)
{
    MessageBox::ShowTip(text, "Get it", nullptr);
}
