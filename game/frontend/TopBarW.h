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
    void OnDestroy() override;
    static void Reflect(engine::TypeBuilder<TopBarW>& t);

private:
    static engine::Ref<TopBarW> _instance;
};
