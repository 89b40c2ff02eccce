/*
 * Enters the UI controls into the engine's type registry, one Register call per class, each giving
 * the C++ type, its base and the name string it goes by. Control runs straight through without a
 * branch, and the only thing changed is the registry passed in by reference. Most entries sit
 * directly on engine::Behaviour, while SelectType1 and EventTriggerListener name a more specific
 * base.
 */
#include "game/ui/RegisterControlTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/EventTrigger.h"
#include "game/ui/AnchorPositionAnimation.h"
#include "game/ui/ButtonScaleTween.h"
#include "game/ui/ChangeImage.h"
#include "game/ui/ChangeText.h"
#include "game/ui/ChangeTips.h"
#include "game/ui/ColorAniamtion.h"
#include "game/ui/EventTriggerListener.h"
#include "game/ui/NumberShowWithAnim.h"
#include "game/ui/ONOFF.h"
#include "game/ui/PagePoint1.h"
#include "game/ui/PageSelect.h"
#include "game/ui/RotationAnimation.h"
#include "game/ui/ScaleAnimation.h"
#include "game/ui/ScrollRectAdjust.h"
#include "game/ui/ScrollableText.h"
#include "game/ui/ScrollbarAdjust.h"
#include "game/ui/SelectType1.h"
#include "game/ui/TextAnimation.h"
#include "game/ui/TextChangeAnimation.h"
#include "game/ui/ThreeStateButton.h"
#include "game/ui/TwoStateButton.h"
#include "game/ui/UiAnimation.h"
#include "game/ui/UvAnimation.h"

namespace game {

void RegisterControlTypes(engine::TypeRegistry& registry)
{
    using engine::Behaviour;

    // Animation components.
    registry.Register<UiAnimation, Behaviour>("UiAnimation");
    registry.Register<AnchorPositionAnimation, Behaviour>("AnchorPositionAnimation");
    registry.Register<ScaleAnimation, Behaviour>("ScaleAnimation");
    registry.Register<RotationAnimation, Behaviour>("RotationAnimation");
    // The string repeats the class's own spelling. The compiler does not compare the two, so
    // renaming the class leaves the registered name as it was.
    registry.Register<ColorAniamtion, Behaviour>("ColorAniamtion");
    registry.Register<TextAnimation, Behaviour>("TextAnimation");
    registry.Register<ButtonScaleTween, Behaviour>("ButtonScaleTween");
    registry.Register<UvAnimation, Behaviour>("UvAnimation");

    // Number and text animations.
    registry.Register<NumberShowWithAnim, Behaviour>("NumberShowWithAnim");
    registry.Register<TextChangeAnimation, Behaviour>("TextChangeAnimation");
    registry.Register<ChangeText, Behaviour>("ChangeText");
    registry.Register<ChangeTips, Behaviour>("ChangeTips");

    // Scroll adjusters.
    registry.Register<ScrollRectAdjust, Behaviour>("ScrollRectAdjust");
    registry.Register<ScrollbarAdjust, Behaviour>("ScrollbarAdjust");
    registry.Register<ScrollableText, Behaviour>("ScrollableText");

    // State buttons, page dots and small controls.
    registry.Register<TwoStateButton, Behaviour>("TwoStateButton");
    registry.Register<ThreeStateButton, Behaviour>("ThreeStateButton");
    registry.Register<ONOFF, Behaviour>("ONOFF");
    registry.Register<PageSelect, Behaviour>("PageSelect");
    // The base here is PageSelect, not Behaviour. PageSelect is registered just above, so its
    // entry has been made before this call names it.
    registry.Register<SelectType1, PageSelect>("SelectType1");
    registry.Register<PagePoint1, Behaviour>("PagePoint1");
    registry.Register<ChangeImage, Behaviour>("ChangeImage");
    // Names engine::EventTrigger as the base. This function does not register that engine type
    // itself.
    registry.Register<EventTriggerListener, engine::EventTrigger>("EventTriggerListener");
}

}  // namespace game
