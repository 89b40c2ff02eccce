/*
 * Holds the scene links of a small capture panel, whose methods pass them to the screenshot
 * manager while Update refreshes the clock label.
 */
#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace MobileScreenshot {

/// The demo scene's buttons: screen and camera captures, and clearing.
class MobileScreenshotDemo : public engine::Behaviour {
public:
    // A capture disables the button handed over with it until the capture process is unlocked; an
    // unset one is skipped.
    engine::Ref<engine::Button> screenshotSingleCameraButton;
    engine::Ref<engine::Button> screenshotCameraListButton;
    engine::Ref<engine::Button> screenshotUIButton;
    std::vector<engine::Ref<engine::Camera>> cameraList;
    // Optional: without it Update skips the clock.
    engine::Ref<engine::Text> timeText;

    void GetScreenshot();
    // `index` counts into `cameraList`; out of range it is ignored.
    void GetScreenshotWithSingleCamera(int index);
    void GetScreenshotWithCameraList();
    void ClearAllScreenshots();

    void Update() override;
    static void Reflect(engine::TypeBuilder<MobileScreenshotDemo>& t);
};

}  // namespace MobileScreenshot
