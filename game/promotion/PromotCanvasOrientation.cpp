/*
 * Compares the shape of the screen with that of the root canvas and, when they differ, runs a
 * coroutine that turns the reference resolution, switches the state items and tells the listeners.
 * OnEnable makes a first check and restarts the delay; Update checks again once the delay has run
 * out, as long as no change is marked as running. The flag inChangeCanvasOrientation is what keeps
 * Update off a canvas in mid-change. Apply is a separate path that pushes a configuration to the
 * device, the target one on enable and the old one on disable.
 */
#include "game/promotion/PromotCanvasOrientation.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/platform/PlatformServices.h"
#include "game/promotion/PromotDebug.h"
#include "game/promotion/PromotDetailFillItem.h"

namespace PromotSystem {

namespace {

// Null while there are no platform services, so callers must test the result before use.
engine::Device* TheDevice()
{
    engine::PlatformServices* services = engine::PlatformServices::Current();
    return services ? &services->GetDevice() : nullptr;
}

}  // namespace

engine::ScreenOrientation PromotCanvasOrientation::screenOrientation()
{
    engine::Device* device = TheDevice();
    // In the editor, or without a device, the window's size decides; a square window such as
    // 1080x1080 counts as portrait.
    if (engine::Application::IsEditor() || !device)
        return engine::Screen::Height() >= engine::Screen::Width() ? engine::ScreenOrientation::Portrait
                                                                   : engine::ScreenOrientation::LandscapeLeft;
    const engine::ScreenOrientation o = device->GetScreenOrientation();
    return o == engine::ScreenOrientation::LandscapeLeft || o == engine::ScreenOrientation::LandscapeRight
               ? engine::ScreenOrientation::LandscapeLeft
               : engine::ScreenOrientation::Portrait;
}

engine::ScreenOrientation PromotCanvasOrientation::deviceOrientation()
{
    engine::Device* device = TheDevice();
    if (engine::Application::IsEditor() || !device) return screenOrientation();
    // Only these two held poses override the screen's own orientation. On a device the result can
    // therefore be a value that screenOrientation() folds away, such as LandscapeRight.
    switch (device->GetDeviceOrientation()) {
        case engine::DeviceOrientation::LandscapeRight:
            return engine::ScreenOrientation::LandscapeRight;
        case engine::DeviceOrientation::PortraitUpsideDown:
            return engine::ScreenOrientation::PortraitUpsideDown;
        default:
            return device->GetScreenOrientation();
    }
}

engine::CanvasScaler* PromotCanvasOrientation::rootCanvasScaler()
{
    // The search runs once, and a miss is remembered too: a scaler added above this object later,
    // or a move to another parent, is not noticed.
    if (!lookedUp_) {
        lookedUp_ = true;
        _rootCanvasScaler = GetGameObject()->GetComponentInParent<engine::CanvasScaler>(true);
        engine::Transform* top = GetTransform();
        while (top->GetParent()) top = top->GetParent();
        _rootParentItem = top;
    }
    return _rootCanvasScaler.Get();
}

engine::ScreenOrientation PromotCanvasOrientation::canvasOrientation()
{
    engine::CanvasScaler* scaler = rootCanvasScaler();
    // The comparison is strict, so a square reference resolution reads as landscape, and so does a
    // missing scaler. Callers that must tell "no canvas" from "landscape" test rootCanvasScaler()
    // first.
    if (scaler && scaler->referenceResolution.x < scaler->referenceResolution.y)
        return engine::ScreenOrientation::Portrait;
    return engine::ScreenOrientation::LandscapeLeft;
}

void PromotCanvasOrientation::CheckCanvasOrientation()
{
    // Without a scaler canvasOrientation() would answer landscape, and a portrait screen would
    // start a change with no canvas to turn.
    if (!rootCanvasScaler()) return;
    const engine::ScreenOrientation screen = screenOrientation();
    if (screen != canvasOrientation()) SetCanvasToOrientation(screen);
}

void PromotCanvasOrientation::SetCanvasToOrientation(engine::ScreenOrientation target)
{
    if (showDebugLog)
        PromotDebug::Log(std::string(" target : ") + engine::ScreenOrientationName(target) +
                         ", Canvas : " + engine::ScreenOrientationName(canvasOrientation()) +
                         ", Device : " + engine::ScreenOrientationName(deviceOrientation()));
    StartCoroutine(ChangeCanvas(target));
}

engine::Routine PromotCanvasOrientation::ChangeCanvas(engine::ScreenOrientation target)
{
    // Neither value names a canvas shape, so the canvas, the state items and the change flag stay
    // untouched. The event still fires, so a listener waiting for the answer to a request is not
    // left without one.
    if (target == engine::ScreenOrientation::AutoRotation || target == engine::ScreenOrientation::Unknown) {
        _canvasOrientationChangeEvent.Invoke();
        PromotDebug::Log(std::string(" Ignore SetCanvasOrientation : ") + engine::ScreenOrientationName(target));
        co_return;
    }
    inChangeCanvasOrientation = true;
    target = ScreenOrientationConfig::ClampScreenOrientationType(target);
    if (engine::CanvasScaler* scaler = rootCanvasScaler()) {
        const float a = scaler->referenceResolution.x;
        const float b = scaler->referenceResolution.y;
        // After the clamp only Portrait gives the tall form; any other result gives the wide one.
        const bool portrait = target == engine::ScreenOrientation::Portrait;
        // Sorting the two sides instead of swapping them makes a repeated request harmless:
        // 1920x1080 becomes 1080x1920 for portrait, and a second portrait request leaves it at
        // 1080x1920.
        scaler->referenceResolution = portrait ? engine::Vector2(std::min(a, b), std::max(a, b))
                                               : engine::Vector2(std::max(a, b), std::min(a, b));
    }
    ShowStateItems(target == engine::ScreenOrientation::Portrait);
    // Listeners are told at the end of the frame, after the new resolution and state items are in
    // place. The flag drops one more frame end later, so inChanging() is still true while they
    // run.
    co_await engine::EndOfFrame{};
    _canvasOrientationChangeEvent.Invoke();
    co_await engine::EndOfFrame{};
    inChangeCanvasOrientation = false;
    if (showDebugLog)
        PromotDebug::Log(std::string(" End SetCanvasOrientation : ") + engine::ScreenOrientationName(target));
}

// The landscape list is written second, so an object placed in both lists ends up visible in
// landscape only.
void PromotCanvasOrientation::ShowStateItems(bool portrait)
{
    PromotDetailFillItem::SetActive(portraitStateItems, portrait);
    PromotDetailFillItem::SetActive(landscapeStateItems, !portrait);
}

void PromotCanvasOrientation::OnEnable()
{
    CheckCanvasOrientation();
    // A flag left set by a change that never finished would stop Update from checking the canvas
    // and from refreshing the state items.
    inChangeCanvasOrientation = false;
    // Each enable restarts the wait, so Update leaves the canvas alone until
    // detectCanvasOrientationDelay has passed again.
    detectCanvasOrientationLeft = detectCanvasOrientationDelay;
    if (showDebugLog)
        PromotDebug::Log(std::string(" detect : ") + (detectCanvasOrientation ? "True" : "False") +
                         ", delay : " + std::to_string(detectCanvasOrientationLeft));
    ChangeDeviceToTargetScreenOrientation();
}

// The configuration put back is the oldScreenOrientation field; OnEnable does not record the
// orientation it finds.
void PromotCanvasOrientation::OnDisable()
{
    ChangeDeviceBackToScreenOrientation();
}

void PromotCanvasOrientation::Update()
{
    if (detectCanvasOrientation && !inChangeCanvasOrientation && detectCanvasOrientationLeft <= 0) {
        CheckCanvasOrientation();
    } else if (showDebugLog) {
        PromotDebug::Log(std::string(" target : ") + engine::ScreenOrientationName(screenOrientation()) +
                         ", Canvas : " +
                         (rootCanvasScaler() ? std::string(engine::ScreenOrientationName(canvasOrientation()))
                                             : std::string(" null Canvas")) +
                         ", Device : " + engine::ScreenOrientationName(deviceOrientation()) + ", Delay Left" +
                         std::to_string(detectCanvasOrientationLeft) + ", inchangeing " +
                         (inChangeCanvasOrientation ? "True" : "False"));
    }
    // Counts in unscaled time and stops once below zero. With a delay of 1 and frames of 0.25 s,
    // the value reaches 0 in the fourth update, the fifth makes the first check, and the value
    // then rests at -0.25.
    if (detectCanvasOrientationLeft >= 0) detectCanvasOrientationLeft -= engine::Time::UnscaledDeltaTime();
    // Repeated every frame, so an item switched by other code returns to its proper state. The
    // canvas decides before the screen does, which keeps the items matched to the layout while the
    // delay still holds the canvas in its former shape.
    if (!inChangeCanvasOrientation && (!portraitStateItems.empty() || !landscapeStateItems.empty()))
        ShowStateItems((rootCanvasScaler() ? canvasOrientation() : screenOrientation()) ==
                       engine::ScreenOrientation::Portrait);
}

void PromotCanvasOrientation::Apply(const ScreenOrientationConfig& config)
{
    engine::Device* device = TheDevice();
    if (!setDeviceOrientation || !rootCanvasScaler() || !device ||
        config.orientation == engine::ScreenOrientation::Unknown)
        return;
    // Read before the device is told anything; the autorotation choice below relies on this
    // earlier value, not on what the screen becomes after the call.
    const engine::ScreenOrientation screen = screenOrientation();
    if (ScreenOrientationConfig::ClampScreenOrientationType(config.orientation) != screen)
        device->SetScreenOrientation(config.orientation);
    engine::AutorotationPermissions permissions;
    permissions.portrait = config.autorotateToPortrait;
    permissions.portraitUpsideDown = config.autorotateToPortraitUpsideDown;
    permissions.landscapeLeft = config.autorotateToLandscapeLeft;
    permissions.landscapeRight = config.autorotateToLandscapeRight;
    device->SetAutorotation(permissions);
    // A fixed orientation is finished here. Autorotation goes on only when the screen stands in an
    // orientation that the configuration does not accept.
    if (config.orientation != engine::ScreenOrientation::AutoRotation || config.IsAvailableOrientation(screen)) return;
    const engine::DeviceOrientation held = device->GetDeviceOrientation();
    engine::ScreenOrientation by;
    // Picks a way out to the other shape. On a landscape screen, a device held upside down gives
    // PortraitUpsideDown if that is permitted, and any other pose gives Portrait; a portrait
    // screen chooses between the two landscape sides in the same way.
    if (screen == engine::ScreenOrientation::LandscapeLeft)
        by = config.autorotateToPortraitUpsideDown && held == engine::DeviceOrientation::PortraitUpsideDown
                 ? engine::ScreenOrientation::PortraitUpsideDown
                 : engine::ScreenOrientation::Portrait;
    else
        by = config.autorotateToLandscapeRight && held == engine::DeviceOrientation::LandscapeRight
                 ? engine::ScreenOrientation::LandscapeRight
                 : engine::ScreenOrientation::LandscapeLeft;
    // The order matters: the first call turns the screen out of the refused orientation, the
    // second hands control back to autorotation. Reversed, the device would stay fixed at `by`.
    device->SetScreenOrientation(by);
    device->SetScreenOrientation(engine::ScreenOrientation::AutoRotation);
}

// The names are string literals, so renaming a member does not rename its registration. Running
// state, such as the remaining delay and the cached scaler, is not registered.
void PromotCanvasOrientation::Reflect(engine::TypeBuilder<PromotCanvasOrientation>& t)
{
    t.Field("showDebugLog", &PromotCanvasOrientation::showDebugLog)
        .Field("_canvasOrientationChangeEvent", &PromotCanvasOrientation::_canvasOrientationChangeEvent)
        .Field("portraitStateItems", &PromotCanvasOrientation::portraitStateItems)
        .Field("landscapeStateItems", &PromotCanvasOrientation::landscapeStateItems)
        .Field("detectCanvasOrientation", &PromotCanvasOrientation::detectCanvasOrientation)
        .Field("detectCanvasOrientationDelay", &PromotCanvasOrientation::detectCanvasOrientationDelay)
        .Field("setDeviceOrientation", &PromotCanvasOrientation::setDeviceOrientation)
        .Field("oldScreenOrientation", &PromotCanvasOrientation::oldScreenOrientation)
        .Field("targetScreenOrientation", &PromotCanvasOrientation::targetScreenOrientation)
        .Method("CheckCanvasOrientation", &PromotCanvasOrientation::CheckCanvasOrientation);
}

}  // namespace PromotSystem
