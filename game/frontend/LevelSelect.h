#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frontend/LevelListMaker.h"

/// The career level map: one icon per level record, with locks and stars, scrolled to the current level.
class LevelSelect : public engine::Behaviour {
public:
    engine::Ref<LevelListMaker> maker;
    engine::Ref<engine::Text> Task1Text;
    engine::Ref<engine::RectTransform> mapPanel;
    engine::Ref<engine::Text> destStar;
    engine::Ref<engine::Text> nowStar;
    engine::Ref<engine::Text> tipText;
    std::vector<std::string> tipTexts;
    bool tipIsOpen = false;

    /// The live map; none when it is gone.
    static LevelSelect* instance();

    /// Scrolls to the current level and marks it chosen; logs and does nothing for a level outside the icons.
    void FreshMapPosition();
    void FreshMapPositionOver();
    void RreshModeState();
    void FreshStarNumber();
    void FreshTaskText();
    void Back();
    void OnPlay();
    void OnCloseTaskPanel();
    void OnShowTipIconClick();
    void OnHideTipIconClick();
    void StarClicked();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static void Reflect(engine::TypeBuilder<LevelSelect>& t);

private:
    class LevelIcon* IconOf(int level) const;
    static engine::Ref<LevelSelect> _instance;
};
