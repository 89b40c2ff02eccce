#pragma once
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "game/ui/ThreeStateButton.h"
#include "game/ui/widget/Widget.h"

/// The lobby's top bar: daily bonus, settings and coin buttons opening their panels on the widget stack.
class TopBarW : public Druvex::Widget::Widget {
public:
    engine::Ref<ThreeStateButton> dailyButton;
    engine::Ref<ThreeStateButton> settingButton;
    engine::Ref<engine::Button> cashButton;

    static TopBarW* instance();

    void OnDailyClick();
    void OnSettingClick();
    void OnShopClick();
    void OnCashClick();
    void OnBack();
    void SetAllUnchoosed();
    /// Lights the daily red point 3 s later while today's video reward is still open.
    void FreshRedPointSymbol();
    void ChechTweenOverButtonState();

    void Awake() override;
    void Start() override;
    /// A chosen button whose panel has left the top of the stack (closed by its own close button)
    /// is cleared, so the next click opens the panel again.
    void Update() override;
    void OnDestroy() override;
    static void Reflect(engine::TypeBuilder<TopBarW>& t);

private:
    static engine::Ref<TopBarW> _instance;
    int dailyListener_ = -1, settingListener_ = -1, cashListener_ = -1;
};
