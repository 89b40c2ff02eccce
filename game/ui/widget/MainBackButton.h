#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Component;
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

/// The lobby's back button: it undoes the latest step (restore the cached stack, pop a widget,
/// close the level map) and otherwise leaves for another scene. Clicks closer together than
/// clickMinInterval seconds of real time are dropped.
class MainBackButton : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<MainBackButton>& t);

    /// Drops a click within clickMinInterval of the last accepted one ("Ignore Double Click");
    /// otherwise records the real time and runs OnBackAction(this, backSceneName).
    void OnBackClick();
    /// Takes the first step that applies: restore a waiting cache; pop the top; hide the shown level
    /// map; change to `backSceneName` (fade-over, 2 per second). Then posts "SetAllUnchoosed" from
    /// `sender`. False only when no step applied.
    static bool OnBackAction(engine::Component* sender, const std::string& backSceneName);
    /// True when a back step would do something other than nothing: a waiting cache, a non-empty
    /// stack, a shown level map or a scene to go back to.
    static bool NeedBackButton(const std::string& backSceneName);

    /// Binds the button's click once (the button on this object when unset); lastClickTime = -1.
    void OnEnable() override;
    /// With checkifNeedItem: shows the button (scale 1 or 0) and conflitItems (active exactly while
    /// the button is hidden) by NeedBackButton.
    void Update() override;
    /// Removes the click binding.
    void OnDestroy() override;

    engine::Ref<engine::Button> backButton;
    std::string backSceneName = "Cover";
    float clickMinInterval = 1.0f;
    float lastClickTime = -1.0f;
    bool checkifNeedItem = false;
    std::vector<engine::Ref<engine::GameObject>> conflitItems;

private:
    bool bound_ = false;
    int listenerId_ = 0;
};
