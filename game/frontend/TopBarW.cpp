#include "game/frontend/TopBarW.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/NotificationCenter.h"
#include "game/frontend/DailyBonusControl.h"
#include "game/ui/UITween.h"
#include "game/ui/widget/WidgetManager.h"
#include "game/ui/widget/WidgetName.h"
#include "game/ui/widget/wSingleton.h"

engine::Ref<TopBarW> TopBarW::_instance;

namespace {
using Druvex::Widget::WidgetName;

Druvex::Widget::WidgetManager* Widgets()
{
    return wSingleton<Druvex::Widget::WidgetManager>::Instance();
}

bool Chosen(const engine::Ref<ThreeStateButton>& b)
{
    return b && b->choosed;
}

// The bar's daily-claim listener, a named type so the bar can find and remove its own entry.
struct RedPointListener {
    engine::Ref<TopBarW> bar;
    const TopBarW* owner;
    void operator()() const
    {
        if (TopBarW* live = bar.Get()) live->FreshRedPointSymbol();
    }
};
}  // namespace

TopBarW* TopBarW::instance()
{
    return _instance.Get();
}

void TopBarW::Awake()
{
    Widget::Awake();
    _instance = this;
    if (ThreeStateButton* b = dailyButton.Get())
        if (engine::Button* button = b->_button.Get())
            dailyListener_ = button->OnClick().AddListener(this, &TopBarW::OnDailyClick);
    if (ThreeStateButton* b = settingButton.Get())
        if (engine::Button* button = b->_button.Get())
            settingListener_ = button->OnClick().AddListener(this, &TopBarW::OnSettingClick);
    if (engine::Button* button = cashButton.Get())
        cashListener_ = button->OnClick().AddListener(this, &TopBarW::OnCashClick);
}

void TopBarW::Start()
{
    SetAllUnchoosed();
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) {
        center->AddObserver(this, "SetAllUnchoosed");
        center->AddObserver(this, "FreshRedPointSymbol");
    }
    DailyBonusControl::OnGetReward.push_back(RedPointListener{engine::Ref<TopBarW>(this), this});
    FreshRedPointSymbol();
}

void TopBarW::Update()
{
    Druvex::Widget::WidgetManager* widgets = Widgets();
    if (!widgets) return;
    if (Chosen(dailyButton) && !widgets->CheckTopWidget(WidgetName::DailyPanel)) dailyButton->SetChoosed(false);
    if (Chosen(settingButton) && !widgets->CheckTopWidget(WidgetName::SettingPanel)) settingButton->SetChoosed(false);
}

void TopBarW::OnDestroy()
{
    // Without this every visit of a lobby scene would leave one more dead listener behind.
    std::erase_if(DailyBonusControl::OnGetReward, [this](const DailyBonusControl::GetReward& listener) {
        const RedPointListener* mine = listener.target<RedPointListener>();
        return mine && mine->owner == this;
    });
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) {
        center->RemoveObserver(this, "SetAllUnchoosed");
        center->RemoveObserver(this, "FreshRedPointSymbol");
    }
    if (ThreeStateButton* b = dailyButton.Get())
        if (engine::Button* button = b->_button.Get()) button->OnClick().RemoveListener(dailyListener_);
    if (ThreeStateButton* b = settingButton.Get())
        if (engine::Button* button = b->_button.Get()) button->OnClick().RemoveListener(settingListener_);
    if (engine::Button* button = cashButton.Get()) button->OnClick().RemoveListener(cashListener_);
}

void TopBarW::SetAllUnchoosed()
{
    if (ThreeStateButton* b = dailyButton.Get()) b->SetChoosed(false);
    if (ThreeStateButton* b = settingButton.Get()) b->SetChoosed(false);
}

void TopBarW::OnBack()
{
    SetAllUnchoosed();
    Druvex::Widget::WidgetManager* widgets = Widgets();
    if (widgets && widgets->nowStackSize() > 0) widgets->Pop(true);
}

void TopBarW::OnDailyClick()
{
    if (Chosen(dailyButton)) {
        OnBack();
    } else {
        if (Druvex::Widget::WidgetManager* widgets = Widgets())
            widgets->Push(WidgetName::DailyPanel, true, true, false, false, true);
        SetAllUnchoosed();
        if (ThreeStateButton* b = dailyButton.Get()) b->SetChoosed(true);
    }
    Invoke("ChechTweenOverButtonState", 0.6f);
}

void TopBarW::OnSettingClick()
{
    if (Chosen(settingButton)) {
        OnBack();
        UITween::HideTween("SettingButton");
    } else {
        if (Druvex::Widget::WidgetManager* widgets = Widgets())
            widgets->Push(WidgetName::SettingPanel, true, false, false, false, true);
        SetAllUnchoosed();
        if (ThreeStateButton* b = settingButton.Get()) b->SetChoosed(true);
        UITween::ShowTween("SettingButton");
    }
    Invoke("ChechTweenOverButtonState", 0.6f);
}

void TopBarW::OnShopClick()
{
    SetAllUnchoosed();
    if (Druvex::Widget::WidgetManager* widgets = Widgets())
        widgets->Push(WidgetName::ShopPanle, true, false, false, false, true);
}

void TopBarW::OnCashClick()
{
    OnShopClick();
}

void TopBarW::ChechTweenOverButtonState()
{
    Druvex::Widget::WidgetManager* widgets = Widgets();
    if (!widgets || widgets->nowStackSize() == 0) return;
    Druvex::Widget::Widget* top = widgets->GetTopWidget();
    if (top && !top->GetGameObject()->ActiveSelf()) {
        widgets->SetPopOver(top->Id());
        SetAllUnchoosed();
    }
}

void TopBarW::FreshRedPointSymbol()
{
    engine::Ref<TopBarW> self(this);
    engine::Tweens::DelayedCall(
        3.0f,
        [self] {
            if (TopBarW* live = self.Get())
                if (ThreeStateButton* b = live->dailyButton.Get()) b->SetLight(!DailyBonusControl::HasGotAdsReward());
        },
        true)
        .SetTarget(this);
}

void TopBarW::Reflect(engine::TypeBuilder<TopBarW>& t)
{
    t.Field("dailyButton", &TopBarW::dailyButton)
        .Field("settingButton", &TopBarW::settingButton)
        .Field("cashButton", &TopBarW::cashButton)
        .Method("OnDailyClick", &TopBarW::OnDailyClick)
        .Method("OnSettingClick", &TopBarW::OnSettingClick)
        .Method("OnShopClick", &TopBarW::OnShopClick)
        .Method("OnCashClick", &TopBarW::OnCashClick)
        .Method("OnBack", &TopBarW::OnBack)
        .Method("SetAllUnchoosed", &TopBarW::SetAllUnchoosed)
        .Method("FreshRedPointSymbol", &TopBarW::FreshRedPointSymbol)
        .Method("ChechTweenOverButtonState", &TopBarW::ChechTweenOverButtonState);
}
