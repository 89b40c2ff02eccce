/*
 * A click empties the widget stack into a cache, and a click while the cache has entries pushes
 * them back. Caching works from the top down and inserts each request at the front, so C over B
 * over A is stored as A, B, C, the order in which the pushes must run to rebuild it. The cache is
 * static, so the button that restores need not be the one that cached.
 */
#include "game/ui/widget/WidgetPopAndCacheButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/widget/Widget.h"
#include "game/ui/widget/WidgetManager.h"

using Druvex::Widget::Widget;
using Druvex::Widget::WidgetManager;
using Druvex::Widget::WidgetPushData;

void WidgetPopAndCacheButton::Reflect(engine::TypeBuilder<WidgetPopAndCacheButton>& t)
{
    t.Field("button", &WidgetPopAndCacheButton::button)
        .Method("OnButtonClick", &WidgetPopAndCacheButton::OnButtonClick);
}

void WidgetPopAndCacheButton::OnEnable()
{
    // Enabling can happen repeatedly. A second listener would make one click cache the stack and
    // at once restore it.
    if (bound_) return;
    bound_ = true;
    if (!button) button = GetComponent<engine::Button>();
    if (engine::Button* b = button.Get())
        listenerId_ = b->onClick.AddListener(this, &WidgetPopAndCacheButton::OnButtonClick);
}

void WidgetPopAndCacheButton::OnDestroy()
{
    if (engine::Button* b = button.Get()) b->onClick.RemoveListener(listenerId_);
}

void WidgetPopAndCacheButton::OnButtonClick()
{
    if (cacheWidgetCount() != 0)
        CheckPushCacheWidgets(true);
    else
        CacheWidgets();
}

void WidgetPopAndCacheButton::CacheWidgets()
{
    if (!cacheWidgets.empty())
        engine::Log::Error("Already Cache widgets before, Please push it before cache widgets again");
    WidgetManager* manager = WidgetManager::Instance();
    if (!manager) return;
    manager->ClearNullItems();
    while (manager->nowStackSize() > 0) {
        Widget* top = manager->GetTopWidget();
        Widget* below = manager->GetWidget(1);
        engine::CanvasGroup* belowGroup = below ? below->GetCanvasGroup() : nullptr;
        // Read before the pop, because Pop makes the widget below interactable and would overwrite
        // the state being saved.
        bool lastInteractive = belowGroup && belowGroup->IsInteractable();
        bool firstChild = top && top->GetTransform()->GetSiblingIndex() == 0;
        if (top)
            cacheWidgets.insert(cacheWidgets.begin(),
                                WidgetPushData(top->Id(), false, true, lastInteractive, firstChild, true));
        int before = manager->nowStackSize();
        manager->Pop(false);
        // Destroyed entries are dropped before the sizes are compared, so they do not count as
        // widgets still to pop.
        manager->ClearNullItems();
        if (manager->nowStackSize() >= before) break;  // a pop that could not shrink the stack would never end
    }
}

bool WidgetPopAndCacheButton::CheckPushCacheWidgets(bool pushCache)
{
    WidgetManager* manager = WidgetManager::Instance();
    // Worked out before the push, which empties the cache and fills the stack and so would change
    // the answer.
    bool waiting = manager && !cacheWidgets.empty() && manager->nowStackSize() == 0;
    if (pushCache) PushCacheWidgets();
    return waiting;
}

void WidgetPopAndCacheButton::PushCacheWidgets()
{
    WidgetManager* manager = WidgetManager::Instance();
    if (!manager) return;  // nothing to rebuild into: the cache waits for a scene with a stack
    // Taken out first, so that a push that caches again cannot be wiped by the emptying.
    std::vector<WidgetPushData> requests = std::move(cacheWidgets);
    cacheWidgets.clear();
    manager->PushWidgets(requests);
}
