/*
 * Drives one shared dialog. The static entry points fetch the box through Instance and hand their
 * texts and callbacks to Show, which picks the visible buttons and stores one action per button.
 * Awake routes the clicks of the buttons to OnButtonClick, which finds the stored action of the
 * clicked one. Callers share the same box, so a later Show replaces the texts and actions of an
 * earlier one. ShowRatepanel bypasses Show and only switches the two panel roots.
 */
#include "game/ui/MessageBox.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {
void SetButtonActive(const engine::Ref<engine::Button>& button, bool active)
{
    // A button that is not assigned is skipped, so a layout may leave some out.
    if (engine::Button* b = button.Get()) b->GetGameObject()->SetActive(active);
}
void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text)
{
    if (engine::Text* t = label.Get()) t->SetText(text);
}
}  // namespace

void MessageBox::Reflect(engine::TypeBuilder<MessageBox>& t)
{
    t.Field("okButton", &MessageBox::okButton)
        .Field("okButtonText", &MessageBox::okButtonText)
        .Field("yesButton", &MessageBox::yesButton)
        .Field("yesButtonText", &MessageBox::yesButtonText)
        .Field("noButton", &MessageBox::noButton)
        .Field("noButtonText", &MessageBox::noButtonText)
        .Field("cancelButton", &MessageBox::cancelButton)
        .Field("messageText", &MessageBox::messageText)
        .Field("rateText", &MessageBox::rateText)
        .Field("messageBoxRoot", &MessageBox::messageBoxRoot)
        .Field("starRoot", &MessageBox::starRoot)
        .Method("CloseMessageBox", &MessageBox::CloseMessageBox);
}

MessageBox* MessageBox::Instance()
{
    // The reference tests empty once its box has been destroyed, so a call after closing searches
    // or instantiates again.
    if (!_instance) {
        // The argument includes inactive objects; without it a hidden box would be missed and a
        // second one made.
        if (auto* found = engine::FindObjectOfType<MessageBox>(true)) {
            _instance = found;
        } else if (engine::GameObject* made = engine::Resources::Instantiate("MessageBox")) {
            if (auto* box = made->GetComponent<MessageBox>())
                _instance = box;
            else {
                engine::Log::Error("The template \"MessageBox\" has no MessageBox on its root object");
                // The unusable copy is removed so it does not stay in the scene. The stored
                // reference remains empty, so the next call tries again.
                engine::Destroy(made);
            }
        }
    }
    return _instance.Get();
}

void MessageBox::Awake()
{
    for (const engine::Ref<engine::Button>* slot : {&okButton, &yesButton, &noButton, &cancelButton}) {
        engine::Button* button = slot->Get();
        if (!button) continue;
        // The listener holds references instead of raw pointers, so a click that arrives after the
        // box is gone does nothing.
        engine::Ref<MessageBox> self(this);
        engine::Ref<engine::Button> ref(button);
        int id = button->onClick.AddListener([self, ref] {
            if (MessageBox* box = self.Get()) box->OnButtonClick(ref.Get());
        });
        // The id is kept so that OnDestroy can remove exactly this listener and leave those of
        // others in place.
        bindings_.push_back({ref, id});
    }
}

void MessageBox::OnDestroy()
{
    for (auto& binding : bindings_)
        if (engine::Button* button = binding.button.Get()) button->onClick.RemoveListener(binding.id);
    bindings_.clear();
}

void MessageBox::ShowTip(const std::string& message, const std::string& ok, Action okCallBackAction)
{
    // The empty `no` text selects the single-button layout in Show, and the null close action
    // hides the close button.
    if (MessageBox* box = Instance()) box->Show(message, ok, std::move(okCallBackAction), "", nullptr, nullptr);
}

void MessageBox::ShowYesNoDialog(const std::string& message, const std::string& yes, Action yesCallBackAction,
                                 const std::string& no, Action noCallBackAction)
{
    // An empty `no` gives the one-button layout here too: the ok button then carries the `yes`
    // text and action, and `noCallBackAction` is dropped.
    if (MessageBox* box = Instance())
        box->Show(message, yes, std::move(yesCallBackAction), no, std::move(noCallBackAction), nullptr);
}

void MessageBox::ShowOptions(const std::string& message, const std::string& option1, Action option1CallBackAction,
                             const std::string& option2, Action option2CallBackAction, Action cancelCallBackAction)
{
    if (MessageBox* box = Instance())
        box->Show(message, option1, std::move(option1CallBackAction), option2, std::move(option2CallBackAction),
                  std::move(cancelCallBackAction));
}

void MessageBox::ShowRatepanel(const std::string& ratestring)
{
    MessageBox* box = Instance();
    if (!box) return;
    SetLabel(box->rateText, "Show your love by giving " + ratestring + " 5 stars! Or tell us what do you think.");
    if (engine::GameObject* part = box->messageBoxRoot.Get()) part->SetActive(false);
    if (engine::GameObject* part = box->starRoot.Get()) part->SetActive(true);
}

void MessageBox::Show(const std::string& message, const std::string& yes, Action yesCallBackAction,
                      const std::string& no, Action noCallBackAction, Action closeCallBackAction)
{
    SetLabel(messageText, message);
    // Visibility is read before the move on the next line, because a moved-from function no longer
    // tells whether a callback was given.
    SetButtonActive(cancelButton, static_cast<bool>(closeCallBackAction));
    cancelAction = std::move(closeCallBackAction);
    // With yes = "OK" and no = "", the ok button reads "OK" and runs the yes callback. With no =
    // "Later", the yes and no buttons appear and ok is hidden.
    if (no.empty()) {
        SetButtonActive(noButton, false);
        SetButtonActive(yesButton, false);
        noAction = nullptr;
        yesAction = nullptr;
        SetButtonActive(okButton, true);
        SetLabel(okButtonText, yes);
        okAction = std::move(yesCallBackAction);
    } else {
        SetButtonActive(noButton, true);
        SetLabel(noButtonText, no);
        noAction = std::move(noCallBackAction);
        SetButtonActive(yesButton, true);
        SetLabel(yesButtonText, yes);
        yesAction = std::move(yesCallBackAction);
        SetButtonActive(okButton, false);
        okAction = nullptr;
    }
    // Activation comes last, so the box appears with its new texts and buttons already in place.
    GetGameObject()->SetActive(true);
}

void MessageBox::OnButtonClick(engine::Button* evt)
{
    if (!evt) return;
    // The table points at the members instead of copying them, so each action is read when its
    // turn comes.
    const std::pair<const engine::Ref<engine::Button>*, Action*> pairs[] = {
        {&okButton, &okAction}, {&yesButton, &yesAction}, {&noButton, &noAction}, {&cancelButton, &cancelAction}};
    engine::Ref<MessageBox> self(this);
    for (auto [button, action] : pairs) {
        // A callback may have destroyed the box, so this is checked before the members are touched
        // again.
        if (!self) return;
        // A button without an action is ignored, and the box stays open.
        if (button->Get() != evt || !*action) continue;
        // A copy runs: the callback may show the box again, which replaces the stored action.
        Action run = *action;
        run();
    }
}

void MessageBox::CloseMessageBox()
{
    engine::Destroy(GetGameObject());
}
