#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

/// A message box that answers through callbacks handed over with the call: one button, two
/// buttons, two options with a close button, or the rate panel. One box is reused; it never closes
/// itself: its callbacks close it (CloseMessageBox). A missing callback is allowed.
class MessageBox : public engine::Behaviour {
public:
    using Action = std::function<void()>;

    static void Reflect(engine::TypeBuilder<MessageBox>& t);

    /// The box in use: the stored one, else the first message box in the loaded scenes (shown or
    /// not), else one made from the "MessageBox" template; null when none can be made.
    static MessageBox* Instance();
    /// One button labelled `ok` that runs `okCallBackAction`.
    static void ShowTip(const std::string& message, const std::string& ok, Action okCallBackAction);
    /// Two buttons.
    static void ShowYesNoDialog(const std::string& message, const std::string& yes, Action yesCallBackAction,
                                const std::string& no, Action noCallBackAction);
    /// Two buttons and the close button.
    static void ShowOptions(const std::string& message, const std::string& option1, Action option1CallBackAction,
                            const std::string& option2, Action option2CallBackAction, Action cancelCallBackAction);
    /// Turns the open box into the rate panel: the rate text names `ratestring`, the message part is
    /// hidden and the star part shown. The box's actions stay; the box is not activated.
    static void ShowRatepanel(const std::string& ratestring);

    /// The common form: the message; the close button shown exactly when `closeCallBackAction` is
    /// given; with `no` empty the ok button alone (labelled `yes`, running `yesCallBackAction`), else the
    /// yes and no buttons. Actions of the hidden buttons are cleared. Activates the box.
    void Show(const std::string& message, const std::string& yes, Action yesCallBackAction, const std::string& no,
              Action noCallBackAction, Action closeCallBackAction);
    /// Runs the action of the button `evt` (ok, yes, no or close) when it is set.
    void OnButtonClick(engine::Button* evt);
    /// Destroys the box's object.
    void CloseMessageBox();

    /// Binds the four buttons' clicks to OnButtonClick.
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Button> okButton;
    engine::Ref<engine::Text> okButtonText;
    Action okAction;
    engine::Ref<engine::Button> yesButton;
    engine::Ref<engine::Text> yesButtonText;
    Action yesAction;
    engine::Ref<engine::Button> noButton;
    engine::Ref<engine::Text> noButtonText;
    Action noAction;
    engine::Ref<engine::Button> cancelButton;
    Action cancelAction;
    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Text> rateText;
    engine::Ref<engine::GameObject> messageBoxRoot;
    engine::Ref<engine::GameObject> starRoot;

    struct Binding {
        engine::Ref<engine::Button> button;
        int id = 0;
    };
    std::vector<Binding> bindings_;

    static inline engine::Ref<MessageBox> _instance;
};
