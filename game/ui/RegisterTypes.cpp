/*
 * Describes the UI folder's classes and three of their enums to the engine's type registry in one
 * unconditional pass. The blocks are ordered so that later entries can refer back to earlier ones:
 * enums, then the global UITween, then the components built on Behaviour, with the drop-down last.
 * A class entry gives the C++ type, its base and a name, while an enum entry gives a name and a
 * list of labels with their numbers. No state is kept here, so the outcome lives entirely in the
 * registry passed in.
 */
#include "game/ui/RegisterTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/EventTrigger.h"
#include "game/ui/AnchorPositionAnimation.h"
#include "game/ui/ButtonScaleTween.h"
#include "game/ui/ChangeImage.h"
#include "game/ui/ChangeText.h"
#include "game/ui/ChangeTips.h"
#include "game/ui/ColorAniamtion.h"
#include "game/ui/DropDownItem.h"
#include "game/ui/DropDownItemElement.h"
#include "game/ui/EventTriggerListener.h"
#include "game/ui/FillInfo.h"
#include "game/ui/FinalPosition.h"
#include "game/ui/InfoWindowsCtrl.h"
#include "game/ui/LoopListCell.h"
#include "game/ui/LoopListView.h"
#include "game/ui/MessageBox.h"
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
#include "game/ui/Tip.h"
#include "game/ui/TweenSaver.h"
#include "game/ui/TwoStateButton.h"
#include "game/ui/UITween.h"
#include "game/ui/UiAnimation.h"
#include "game/ui/UvAnimation.h"

namespace game {

// To add a type, register its enums in the first block and its base class before the type itself.
// The calls run once each, from top to bottom, and no return value is checked.
void RegisterUiTypes(engine::TypeRegistry& registry)
{
    using engine::Behaviour;

    // Enumerations first: a field's declared type is read from them when its type registers.
    registry.RegisterEnum<::UITween::UITweenType>(
        "UITween.UITweenType",
        {{"uiPosition", 0}, {"uiScale", 1}, {"uiRotate", 2}, {"uiRectTransfrom", 3}, {"uiColor", 4}});
    // The numbers are written out by hand, so a change to the C++ enum has to be repeated in this
    // list. None is 8, neither first nor last, which means a zero value reads as Money and not as
    // None.
    registry.RegisterEnum<FinalPosition::PositionType>("FinalPosition.PositionType", {{"Money", 0},
                                                                                      {"Gold", 1},
                                                                                      {"Hp", 2},
                                                                                      {"LevelTime", 3},
                                                                                      {"ChallengeTime", 4},
                                                                                      {"Score", 5},
                                                                                      {"Bullet", 6},
                                                                                      {"Gun", 7},
                                                                                      {"None", 8},
                                                                                      {"Oil", 9},
                                                                                      {"FWindow", 10},
                                                                                      {"CheckPoints", 11},
                                                                                      {"TokenKeys", 12}});
    // Enums nested in a class are registered under a dotted name, owner first. The last part keeps
    // the spelling of the C++ enum, and the string has to be edited separately if that enum is
    // renamed.
    registry.RegisterEnum<DropDownItem::DropDownDirction>("DropDownItem.DropDownDirction",
                                                          {{"Up", 0}, {"Down", 1}, {"Left", 2}, {"Right", 3}});

    // The global named tween and its saver; the controls below refer to the tween.
    registry.Register<::UITween, Behaviour>("UITween");
    // Follows UITween so that the tween's entry already exists when the saver registers.
    registry.Register<TweenSaver, Behaviour>("TweenSaver");

    // Animation components.
    registry.Register<UiAnimation, Behaviour>("UiAnimation");
    registry.Register<AnchorPositionAnimation, Behaviour>("AnchorPositionAnimation");
    registry.Register<ScaleAnimation, Behaviour>("ScaleAnimation");
    // RotationAnimation is declared at global scope, like ScaleAnimation and ScrollRectAdjust. The
    // unqualified name is found from inside namespace game only while that namespace declares no
    // type with the same name.
    registry.Register<RotationAnimation, Behaviour>("RotationAnimation");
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
    registry.Register<LoopListCell, Behaviour>("LoopListCell");
    registry.Register<LoopListView, Behaviour>("LoopListView");
    registry.Register<ONOFF, Behaviour>("ONOFF");
    registry.Register<PageSelect, Behaviour>("PageSelect");
    // The second template argument records the inheritance step SelectType1 to PageSelect, and
    // PageSelect in turn was entered with Behaviour. Keep the base's line ahead of this one.
    registry.Register<SelectType1, PageSelect>("SelectType1");
    registry.Register<PagePoint1, Behaviour>("PagePoint1");
    registry.Register<ChangeImage, Behaviour>("ChangeImage");
    // The base is an engine class that is not registered in this function, unlike PageSelect
    // above.
    registry.Register<EventTriggerListener, engine::EventTrigger>("EventTriggerListener");

    // Dialogs, anchors, the tip overlay and the contact panel.
    registry.Register<FinalPosition, Behaviour>("FinalPosition");
    registry.Register<InfoWindowsCtrl, Behaviour>("InfoWindowsCtrl");
    registry.Register<MessageBox, Behaviour>("MessageBox");
    registry.Register<Tip, Behaviour>("Tip");
    registry.Register<FillInfo, Behaviour>("FillInfo");

    // The drop-down.
    registry.Register<DropDownItemElement, Behaviour>("DropDownItemElement");
    // The enum DropDownItem.DropDownDirction was entered in the first block, so it is available by
    // the time its owning class registers here.
    registry.Register<DropDownItem, Behaviour>("DropDownItem");
}

}  // namespace game
