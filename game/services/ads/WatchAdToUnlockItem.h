#pragma once
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/ads/SDKComponent.h"

/// The popup that offers an item for coins or for a video and replies to its caller by method name.
/// One per scene, shown and hidden by the named tween "WatchAdToUnlockItem".
class WatchAdToUnlockItem : public SDKComponent {
public:
    static constexpr const char* kTweenName = "WatchAdToUnlockItem";

    engine::Ref<engine::Text> info;
    engine::Ref<engine::Text> itembuyText;
    engine::Ref<engine::Image> buttonimage;
    std::shared_ptr<engine::Sprite> havead;
    std::shared_ptr<engine::Sprite> noad;
    engine::Ref<engine::GameObject> messTarget;
    std::string buyFunction;
    std::string watchadFunction;

    /// The registered popup, or null.
    static WatchAdToUnlockItem* Sington() { return sington.Get(); }
    /// Shows the popup (finding and registering it the first time) with the texts and the replies.
    static void AddInfo(engine::GameObject* target, const std::string& infoText, const std::string& itemtext,
                        const std::string& buyFunction, const std::string& watchadFunction);
    /// Hides the registered popup.
    static void CloseInfo();
    void Close();
    /// Sends the buy reply, then closes.
    void OnBuy();
    /// Plays a video for the popup when one is available, else shows the no-video tip.
    void OnWatchAd();
    /// Sends the video reply, then closes.
    void OnRewardAdCompleted() override;

    void Update() override;

    static void Reflect(engine::TypeBuilder<WatchAdToUnlockItem>& t);

private:
    void Reply(const std::string& method);
    static inline engine::Ref<WatchAdToUnlockItem> sington;
};
