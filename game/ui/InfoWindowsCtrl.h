#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/services/ads/RewardWatchAdButton.h"

namespace engine {
class GameObject;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

/// The "Dialog" window: a tip, a yes/no question or a buy offer with a watch-ad alternative. It
/// answers its caller by method name: a reply asks every component on the caller's object to run
/// the named method (a receiver is required), and every reply closes the dialog. At most one dialog
/// is open; opening another closes it.
///
/// A reply with an empty name sends nothing, and a reply whose caller is gone (destroyed since the
/// dialog opened) is logged and not sent; the dialog closes in both cases.
class InfoWindowsCtrl : public engine::Behaviour {
public:
    static constexpr std::string_view notAdCheckinternet = "Please check your internet connection";
    static constexpr std::string_view notEnoughMoney = "Not enough cash!\nDo you want to buy some?";

    static void Reflect(engine::TypeBuilder<InfoWindowsCtrl>& t);

    /// Closes the open dialog and opens a new one from the "Dialog" template under the FWindow anchor
    /// (scale 1, anchored at (0, 0)) with `info`, the reply names and `price`. Button sets: the offer
    /// (Buy, watchADs) with `canWatchADs`, else the tip (ok) with `isTip`, else the question (yes, no).
    /// Returns the dialog, or null when the template cannot be made.
    static InfoWindowsCtrl* AddInfo(engine::GameObject* target, const std::string& info, const std::string& yesFunction,
                                    bool isTip, const std::string& nofunction, bool canWatchADs, float price,
                                    const std::string& yesFunction2);
    /// Closes the open dialog, if any.
    static void ClearInfo();

    /// Sends the yes reply (messFunction), then closes.
    void OnYes();
    /// Sends the no reply (noFunction) when there is one, then closes.
    void OnNo();
    /// Plays a rewarded video for the dialog's watch-ad button.
    void OnClickWatchVideo(RewardWatchAdButton* target);
    /// The video paid out: sends messFunction2, then closes.
    void SuccessFullyUnlock();
    /// Closes this dialog.
    void DestroyInfo();

    /// Binds the watch-ad button once, when first enabled.
    void OnEnable() override;

    /// The dialog open now, or empty.
    static inline engine::Ref<InfoWindowsCtrl> sington;

    engine::Ref<engine::Text> info;
    engine::Ref<engine::GameObject> messTarget;
    std::string messFunction;
    std::string messFunction2;
    std::string noFunction;
    engine::Ref<engine::GameObject> ok;
    engine::Ref<engine::GameObject> yes;
    engine::Ref<engine::GameObject> no;
    engine::Ref<engine::GameObject> Buy;
    engine::Ref<engine::GameObject> watchADs;
    engine::Ref<engine::Text> price;
    /// The watch-ad button: a click with a video plays one for it, its reward unlocks.
    engine::Ref<RewardWatchAdButton> watchADsToUnlock;

private:
    /// Asks the caller's object to run `method`: nothing for an empty name, a log line for a caller gone.
    void Reply(const std::string& method);
    bool watchAdBound_ = false;
};
