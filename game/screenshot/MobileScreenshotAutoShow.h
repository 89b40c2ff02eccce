#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/screenshot/ScreenshotData.h"

namespace MobileScreenshot {

class MobileScreenshotBrowerButton;
class MobileScreenshotElement;

/// The preview shown after a capture: keep (the picture flies into the gallery button) or discard
/// (the file is deleted and the picture slides away); in automatic mode it keeps by itself. While
/// shown it holds a freeze lock of the time manager, released whenever it closes or goes away.
class MobileScreenshotAutoShow : public engine::Behaviour {
public:
    bool enableAutoShow = true;
    float autoHideShowDuration = 2;
    float intervalLeft = 0;
    engine::Ref<MobileScreenshotElement> showElement;
    float hideTweenDuration = 0.5f;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    float delayShow = -1;
    bool autoHide = false;
    bool setTimeScale = true;
    engine::Ref<MobileScreenshotBrowerButton> browerButton;
    float maxAnimationLocalScale = 0.25f;
    engine::Ref<engine::RectTransform> animationRoot;
    engine::Ref<engine::RectTransform> animationHidePosition;
    engine::Ref<engine::RectTransform> animationSavePosition;
    engine::Ref<engine::RectTransform> animationSaveInitPosition;
    engine::Vector3 initLocalPosition;
    std::vector<engine::Ref<engine::GameObject>> buttons;
    engine::Ref<engine::Image> bgMask;
    engine::Color initBgMaskColor{0, 0, 0, 0};
    engine::Vector3 saveAnimationDurationVector{0.4f, 0.25f, 0.75f};
    engine::Vector3 saveAnimationRotationValueVector{20, -45, -405};
    engine::Ease saveMoveTweenType = engine::Ease::Linear;

    /// Shows `data` and returns true, or declines (auto-show off, no path) with false.
    bool ShowWithCheck(const ScreenshotDataPtr& data);
    void SaveCurrentScreenshot();
    /// Deletes the shown file, then slides the picture away; a failed delete keeps the panel open.
    void DiscardCurrentScreenshot();
    void Hide(bool withoutTween);
    void BeginSaveAnimation();
    void BeginHideAnimation(bool saveFlag);
    void HideBgAndButtons();
    void EndAnimation(bool addElementFlag);
    /// The identifier of this panel's flight tweens.
    std::string FlightId() const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void Reset();
    static void Reflect(engine::TypeBuilder<MobileScreenshotAutoShow>& t);

private:
    void TakeInitialState();
    void RestoreFrame();
    engine::Vector3 initLocalScale;
    bool started = false;
    bool shown = false;
};

}  // namespace MobileScreenshot
