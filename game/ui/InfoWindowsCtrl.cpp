/*
 * Builds the single dialog from its template, fills in text, reply names and button set, and turns
 * button presses into messages to the object that asked. OnYes, OnNo and SuccessFullyUnlock each
 * hand a stored method name to Reply and then close the dialog. The rewarded video takes a longer
 * path: OnEnable binds the button's callbacks, a click goes to the ads facade, and the finish
 * callback ends in SuccessFullyUnlock.
 */
#include "game/ui/InfoWindowsCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/ads/RewardWatchAdButton.h"
#include "game/services/ads/SDKManager.h"
#include "game/ui/FinalPosition.h"
#include "game/ui/NumberText.h"

namespace {
void SetShown(const engine::Ref<engine::GameObject>& button, bool shown)
{
    // Buttons stay active; a hidden one is scaled to nothing.
    if (engine::GameObject* go = button.Get())
        go->GetTransform()->SetLocalScale(shown ? engine::Vector3(1, 1, 1) : engine::Vector3(0, 0, 0));
}
}  // namespace

void InfoWindowsCtrl::Reflect(engine::TypeBuilder<InfoWindowsCtrl>& t)
{
    t.Field("info", &InfoWindowsCtrl::info)
        .Field("messTarget", &InfoWindowsCtrl::messTarget)
        .Field("messFunction", &InfoWindowsCtrl::messFunction)
        .Field("messFunction2", &InfoWindowsCtrl::messFunction2)
        .Field("noFunction", &InfoWindowsCtrl::noFunction)
        .Field("ok", &InfoWindowsCtrl::ok)
        .Field("yes", &InfoWindowsCtrl::yes)
        .Field("no", &InfoWindowsCtrl::no)
        .Field("Buy", &InfoWindowsCtrl::Buy)
        .Field("watchADs", &InfoWindowsCtrl::watchADs)
        .Field("price", &InfoWindowsCtrl::price)
        .Field("watchADsToUnlock", &InfoWindowsCtrl::watchADsToUnlock)
        .Method("OnYes", &InfoWindowsCtrl::OnYes)
        .Method("OnNo", &InfoWindowsCtrl::OnNo)
        .Method("SuccessFullyUnlock", &InfoWindowsCtrl::SuccessFullyUnlock)
        .Method("DestroyInfo", &InfoWindowsCtrl::DestroyInfo);
}

InfoWindowsCtrl* InfoWindowsCtrl::AddInfo(engine::GameObject* target, const std::string& info,
                                          const std::string& yesFunction, bool isTip, const std::string& nofunction,
                                          bool canWatchADs, float price, const std::string& yesFunction2)
{
    // The old dialog goes before the template is tried, so sington is empty when this returns
    // null.
    ClearInfo();
    engine::GameObject* root = engine::Resources::Instantiate("Dialog");
    auto* dialog = root ? root->GetComponent<InfoWindowsCtrl>() : nullptr;
    if (!dialog) {
        engine::Log::Error("The template \"Dialog\" cannot be made into an InfoWindowsCtrl");
        if (root) engine::Destroy(root);
        return nullptr;
    }
    sington = dialog;

    // Local scale and anchored position are relative to the parent, so they are set only after the
    // parent is chosen.
    if (engine::Transform* window = FinalPosition::GetFWindow())
        root->GetTransform()->SetParent(window, true);
    else
        engine::Log::Error("No FWindow anchor or object named \"FWindow\" for the dialog; it stays at the scene root",
                           root);
    root->GetTransform()->SetLocalScale(engine::Vector3(1, 1, 1));
    if (auto* rect = dynamic_cast<engine::RectTransform*>(root->GetTransform()))
        rect->SetAnchoredPosition(engine::Vector2(0, 0));

    if (engine::Text* text = dialog->info.Get()) text->SetText(info);
    dialog->messTarget = target;
    dialog->messFunction = yesFunction;
    dialog->messFunction2 = yesFunction2;
    dialog->noFunction = nofunction;
    if (engine::Text* text = dialog->price.Get()) text->SetText(NumberText::Format(price));

    // Exactly one of the three flags is true, and the offer comes before the tip: with canWatchADs
    // and isTip both true, Buy and watchADs show while ok, yes and no are hidden.
    bool offer = canWatchADs;
    bool tip = !offer && isTip;
    bool question = !offer && !isTip;
    SetShown(dialog->Buy, offer);
    SetShown(dialog->watchADs, offer);
    SetShown(dialog->ok, tip);
    SetShown(dialog->yes, question);
    SetShown(dialog->no, question);
    return dialog;
}

void InfoWindowsCtrl::ClearInfo()
{
    if (InfoWindowsCtrl* open = sington.Get()) engine::Destroy(open->GetGameObject());
    sington.Reset();
}

void InfoWindowsCtrl::Reply(const std::string& method)
{
    if (method.empty()) return;
    engine::GameObject* target = messTarget.Get();
    if (!target) {
        engine::Log::Error("Dialog reply " + method + ": the receiving object is gone; the reply is dropped.",
                           GetGameObject());
        return;
    }
    target->SendMessage(method, engine::SendMessageOptions::RequireReceiver);
}

void InfoWindowsCtrl::OnYes()
{
    // The receiver runs inside Reply and may open another dialog through AddInfo, which destroys
    // this one. The handle tells whether this component still exists before DestroyInfo touches
    // it.
    engine::Ref<InfoWindowsCtrl> self(this);
    Reply(messFunction);
    if (self) DestroyInfo();
}

void InfoWindowsCtrl::OnNo()
{
    engine::Ref<InfoWindowsCtrl> self(this);
    Reply(noFunction);
    if (self) DestroyInfo();
}

void InfoWindowsCtrl::SuccessFullyUnlock()
{
    engine::Ref<InfoWindowsCtrl> self(this);
    Reply(messFunction2);
    if (self) DestroyInfo();
}

void InfoWindowsCtrl::OnClickWatchVideo(RewardWatchAdButton* target)
{
    // Only starts the video. The dialog stays open until the button's finishWatchAdAction arrives,
    // or for another reply when there is no facade.
    if (SDKManager* facade = SDKManager::Instance())
        facade->WatchRewardAd(target);
    else
        engine::Log::Error("No ads facade to play a rewarded video for the dialog", GetGameObject());
}

void InfoWindowsCtrl::DestroyInfo()
{
    // Only the registered dialog clears sington: when a reply has already opened a successor, that
    // one stays registered.
    if (sington.Get() == this) sington.Reset();
    engine::Destroy(GetGameObject());
}

void InfoWindowsCtrl::OnEnable()
{
    if (watchAdBound_) return;
    watchAdBound_ = true;
    RewardWatchAdButton* button = watchADsToUnlock.Get();
    if (!button) return;
    // The button keeps these callbacks, so they capture a handle instead of the bare pointer; a
    // call that comes after the dialog is destroyed does nothing.
    engine::Ref<InfoWindowsCtrl> self(this);
    button->availableActionButton = [self](RewardWatchAdButton* clicked) {
        if (InfoWindowsCtrl* dialog = self.Get()) dialog->OnClickWatchVideo(clicked);
    };
    button->finishWatchAdAction = [self]() {
        if (InfoWindowsCtrl* dialog = self.Get()) dialog->SuccessFullyUnlock();
    };
}
