#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Event.h"
#include "game/ui/UITweenSettings.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Graphic;
class Image;
class Object;
class RectTransform;
class SpriteRenderer;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {
enum class UITweenPreset : int;
template <class Owner>
struct UITweenChannel;
}  // namespace game

namespace Druvex::Widget {

/// The widget framework's show/hide tween: drives one value of its object between a show-start, a
/// show-target and a hide preset, switches a root object, runs a one-shot end callback, fires its
/// event lists, chains to further tween names and tells its object "ZORELUIShow"/"ZORELUIHide".
///
/// Enabled components keep themselves in a registry, through which the static by-name operations
/// find every component of a name (in registration order). Names played here never reach the
/// global ::UITween, and the other way round.
///
/// A play (Show, Hide) never stops an animation already running on the component; a jump
/// (SetShow, SetTarget, SetHide) stops, without completing, every animation of the value it sets.
class UITween : public engine::Behaviour, public game::UITweenSettings {
public:
    /// Which value a component drives. Content may store any number; values outside 0..7 drive nothing.
    enum class UITweenType : int32_t {
        uiPosition = 0,        ///< local position (isTransfromPosition) or the rectangle's anchored 3D position
        uiScale = 1,           ///< local scale
        uiRotate = 2,          ///< local Euler angles, the short way
        uiRectTransfrom = 3,   ///< the rectangle's size delta
        uiColor = 4,           ///< the sprite's (isSprite) or the UI graphic's colour
        CanvasGroupAlpha = 5,  ///< the canvas group's alpha
        FillAmount = 6,        ///< the UI image's fill amount
        uiColorGradient = 7,   ///< currentGradient, the colour following colorGradient
    };

    /// Components given to the list forms; empty or destroyed entries are passed over.
    using TweenList = std::vector<engine::Ref<UITween>>;

    static void Reflect(engine::TypeBuilder<UITween>& t);

    // ------------------------------------------------------------------ plays and jumps

    /// Plays the show animation from the show-start to the show-target preset (root switched on,
    /// message and start event after showDelayTime). Never stops a running animation.
    void Show();
    /// Plays the hide animation to the hide preset (from the show-target preset when
    /// isHideFromTarget and not relative). Never stops a running animation.
    void Hide();
    /// Jumps to the show-start values, marks the component hidden and fires TweenStartEvent.
    void SetShow();
    /// Jumps to the show-target values and marks the component shown.
    void SetTarget();
    /// Jumps to the hide values, marks the component hidden and fires TweenOverEvent.
    void SetHide();
    /// The end steps every animation of the component runs when its last pass ends: the one-shot
    /// OverCallBack (taken out and cleared before it runs, so it may set a new one), TweenOverEvent,
    /// the root state and the chained names.
    void TweenOver();
    /// Drops the pending OverCallBack and stops, without completing, this component's running hide
    /// animations and their pending hide message. A show that follows cannot then be undone by the
    /// end of an earlier hide. Call it before Show or SetTarget when re-showing what may be hiding.
    void ClearPendingHide();

    /// Fires TweenStartEvent.
    void FireTweenStartEvent();
    /// Fires TweenOverEvent.
    void FireTweenOverEvent();

    /// ShowTween(tweenName, true) when the component is not shown.
    void ShowAllThisName();
    /// HideTween(tweenName, true) when the component is not hidden.
    void HideAllThisName();
    /// ShowTween(tweenName, true).
    void ShowUIByName();
    /// HideTween(tweenName, true).
    void HideUIByName();
    /// SetTweenShow(tweenName).
    void SetUIShowByName();
    /// SetTweenTarget(tweenName).
    void SetUITargetByName();
    /// SetTweenHide(tweenName).
    void SetUIHideByName();

    // ------------------------------------------------------------------ cached lookups

    /// The object's UI rectangle (its transform), cached; null on a plain object.
    engine::RectTransform* GetRectTrandform();
    /// The object's UI graphic, cached; null when it has none.
    engine::Graphic* GetImage();
    /// The object's UI image, cached; null when it has none.
    engine::Image* GetUIImage();
    /// The object's canvas group, cached; null when it has none.
    engine::CanvasGroup* GetCanvasGroup();
    /// The object's sprite renderer, cached; null when it has none.
    engine::SpriteRenderer* GetSpriteRender();
    /// Adds a canvas group to the object when it has none.
    void CheckAndAddCanvasGroup();
    /// Colours the sprite (isSprite) or the UI graphic with colorGradient at currentGradient.
    void UpdateCurrentGradientColorValue();

    // ------------------------------------------------------------------ presets and live values

    /// Copies the driven value as it stands into the show-start preset of the component's kind.
    void UpdateShowStartValue();
    /// Copies the driven value into the show-target preset.
    void UpdateTargetValue();
    /// Copies the driven value into the hide preset (a kind-5 component first gets a canvas group).
    void UpdateHideValue();

    /// The position now: local with isTransfromPosition, else anchored 3D (zero without a rectangle).
    engine::Vector3 GetPositionValue();
    void SetPositionValue(engine::Vector3 value);
    /// The local Euler angles now.
    engine::Vector3 GetRotationValue();
    void SetRotationValue(engine::Vector3 value);
    /// The local scale now.
    engine::Vector3 GetScaleValue();
    void SetScaleValue(engine::Vector3 value);
    /// The rectangle's size delta now (zero without a rectangle).
    engine::Vector2 GetUiRectSizeValue();
    void SetUiRectSizeValue(engine::Vector2 value);
    /// The sprite's (isSprite) or graphic's colour now (all zero without one).
    engine::Color GetColorValue();
    void SetColorValue(engine::Color value);
    /// The canvas group's alpha now (0 without one).
    float GetAlphaValue();
    void SetAlphaValue(float value);
    /// The UI image's fill amount now (0 without one).
    float GetFillAmountValue();
    void SetFillAmountValue(float value);
    /// Sets currentGradient and colours the sprite or graphic from colorGradient there.
    void SetGradientValue(float value);

    // ------------------------------------------------------------------ static: by name (registry)

    /// Plays Show on every registered component named `tweenId`, passing over shown ones unless
    /// `ingorePreState`. An empty name does nothing.
    static void ShowTween(std::string_view tweenId, bool ingorePreState);
    /// Plays Hide on every registered component named `tweenId`, as ShowTween.
    static void HideTween(std::string_view tweenId, bool ingorePreState);
    /// SetShow on every registered component named `tweenId`.
    static void SetTweenShow(std::string_view tweenId);
    /// SetTarget on every registered component named `tweenId`.
    static void SetTweenTarget(std::string_view tweenId);
    /// SetHide on every registered component named `tweenId`.
    static void SetTweenHide(std::string_view tweenId);
    /// True when a registered component named `tweenId` is tweening; false for an empty name.
    static bool GetIsTweening(std::string_view tweenId);

    // ------------------------------------------------------------------ static: given components

    /// Show on each component of `items` in order (copied first), passing over shown ones unless
    /// `ingorePreState`; empty entries are passed over silently.
    static void ShowTween(bool ingorePreState, std::span<UITween* const> items);
    static void ShowTween(const TweenList& items, bool ingorePreState);
    /// Hide on each component, as ShowTween.
    static void HideTween(bool ingorePreState, std::span<UITween* const> items);
    static void HideTween(const TweenList& items, bool ingorePreState);
    /// SetShow on each component.
    static void SetTweenShow(std::span<UITween* const> items);
    static void SetTweenShow(const TweenList& items);
    /// SetTarget on each component.
    static void SetTweenTarget(std::span<UITween* const> items);
    static void SetTweenTarget(const TweenList& items);
    /// SetHide on each component.
    static void SetTweenHide(std::span<UITween* const> items);
    static void SetTweenHide(const TweenList& items);

    /// Single component: Show when `ingorePreState` or not shown. Null logs "Target Item is null. --> ".
    static void ShowTween(UITween* item, bool ingorePreState);
    /// Single component: Hide when `ingorePreState` or not hidden. Null logs as ShowTween.
    static void HideTween(UITween* item, bool ingorePreState);
    /// Single component jumps; null logs as ShowTween.
    static void SetTweenShow(UITween* item);
    static void SetTweenTarget(UITween* item);
    static void SetTweenHide(UITween* item);

    // ------------------------------------------------------------------ static: lists of names

    /// ShowTween(name, ingorePreState) for each name in order (a name given twice plays twice).
    static void ShowTween(const std::vector<std::string>& names, bool ingorePreState);
    static void ShowTween(bool ingorePreState, std::span<const std::string> names);
    /// HideTween(name, ingorePreState) for each name.
    static void HideTween(const std::vector<std::string>& names, bool ingorePreState);
    static void HideTween(bool ingorePreState, std::span<const std::string> names);
    /// SetTweenShow(name) for each name.
    static void SetTweenShow(const std::vector<std::string>& names);
    static void SetTweenShow(std::span<const std::string> names);
    /// SetTweenTarget(name) for each name.
    static void SetTweenTarget(const std::vector<std::string>& names);
    static void SetTweenTarget(std::span<const std::string> names);
    /// SetTweenHide(name) for each name.
    static void SetTweenHide(const std::vector<std::string>& names);
    static void SetTweenHide(std::span<const std::string> names);

    // ------------------------------------------------------------------ static: toggles and presets

    /// Shown side: SetTweenTarget (withoutTween) or ShowTween(name, ingorePreState); hidden side:
    /// SetTweenHide or HideTween. Without animation the shown state is the show-target values.
    static void ToggleToState(std::string_view tweenName, bool showFlag, bool ingorePreState, bool withoutTween);
    /// The same over given components.
    static void ToggleToState(const TweenList& items, bool showFlag, bool ingorePreState, bool withoutTween);
    static void ToggleToState(bool showFlag, bool ingorePreState, bool withoutTween, std::span<UITween* const> items);

    /// The single preset captures on each present component of `items`.
    static void UpdateShowStartValue(const TweenList& items);
    static void UpdateTargetValue(const TweenList& items);
    static void UpdateHideValue(const TweenList& items);
    static void UpdateCurrentGradientColorValue(const TweenList& items);

    /// Copies the configuration of `source` onto `target` (see the field notes in the source): the
    /// settings, states and presets as values, rootTarget mapped from the source's object to the
    /// target's, the curves and event lists copied. The target keeps its own OverCallBack. Either
    /// null logs a warning and does nothing.
    static void PaterConfigureFromPrefabTween(UITween* target, UITween* source);

    /// The registry of enabled components, in registration order (may hold entries destroyed this frame).
    static const TweenList& GetTotalTweenList() { return totalTweenList; }

    // ------------------------------------------------------------------ lifecycle

    /// Clears isTweening and applies the root state from the flags as set per object.
    void Awake() override;
    /// Registers the component.
    void OnEnable() override;
    /// Plays Show with autoPlay, then ShowTween(tweenName, true) with autoPlayThisID.
    void Start() override;
    /// Unregisters the component.
    void OnDisable() override;
    /// Stops, without completing, every animation and delayed call this component started.
    void OnDestroy() override;

    // ------------------------------------------------------------------ fields, in declaration order

    UITweenType tweenType = UITweenType::uiPosition;
    bool isHideFromTarget = true;
    float startAlpha = 0.0f, showTargetAlpha = 0.0f, hideAlpha = 0.0f;
    float startFillAmont = 0.0f, showTargetFillAmont = 0.0f, hideFillAmont = 0.0f;
    engine::Gradient colorGradient;
    float currentGradient = 0.0f;
    float showStartColorGradient = 0.0f, showTargetColorGradient = 0.0f, hideColorGradient = 0.0f;
    bool hideActive = false;
    bool showActive = true;
    engine::Ref<engine::GameObject> rootTarget;
    /// One-shot callback run when the component's next animation ends; set by code, never stored.
    std::function<void()> OverCallBack;
    engine::Event<> TweenStartEvent;
    engine::Event<> TweenOverEvent;
    /// The last animation this component started (empty when the last play started none).
    engine::Tween waitForDestroyTweener;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Graphic> image;
    engine::Ref<engine::Image> _uiImage;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

private:
    using Preset = game::UITweenPreset;
    enum class Role { ShowAnimation, HideAnimation, ShowCall, HideMessage, ChainCall };
    struct OwnedTween {
        engine::Tween handle;
        Role role;
    };

    /// Applies the root state: showActive when shown, hideActive when hidden, else unchanged.
    void SetActive();
    void ShowOverPlayNextTween();
    void HideOverPlayNextTween();
    static void AddTweenToList(UITween* item);
    static void RemoveTweenFromList(UITween* item);

    /// The row of the kind in channels_, or null for a kind outside 0..7.
    const game::UITweenChannel<UITween>* Channel() const;
    float GetCurrentGradient() const { return currentGradient; }
    void SetCurrentGradient(float value) { currentGradient = value; }
    /// Starts the show (true) or hide animation of the kind; false when the kind drives nothing here.
    bool PlayAnimation(bool show);
    /// True when the kind is 0..7 and the object has what the kind drives.
    bool HasDrivenValue();
    /// Stops, without completing, every running animation of what the kind drives.
    void StopDriven();
    /// Sets the driven value to a preset.
    void ApplyPreset(Preset preset);
    /// Copies the driven value into a preset.
    void CapturePreset(Preset preset);
    /// The colour target of kinds 4 and 7: the sprite with isSprite, else the UI graphic; null when missing.
    engine::Object* ColorTarget();
    void Own(Role role, engine::Tween handle);
    /// Plays the next name after a show (true) or a hide, at once for a delay of 0, else by a delayed call.
    void Chain(float delay, bool afterShow);

    /// Calls `visit` on every registered component named `tweenId`: those registered when the walk
    /// began that are still registered at their turn, then those that registered during the walk.
    template <class Visit>
    static void ForEachNamed(std::string_view tweenId, Visit visit);

    std::vector<OwnedTween> owned_;

    static TweenList totalTweenList;
    /// What each kind drives, indexed by the kind.
    static const std::vector<game::UITweenChannel<UITween>> channels_;
};

}  // namespace Druvex::Widget
