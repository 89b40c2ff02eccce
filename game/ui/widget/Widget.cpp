/*
 * Drives a widget's visibility through its root object, its own tween and a list of extra tweens.
 * Show activates the object before touching the tweens, while Hide deactivates it last, either at
 * once or from the own tween's end callback. Events and tweens can run code that destroys the
 * widget, so both methods hold a Ref to themselves and stop as soon as it is empty. The tween and
 * canvas group are looked up on demand and cached.
 */
#include "game/ui/widget/Widget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"

namespace Druvex::Widget {

void Widget::Reflect(engine::TypeBuilder<Widget>& t)
{
    t.Field("m_id", &Widget::m_id)
        .Field("m_isActive", &Widget::m_isActive)
        .Field("m_isPool", &Widget::m_isPool)
        .Field("m_isDialog", &Widget::m_isDialog)
        .Field("m_tween", &Widget::m_tween)
        .Field("uiTweenList", &Widget::uiTweenList)
        .Field("m_canvasGroup", &Widget::m_canvasGroup)
        .Field("OnShow", &Widget::OnShow)
        .Field("OnHide", &Widget::OnHide)
        .Method("Show", &Widget::Show)
        .Method("Hide", &Widget::Hide)
        .Method("SetShow", &Widget::SetShow)
        .Method("SetHide", &Widget::SetHide)
        .Method("Init", &Widget::Init)
        .Method("UpdateWidget", &Widget::UpdateWidget)
        .Method("DestroyWidget", &Widget::DestroyWidget);
}

void Widget::Awake()
{
    // A tween found on this object replaces one assigned in content; without one, the assigned
    // reference stays.
    if (auto* tween = GetComponent<UITween>()) m_tween = tween;
}

UITween* Widget::UITweens()
{
    if (!m_tween)
        if (auto* tween = GetComponent<UITween>()) m_tween = tween;
    return m_tween.Get();
}

engine::CanvasGroup* Widget::GetCanvasGroup()
{
    // A failed lookup is not remembered, so each call on an object without a canvas group searches
    // and logs again.
    if (!m_canvasGroup) {
        if (auto* group = GetComponent<engine::CanvasGroup>())
            m_canvasGroup = group;
        else
            engine::Log::Error("<color=red>Attach CanvasGroup with Widget GameObject:</color>", GetGameObject());
    }
    return m_canvasGroup.Get();
}

void Widget::Show(bool IsPlayTween)
{
    engine::Ref<Widget> self(this);
    // Listeners run while the root object may still be inactive and m_isActive still has its old
    // value.
    OnShow.Invoke();
    if (!self) return;
    GetGameObject()->SetActive(true);
    if (UITween* tween = UITweens()) {
        tween->ClearPendingHide();
        if (IsPlayTween)
            tween->Show();
        else
            tween->SetTarget();
    }
    if (!self) return;
    if (IsPlayTween)
        UITween::ShowTween(uiTweenList, true);
    else
        UITween::SetTweenTarget(uiTweenList);
    if (!self) return;
    m_isActive = true;
    if (auto* group = GetCanvasGroup()) group->SetInteractable(true);
}

void Widget::Hide(bool IsPlayTween)
{
    engine::Ref<Widget> self(this);
    OnHide.Invoke();
    if (!self) return;
    if (IsPlayTween) {
        if (UITween* tween = UITweens()) {
            engine::Ref<engine::GameObject> root(GetGameObject());
            // Set before Hide() so that the action is in place when the tween starts. It captures
            // the root object rather than the widget, and does nothing if that object is gone by
            // the time the tween ends.
            tween->OverCallBack = [root] {
                if (engine::GameObject* go = root.Get()) go->SetActive(false);
            };
            tween->Hide();
        }
        if (!self) return;
        UITween::HideTween(uiTweenList, true);
    } else {
        if (UITween* tween = UITweens()) tween->SetHide();
        if (!self) return;
        UITween::SetTweenHide(uiTweenList);
        if (!self) return;
        GetGameObject()->SetActive(false);
    }
    // Deactivating the object can run further code, hence one more check before writing a member.
    // After an animated hide m_isActive turns false here, while the object may still be visible
    // and animating.
    if (!self) return;
    m_isActive = false;
}

void Widget::DestroyWidget()
{
    engine::Destroy(GetGameObject());
}

}  // namespace Druvex::Widget
