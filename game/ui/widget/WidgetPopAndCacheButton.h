#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/ui/widget/WidgetPushData.h"

namespace engine {
class Button;
template <class T>
class TypeBuilder;
}  // namespace engine

/// Takes the whole widget stack away into a cache of push requests and brings it back. The cache is
/// shared by every such button and lives as long as the application, across scene changes.
class WidgetPopAndCacheButton : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<WidgetPopAndCacheButton>& t);

    /// CheckPushCacheWidgets(true) while the cache has entries; otherwise CacheWidgets().
    void OnButtonClick();

    /// Number of cached requests.
    static int cacheWidgetCount() { return static_cast<int>(cacheWidgets.size()); }
    /// Pops the whole stack (without tweens), recording each top in front of the cache as a request
    /// that restores it: no hide tween, the one below kept shown and as interactable as it is now,
    /// first child when it is one, show tween. An error log when the cache already has entries.
    static void CacheWidgets();
    /// True when the cache has entries and the stack is empty; with `pushCache`, PushCacheWidgets()
    /// runs whatever the result.
    static bool CheckPushCacheWidgets(bool pushCache);
    /// Pushes every cached request in order (rebuilding the stack bottom to top) and empties the cache.
    static void PushCacheWidgets();

    /// Binds the button's click once (the button on this object when unset).
    void OnEnable() override;
    void OnDestroy() override;

    engine::Ref<engine::Button> button;

    /// The cached requests, bottom of the stack first.
    static inline std::vector<Druvex::Widget::WidgetPushData> cacheWidgets;

private:
    bool bound_ = false;
    int listenerId_ = 0;
};
