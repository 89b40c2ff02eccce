#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/services/analytics/AnalyticsEvent.h"

/// The full-screen new-games panel: advertises one game with a picture and a store link when the
/// facade has them; without them it hands over to the more-games offer or shows its no-ready content.
class InterstitalHouseAdPanel : public AnalyticsEvent {
public:
    using Callback = std::function<void()>;

    engine::Ref<engine::GameObject> itemRoot;
    engine::Ref<engine::Image> newGamePanelImage;
    bool setNativeSize = true;
    std::shared_ptr<engine::Sprite> newGamePanelImageSprite;
    std::string newGamePanelGameLink;
    std::vector<engine::Ref<engine::GameObject>> newGameReadyItems;
    std::vector<engine::Ref<engine::GameObject>> newGameNoReadyItems;
    Callback onCloseCallback;
    bool initHide = true;

    /// Opens the registered panel; a non-empty `analyticsKeyWord` replaces the panel's own.
    static void Show(const std::string& analyticsKeyWord, Callback actionAfterClose, bool showMoreGamesWhileNoReady,
                     bool showPublisherPage);
    /// The panel created last, or null.
    static InterstitalHouseAdPanel* Instance() { return instance.Get(); }

    void ShowNewGamesPanel(Callback actionAfterClose, bool showMoreGamesWhileNoReady, bool showPublisherPage);
    void TogglePanel(bool flag);
    void OnClickNewGame();
    void CloseNewGamesPanel();
    static void ToggleOjectActive(engine::GameObject* target, bool flag);
    static void ToggleOjectActive(const std::vector<engine::Ref<engine::GameObject>>& targets, bool flag);

    void Awake() override;
    void Start() override;

    static void Reflect(engine::TypeBuilder<InterstitalHouseAdPanel>& t);

private:
    static inline engine::Ref<InterstitalHouseAdPanel> instance;
};
