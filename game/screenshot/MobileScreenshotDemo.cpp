/*
 * Serves as the set of handlers that start captures and clear pictures, and keeps a clock label
 * current. Each handler looks the manager up at the moment it is called and does nothing without
 * one. The capture handlers pass on the button to disable while the capture runs and ignore any
 * record returned. Update needs no manager.
 */
#include "game/screenshot/MobileScreenshotDemo.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "game/screenshot/MobileScreenshotManager.h"

namespace MobileScreenshot {

void MobileScreenshotDemo::GetScreenshot()
{
    // The screen is read at the end of the frame, so no record exists yet when this returns; with
    // a null callback the result goes to the preview alone.
    if (auto* m = MobileScreenshotManager::Instance()) m->GetScreenshot(screenshotUIButton.Get(), nullptr);
}

void MobileScreenshotDemo::GetScreenshotWithSingleCamera(int index)
{
    auto* m = MobileScreenshotManager::Instance();
    // With three cameras, 0 to 2 pass, while -1 and 3 return before the list is touched.
    if (!m || index < 0 || size_t(index) >= cameraList.size()) return;
    m->GetScreenshot(cameraList[size_t(index)].Get(), screenshotSingleCameraButton.Get());
}

void MobileScreenshotDemo::GetScreenshotWithCameraList()
{
    auto* m = MobileScreenshotManager::Instance();
    if (!m) return;
    // Plain pointers suffice because the manager renders the cameras before it returns and keeps
    // none of them.
    std::vector<engine::Camera*> cams;
    for (auto& c : cameraList)
        if (auto* cam = c.Get()) cams.push_back(cam);
    m->GetScreenshot(cams, screenshotCameraListButton.Get());
}

void MobileScreenshotDemo::ClearAllScreenshots()
{
    if (auto* m = MobileScreenshotManager::Instance()) m->ClearAllScreenshots();
}

void MobileScreenshotDemo::Update()
{
    if (auto* text = timeText.Get()) {
        auto now = std::chrono::system_clock::now();
        std::time_t t = std::chrono::system_clock::to_time_t(now);
        std::tm tm{};
        localtime_r(&t, &tm);
        // Taken from the same `now` as the calendar fields, so both parts of the label describe
        // one instant: 1700000000123 ms leaves 123.
        int ms = int(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
        char buf[64];
        // Zero padding keeps the label the same length: 9:05:07 and 42 ms becomes "09:05:07  042".
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d  %03d", tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
        text->SetText(buf);
    }
    if (engine::Input::GetKeyUp(engine::KeyCode::Escape)) engine::Application::Quit();
}

void MobileScreenshotDemo::Reflect(engine::TypeBuilder<MobileScreenshotDemo>& t)
{
    t.Field("screenshotSingleCameraButton", &MobileScreenshotDemo::screenshotSingleCameraButton)
        .Field("screenshotCameraListButton", &MobileScreenshotDemo::screenshotCameraListButton)
        .Field("screenshotUIButton", &MobileScreenshotDemo::screenshotUIButton)
        .Field("cameraList", &MobileScreenshotDemo::cameraList)
        .Field("timeText", &MobileScreenshotDemo::timeText)
        .Method("GetScreenshot", &MobileScreenshotDemo::GetScreenshot)
        .Method("GetScreenshotWithSingleCamera", &MobileScreenshotDemo::GetScreenshotWithSingleCamera)
        .Method("GetScreenshotWithCameraList", &MobileScreenshotDemo::GetScreenshotWithCameraList)
        .Method("ClearAllScreenshots", &MobileScreenshotDemo::ClearAllScreenshots);
}

}  // namespace MobileScreenshot
