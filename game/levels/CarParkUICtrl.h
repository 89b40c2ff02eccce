#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace engine {
class Image;
class Text;
}  // namespace engine

class CarParkGameRule;

/// The level's head-up display: countdown, info line, and the pause, win and fail panels.
class CarParkUICtrl : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<CarParkUICtrl>& t);

    void Start() override;
    void Update() override;

    void FreashCtrl();
    void FreashTime();
    void ShowInfo(std::string text);
    /// Opens the fail panel once per level.
    void OpenFail(std::string failclass);
    void OpenWin();
    void SetWinInfo(int starB, int timeB, const std::string& starsinfoB, const std::string& timeinfoB);
    void OpenPause();
    void ClosePause();
    void SetWaterBar(float value);
    void SetMode(bool freeModeFlag);
    static void ToggleItems(bool flag, const std::vector<engine::Ref<engine::GameObject>>& list);
    /// "m:s" with each number at least two digits; negative times read 0.
    static std::string MinutesSeconds(float t);

    engine::Ref<CarParkGameRule> gameRule;
    engine::Ref<engine::Text> gameTimeText, gameTimeText2, infoText;
    engine::Ref<engine::Image> waterBar;
    engine::Ref<engine::GameObject> pause, win, fail;
    engine::Ref<engine::Text> starBonue, timeBonus, totalBonus, starInfo, timeInfo, speedText, heightText, failClass;
    engine::Ref<engine::GameObject> blackmask;
    engine::Ref<engine::Image> heightImage, speedImage;
    std::vector<engine::Ref<engine::GameObject>> ObjectInPromode, ObjectInFreeMode;
    bool isShowFail = false;
    int nowGameGetMoney = 0;

private:
    /// Counts pause openings, so a close's late switch-off never hides a pause panel opened again.
    int pauseOpenings_ = 0;
    // The minutes and seconds the time texts last showed (-1: none yet), and what they were set to.
    int shownMinutes_ = -1, shownSeconds_ = -1;
    std::string shownTime_, shownTime2_;
};
