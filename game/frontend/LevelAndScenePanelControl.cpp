/*
 * Shows and hides a panel through a list of tweens or, when the list is empty, through the scale
 * of its own object, which stays active throughout. Start stores the panel in a static reference,
 * so instance() gives the latest one to start, and null before that.
 */
#include "game/frontend/LevelAndScenePanelControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

engine::Ref<LevelAndScenePanelControl> LevelAndScenePanelControl::_instance;

LevelAndScenePanelControl* LevelAndScenePanelControl::instance()
{
    return _instance.Get();
}

void LevelAndScenePanelControl::Start()
{
    _instance = this;
    // Resets only the flag; the panel's look is not touched here.
    isShow = false;
}

void LevelAndScenePanelControl::Show()
{
    isShow = true;
    // With entries in the list the scale is left alone and the tweens do the work.
    if (uitween.empty()) {
        GetGameObject()->GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        return;
    }
    for (const engine::Ref<Druvex::Widget::UITween>& tween : uitween)
        if (Druvex::Widget::UITween* live = tween.Get()) live->Show();
}

void LevelAndScenePanelControl::Hide()
{
    isShow = false;
    if (uitween.empty()) {
        GetGameObject()->GetTransform()->SetLocalScale({0.0f, 0.0f, 0.0f});
        return;
    }
    for (const engine::Ref<Druvex::Widget::UITween>& tween : uitween)
        if (Druvex::Widget::UITween* live = tween.Get()) live->Hide();
}

void LevelAndScenePanelControl::Reflect(engine::TypeBuilder<LevelAndScenePanelControl>& t)
{
    t.Field("isShow", &LevelAndScenePanelControl::isShow)
        .Field("uitween", &LevelAndScenePanelControl::uitween)
        .Method("Show", &LevelAndScenePanelControl::Show)
        .Method("Hide", &LevelAndScenePanelControl::Hide);
}
