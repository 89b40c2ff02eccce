/*
 * Enters the seven screenshot behaviours into the type registry, each under its
 * namespace-qualified name and with engine::Behaviour as the base type.
 */
#include "game/screenshot/RegisterTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/screenshot/MobileScreenshotAutoShow.h"
#include "game/screenshot/MobileScreenshotBrowerButton.h"
#include "game/screenshot/MobileScreenshotDemo.h"
#include "game/screenshot/MobileScreenshotElement.h"
#include "game/screenshot/MobileScreenshotManager.h"
#include "game/screenshot/MobileScreenshotScrollRect.h"
#include "game/screenshot/MobileScreenshotScrollView.h"

namespace game {

void RegisterScreenshotTypes(engine::TypeRegistry& registry)
{
    using namespace MobileScreenshot;
    // The names are plain string literals, not derived from the classes: renaming a class leaves
    // its registered name unchanged, and a lookup by name has to use exactly this spelling,
    // including "Brower". A new behaviour in this folder needs its own line here to be registered.
    registry.Register<MobileScreenshotManager, engine::Behaviour>("MobileScreenshot.MobileScreenshotManager");
    registry.Register<MobileScreenshotElement, engine::Behaviour>("MobileScreenshot.MobileScreenshotElement");
    registry.Register<MobileScreenshotScrollView, engine::Behaviour>("MobileScreenshot.MobileScreenshotScrollView");
    registry.Register<MobileScreenshotScrollRect, engine::Behaviour>("MobileScreenshot.MobileScreenshotScrollRect");
    registry.Register<MobileScreenshotAutoShow, engine::Behaviour>("MobileScreenshot.MobileScreenshotAutoShow");
    registry.Register<MobileScreenshotBrowerButton, engine::Behaviour>("MobileScreenshot.MobileScreenshotBrowerButton");
    registry.Register<MobileScreenshotDemo, engine::Behaviour>("MobileScreenshot.MobileScreenshotDemo");
}

}  // namespace game
