/*
 * Holds the data that a show/hide tween plays from, with no behaviour beyond registering it for
 * reflection. UITweenChannel reaches the presets through member pointers: capture fills a preset
 * from the live object, while apply and play read one. isTransfromPosition and isSprite decide
 * which property the position and colour presets belong to, so they must be set before capturing.
 */
#pragma once
#include <string>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace game {

/// The settings both show/hide tweens (the global ::UITween and the widgets' Druvex::Widget::UITween)
/// are authored with: name, timing, easing, loops, chaining and the show-start, show-target and hide
/// presets of each value, with the shown and tweening states that live among them. Each tween class
/// derives from it, so the fields read as its own, and reflects them with ReflectFields.
struct UITweenSettings {
    std::string tweenName;
    float showTime = 0.5f;
    float hideTime = 0.5f;
    float showDelayTime = 0.0f;
    float hideDelayTime = 0.0f;
    engine::Ease showEase = engine::Ease::Linear;
    bool useShowAnmation = false;
    bool useHideAnmation = false;
    engine::AnimationCurve showAnimationCurve;
    engine::AnimationCurve hideAnimationgCurve;
    engine::Ease hideEase = engine::Ease::Linear;
    bool ignoreTimeScale = true;
    int showLoopTime = 1;
    engine::LoopType showLoopType = engine::LoopType::Restart;
    int hideLoopTime = 1;
    engine::LoopType hideLoopType = engine::LoopType::Restart;
    bool autoPlay = false;
    bool autoPlayThisID = false;
    bool isTweening = false;
    bool isRelated = false;
    // Read anew at each apply, capture and play of the position. A running animation keeps the
    // accessors it started with, so a change in mid-tween affects later steps only.
    bool isTransfromPosition = false;
    // Keep this unchanged while a colour animation runs: stop finds its target by the current
    // value, so after a switch it would look at the other component.
    bool isSprite = false;
    bool isShow = false;
    bool isHide = false;
    bool useTweenOverCall = false;
    std::string ShowOverNextIDToPlayer;
    std::string HideOverNextIDToPlayer;
    float ShowOverNextIDToPlayerDelay = 0.0f;
    float HideOverNextIDToPlayerDelay = 0.0f;
    bool showOverIsUseShow = true;
    bool HideOverIsUseShow = true;
    // Nothing converts these between the two position modes. If (0, 100, 0) is captured as a local
    // position and isTransfromPosition is then cleared, the same numbers are applied as an
    // anchored position, so capture again after changing the flag.
    engine::Vector3 showStartPosition, showTargetPosition, hidePosition;
    // Euler angles, animated the short way round: going from 350 to 10 degrees turns 20 forward,
    // not 340 back.
    engine::Vector3 showStartAngle, showTargetAngle, hideAngle;
    engine::Vector3 showStartScale, showTargetScale, hideScale;
    // Sizes need a RectTransform; without one, capture leaves these presets as they were and apply
    // does nothing.
    engine::Vector2 showStartSize, showTargetSize, hideSize;
    // All four components start at 0, alpha included, so a colour preset that is neither authored
    // nor captured fades its target to fully transparent.
    engine::Color showStartColor{0, 0, 0, 0}, showTargetColor{0, 0, 0, 0}, hideColor{0, 0, 0, 0};

    /// Registers the fields above on `t`, by their own names, in declaration order.
    template <class T, class Builder>
    static void ReflectFields(Builder& t)
    {
        // The strings are separate from the members: renaming a field leaves its registered name
        // alone, and a new field stays unregistered until it gets a line here.
        t.Field("tweenName", Of<T>(&UITweenSettings::tweenName))
            .Field("showTime", Of<T>(&UITweenSettings::showTime))
            .Field("hideTime", Of<T>(&UITweenSettings::hideTime))
            .Field("showDelayTime", Of<T>(&UITweenSettings::showDelayTime))
            .Field("hideDelayTime", Of<T>(&UITweenSettings::hideDelayTime))
            .Field("showEase", Of<T>(&UITweenSettings::showEase))
            .Field("useShowAnmation", Of<T>(&UITweenSettings::useShowAnmation))
            .Field("useHideAnmation", Of<T>(&UITweenSettings::useHideAnmation))
            .Field("showAnimationCurve", Of<T>(&UITweenSettings::showAnimationCurve))
            .Field("hideAnimationgCurve", Of<T>(&UITweenSettings::hideAnimationgCurve))
            .Field("hideEase", Of<T>(&UITweenSettings::hideEase))
            .Field("ignoreTimeScale", Of<T>(&UITweenSettings::ignoreTimeScale))
            .Field("showLoopTime", Of<T>(&UITweenSettings::showLoopTime))
            .Field("showLoopType", Of<T>(&UITweenSettings::showLoopType))
            .Field("hideLoopTime", Of<T>(&UITweenSettings::hideLoopTime))
            .Field("hideLoopType", Of<T>(&UITweenSettings::hideLoopType))
            .Field("autoPlay", Of<T>(&UITweenSettings::autoPlay))
            .Field("autoPlayThisID", Of<T>(&UITweenSettings::autoPlayThisID))
            .Field("isTweening", Of<T>(&UITweenSettings::isTweening))
            .Field("isRelated", Of<T>(&UITweenSettings::isRelated))
            .Field("isTransfromPosition", Of<T>(&UITweenSettings::isTransfromPosition))
            .Field("isSprite", Of<T>(&UITweenSettings::isSprite))
            .Field("isShow", Of<T>(&UITweenSettings::isShow))
            .Field("isHide", Of<T>(&UITweenSettings::isHide))
            .Field("useTweenOverCall", Of<T>(&UITweenSettings::useTweenOverCall))
            .Field("ShowOverNextIDToPlayer", Of<T>(&UITweenSettings::ShowOverNextIDToPlayer))
            .Field("HideOverNextIDToPlayer", Of<T>(&UITweenSettings::HideOverNextIDToPlayer))
            .Field("ShowOverNextIDToPlayerDelay", Of<T>(&UITweenSettings::ShowOverNextIDToPlayerDelay))
            .Field("HideOverNextIDToPlayerDelay", Of<T>(&UITweenSettings::HideOverNextIDToPlayerDelay))
            .Field("showOverIsUseShow", Of<T>(&UITweenSettings::showOverIsUseShow))
            .Field("HideOverIsUseShow", Of<T>(&UITweenSettings::HideOverIsUseShow))
            .Field("showStartPosition", Of<T>(&UITweenSettings::showStartPosition))
            .Field("showTargetPosition", Of<T>(&UITweenSettings::showTargetPosition))
            .Field("hidePosition", Of<T>(&UITweenSettings::hidePosition))
            .Field("showStartAngle", Of<T>(&UITweenSettings::showStartAngle))
            .Field("showTargetAngle", Of<T>(&UITweenSettings::showTargetAngle))
            .Field("hideAngle", Of<T>(&UITweenSettings::hideAngle))
            .Field("showStartScale", Of<T>(&UITweenSettings::showStartScale))
            .Field("showTargetScale", Of<T>(&UITweenSettings::showTargetScale))
            .Field("hideScale", Of<T>(&UITweenSettings::hideScale))
            .Field("showStartSize", Of<T>(&UITweenSettings::showStartSize))
            .Field("showTargetSize", Of<T>(&UITweenSettings::showTargetSize))
            .Field("hideSize", Of<T>(&UITweenSettings::hideSize))
            .Field("showStartColor", Of<T>(&UITweenSettings::showStartColor))
            .Field("showTargetColor", Of<T>(&UITweenSettings::showTargetColor))
            .Field("hideColor", Of<T>(&UITweenSettings::hideColor));
    }

private:
    // The type of &T::field names the class that declares the field, here UITweenSettings, even
    // when written through T. This conversion makes it a member pointer of T itself. It is
    // implicit from base to derived, but does not compile if T inherits UITweenSettings virtually
    // or ambiguously.
    template <class T, class F>
    static constexpr F T::*Of(F UITweenSettings::*member)
    {
        return member;
    }
};

}  // namespace game
