#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/ui/widget/UITween.h"

/// The level map's panel switch: the garage shows it, the back button hides it before leaving.
class LevelAndScenePanelControl : public engine::Behaviour {
public:
    bool isShow = false;
    std::vector<engine::Ref<Druvex::Widget::UITween>> uitween;

    /// The panel that registered last; none when it is gone.
    static LevelAndScenePanelControl* instance();
    /// Shown by its tweens, or by scale 1 without any.
    void Show();
    /// Hidden by its tweens, or by scale 0 without any.
    void Hide();

    void Start() override;
    static void Reflect(engine::TypeBuilder<LevelAndScenePanelControl>& t);

private:
    static engine::Ref<LevelAndScenePanelControl> _instance;
};
