/*
 * Builds the level map from the "LevelData" record keys and keeps its texts up to date. Start asks
 * the maker for one icon per key, fills each icon from its record, then writes the star and task
 * texts. Scrolling is a separate path: FreshMapPosition tweens the panel towards the current
 * level's icon, and FreshMapPositionOver then marks that icon and posts "FreshTaskText", the
 * notification this object observes between Start and OnDestroy. The current level is read from
 * the user record on each use, so no copy of it is held here.
 */
#include "game/frontend/LevelSelect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "game/core/GDEDataExtensions.h"
#include "game/core/GDELevelDataData.h"
#include "game/core/GDEUserDataData.h"
#include "game/core/Main.h"
#include "game/core/NotificationCenter.h"
#include "game/frontend/GameConfiguration.h"
#include "game/frontend/LevelIcon.h"
#include "game/frontend/ModeInfo.h"
#include "game/frontend/RewardResponses.h"
#include "game/frontend/SceneSwitch.h"
#include "game/ui/UITween.h"

// Set in Awake, so the map that woke last is the one instance() returns.
engine::Ref<LevelSelect> LevelSelect::_instance;

namespace {
// Null while there is no Main, so callers test the result and fall back to level 0 or an empty
// text.
std::shared_ptr<GDEUserDataData> User()
{
    Main* main = Main::Sington();
    return main ? main->GetUserData() : nullptr;
}
}  // namespace

LevelSelect* LevelSelect::instance()
{
    return _instance.Get();
}

void LevelSelect::Awake()
{
    _instance = this;
}

void LevelSelect::Start()
{
    // More than a repaint: it asks ModeInfo::UnlockFreeMode, which stores the free-ride flag as
    // open when the user record asks for no stars.
    RreshModeState();
    Main* main = Main::Sington();
    std::vector<std::string> keys;
    if (main) keys = main->GetKeysBySchema("LevelData").value_or(std::vector<std::string>{});
    LevelListMaker* layout = maker.Get();
    std::vector<engine::Ref<engine::GameObject>> icons;
    if (layout) icons = layout->MakeList(static_cast<int>(keys.size()));
    // Bounded by both lists, so a shorter icon list or a missing maker leaves the remaining keys
    // without icons instead of reading past the end.
    for (size_t i = 0; i < icons.size() && i < keys.size(); ++i) {
        engine::GameObject* go = icons[i].Get();
        LevelIcon* icon = go ? go->GetComponent<LevelIcon>() : nullptr;
        if (!icon) continue;
        int number = 0;
        // The number starts after five characters: "Level12" gives "12" and so 12. The length test
        // has to come first, because substr(5) throws on a key shorter than five. A key that fails
        // is only logged; its icon still gets stars and a lock state.
        if (keys[i].size() <= 5 || !RewardResponses::TryParseInt(keys[i].substr(5), number))
            engine::Log::Warning("LevelSelect: level key \"" + keys[i] + "\" carries no number", this);
        icon->level = number;
        // Two fields of the record, read alone (a missing record logs as a lookup does and reads
        // the stored values only, as its blank record would).
        GDEDataExtensions::HasRecord<GDELevelDataData>(keys[i]);
        icon->starCount = GDELevelDataData::Read_nowStars(keys[i]);
        if (GDELevelDataData::Read_isunlcok(keys[i]))
            icon->SetUnLock();
        else
            icon->SetLock();
    }
    // The observer is registered by name alone, and Reflect lists a method under the same name.
    // Keep the two strings and the removal in OnDestroy in step.
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->AddObserver(this, "FreshTaskText");
    FreshStarNumber();
    FreshTaskText();
}

void LevelSelect::OnDestroy()
{
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->RemoveObserver(this, "FreshTaskText");
}

// Levels count from 1 and the list from 0, so level 3 is list[2]. Level 0, which callers pass when
// there is no user record, is rejected here and gives null.
LevelIcon* LevelSelect::IconOf(int level) const
{
    LevelListMaker* layout = maker.Get();
    if (!layout || level < 1 || level > static_cast<int>(layout->list.size())) return nullptr;
    engine::GameObject* go = layout->list[static_cast<size_t>(level - 1)].Get();
    return go ? go->GetComponent<LevelIcon>() : nullptr;
}

void LevelSelect::FreshMapPosition()
{
    std::shared_ptr<GDEUserDataData> user = User();
    const int level = user ? user->nowlevel() : 0;
    LevelIcon* icon = IconOf(level);
    engine::RectTransform* panel = mapPanel.Get();
    // Leaves before FreshMapPositionOver, so in this case no icon is marked and no notification is
    // posted.
    if (!icon) {
        engine::Log::Warning("LevelSelect: level " + std::to_string(level) + " has no icon on the map", this);
        return;
    }
    auto* iconRect = dynamic_cast<engine::RectTransform*>(icon->GetGameObject()->GetTransform());
    // With nothing to scroll, the closing step runs at once, so the icon is still marked and the
    // task text still follows.
    if (!panel || !iconRect) {
        FreshMapPositionOver();
        return;
    }
    const engine::Vector2 at = iconRect->GetAnchoredPosition();
    // The tween's callbacks run later, when the panel or this map may be gone. They hold Refs and
    // test them on each call instead of keeping raw pointers.
    engine::Ref<engine::RectTransform> panelRef(panel);
    engine::Ref<LevelSelect> self(this);
    // The target is the icon's position negated, moving the panel against the icon's offset: an
    // icon at (300, -120) sends the panel to (-300, 120).
    engine::Tween::To(
        panel, [panelRef] { return panelRef ? panelRef->GetAnchoredPosition() : engine::Vector2{}; },
        [panelRef](engine::Vector2 v) {
            if (engine::RectTransform* p = panelRef.Get()) p->SetAnchoredPosition(v);
        },
        engine::Vector2{-at.x, -at.y}, 1.5f)
        .OnComplete([self] {
            if (LevelSelect* live = self.Get()) live->FreshMapPositionOver();
        });
}

void LevelSelect::FreshMapPositionOver()
{
    std::shared_ptr<GDEUserDataData> user = User();
    // Looked up again instead of being passed along, so the icon marked is the one for the level
    // current when the scroll ends.
    if (LevelIcon* icon = IconOf(user ? user->nowlevel() : 0)) icon->SetChoosed();
    // The map has settled on the current level: its task text follows.
    if (NotificationCenter* center = NotificationCenter::DefaultCenter())
        center->PostNotification(this, "FreshTaskText");
}

void LevelSelect::RreshModeState()
{
    ModeInfo* mode = ModeInfo::GetSington();
    const bool unlocked = mode && mode->UnlockFreeMode();
    if (unlocked) engine::Log::Info("unlocked");
    // tipTexts[0] is the text for open free ride and tipTexts[1] for locked. With a shorter list
    // the text stays as it is.
    const size_t index = unlocked ? 0 : 1;
    if (engine::Text* text = tipText.Get(); text && index < tipTexts.size()) text->SetText(tipTexts[index]);
}

// The two texts together read as a fraction: 12 stars won of 30 needed gives "12" and "/30".
// Without a mode state the count shows 0.
void LevelSelect::FreshStarNumber()
{
    if (engine::Text* text = destStar.Get()) text->SetText("/" + std::to_string(GameConfiguration::NeedUnlockStar()));
    ModeInfo* mode = ModeInfo::GetSington();
    if (engine::Text* text = nowStar.Get()) text->SetText(std::to_string(mode ? mode->NowStarNumber() : 0));
}

void LevelSelect::FreshTaskText()
{
    Main* main = Main::Sington();
    std::shared_ptr<GDEUserDataData> user = User();
    // Needs both Main and the user record. When either is absent, or the level has no record, the
    // text is cleared so that no earlier task stays on show.
    std::shared_ptr<GDELevelDataData> record = main && user ? main->GetNowLevelData(user->nowlevel()) : nullptr;
    if (engine::Text* text = Task1Text.Get()) text->SetText(record ? record->mission1() : std::string());
}

void LevelSelect::Back()
{
    SceneSwitch::StartChange("Cover", 2.0f);
}

void LevelSelect::OnPlay()
{
    SceneSwitch::StartChange("Garage", 2.0f);
}

void LevelSelect::OnCloseTaskPanel()
{
    UITween::HideTween("TaskPanel");
}

void LevelSelect::OnShowTipIconClick()
{
    UITween::ShowTween("LevelSceneFreeModeTip");
}

void LevelSelect::OnHideTipIconClick()
{
    UITween::HideTween("LevelSceneFreeModeTip");
}

void LevelSelect::StarClicked()
{
    // Logged before the flip, so the first click on a closed tip logs "false" and then opens it.
    engine::Log::Info(tipIsOpen ? "true" : "false");
    tipIsOpen = !tipIsOpen;
    if (tipIsOpen)
        UITween::ShowTween("LevelSceneFreeModeTip");
    else
        UITween::HideTween("LevelSceneFreeModeTip");
}

void LevelSelect::Reflect(engine::TypeBuilder<LevelSelect>& t)
{
    t.Field("maker", &LevelSelect::maker)
        .Field("Task1Text", &LevelSelect::Task1Text)
        .Field("mapPanel", &LevelSelect::mapPanel)
        .Field("destStar", &LevelSelect::destStar)
        .Field("nowStar", &LevelSelect::nowStar)
        .Field("tipText", &LevelSelect::tipText)
        .Field("tipTexts", &LevelSelect::tipTexts)
        .Method("FreshMapPosition", &LevelSelect::FreshMapPosition)
        .Method("FreshTaskText", &LevelSelect::FreshTaskText)
        .Method("Back", &LevelSelect::Back)
        .Method("OnPlay", &LevelSelect::OnPlay)
        .Method("OnCloseTaskPanel", &LevelSelect::OnCloseTaskPanel)
        .Method("OnShowTipIconClick", &LevelSelect::OnShowTipIconClick)
        .Method("OnHideTipIconClick", &LevelSelect::OnHideTipIconClick)
        .Method("StarClicked", &LevelSelect::StarClicked);
}
