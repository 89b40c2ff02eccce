#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/ui/UITweenSettings.h"

namespace engine {
class Graphic;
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

/// The game screens' show/hide tween, addressed by tween name from anywhere: drives one value of
/// its object between a show-start, a show-target and a hide preset and tells its object
/// "ZORELUIShow"/"ZORELUIHide". The by-name operations reach what a search of the loaded scenes at
/// that call finds (components on active objects only; the last search is kept while nothing it
/// depends on changes); there is no registry, no root, no end callback and no event list. Names
/// played here never reach Druvex::Widget::UITween, and the other way round.
///
/// A play never stops a running animation; a jump stops, without completing, the running
/// animations of the value it sets. SetShow leaves the shown and hidden flags as they are.
class UITween : public engine::Behaviour, public game::UITweenSettings {
public:
    /// Which value a component drives. Values outside 0..4 drive nothing.
    enum class UITweenType : int32_t {
        uiPosition = 0,       ///< local position (isTransfromPosition) or the rectangle's anchored 3D position
        uiScale = 1,          ///< local scale
        uiRotate = 2,         ///< local Euler angles, the short way
        uiRectTransfrom = 3,  ///< the rectangle's size delta
        uiColor = 4,          ///< the sprite's (isSprite) or the UI graphic's colour
    };

    static void Reflect(engine::TypeBuilder<UITween>& t);

    /// Marks the component shown, schedules "ZORELUIShow" after showDelayTime and plays from the
    /// show-start (unless relative) to the show-target preset.
    void Show();
    /// Marks it hidden, schedules "ZORELUIHide" and plays from the show-target (unless relative) to
    /// the hide preset.
    void Hide();
    /// Jumps to the show-start values; the shown and hidden flags stay as they are.
    void SetShow();
    /// Jumps to the show-target values and marks the component shown.
    void SetTarget();
    /// Jumps to the hide values and marks the component hidden.
    void SetHide();
    /// The end steps of an animation: clears isTweening and chains to the next names.
    void TweenOver();
    /// ShowTween(tweenName) when the component is not shown.
    void ShowAllThisName();
    /// HideTween(tweenName) when the component is not hidden.
    void HideAllThisName();
    /// ShowTween(tweenName).
    void ShowUIByName();
    /// HideTween(tweenName).
    void HideUIByName();

    /// The object's UI rectangle, cached; null on a plain object.
    engine::RectTransform* GetRectTrandform();
    /// The object's UI graphic, cached; null when it has none.
    engine::Graphic* GetImage();
    /// The object's sprite renderer, looked up at each call; null when it has none.
    engine::SpriteRenderer* GetSpriteRender();

    /// Show on every component named `tweenId` on an active object of the loaded scenes. An empty
    /// name matches every component whose name is empty. No test of the present state.
    static void ShowTween(std::string_view tweenId);
    /// Hide on every such component.
    static void HideTween(std::string_view tweenId);
    /// SetShow on every such component.
    static void SetTweenShow(std::string_view tweenId);
    /// SetTarget on every such component.
    static void SetTweenTarget(std::string_view tweenId);
    /// SetHide on every such component.
    static void SetTweenHide(std::string_view tweenId);
    /// True when such a component is tweening.
    static bool GetIsTweening(std::string_view tweenId);

    /// The same over the given components instead of the scene (null entries passed over); with
    /// `ignoreName` every given component is taken, whatever its name.
    static void ShowTween(std::string_view tweenId, std::span<UITween* const> list, bool ignoreName);
    static void HideTween(std::string_view tweenId, std::span<UITween* const> list, bool ignoreName);
    static void SetTweenShow(std::string_view tweenId, std::span<UITween* const> list, bool ignoreName);
    static void SetTweenTarget(std::string_view tweenId, std::span<UITween* const> list, bool ignoreName);
    static void SetTweenHide(std::string_view tweenId, std::span<UITween* const> list, bool ignoreName);
    static bool GetIsTweening(std::string_view tweenId, std::span<UITween* const> list, bool ignoreName);

    /// Clears isTweening and looks the UI rectangle up.
    void Awake() override;
    /// Plays Show with autoPlay, then ShowTween(tweenName) with autoPlayThisID.
    void Start() override;
    /// Stops, without completing, the animations and delayed calls this component started.
    void OnDestroy() override;

    // Fields, in declaration order, the shared settings among them.
    UITweenType tweenType = UITweenType::uiPosition;
    /// Kept for the scenes that set it; the component does not read it.
    engine::Ref<UITween> saveInPlay;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Graphic> image;

private:
    using Preset = game::UITweenPreset;

    /// The row of the kind in channels_, or null for a kind outside 0..4.
    const game::UITweenChannel<UITween>* Channel() const;
    /// Starts the show (true) or hide animation of the kind; false when the kind drives nothing here.
    bool PlayAnimation(bool show);
    /// True when the kind is 0..4 and the object has what the kind drives.
    bool HasDrivenValue();
    /// Stops, without completing, every running animation of what the kind drives.
    void StopDriven();
    /// Sets the driven value to a preset.
    void ApplyPreset(Preset preset);
    void Own(engine::Tween handle);
    void Chain(float delay, bool afterShow);
    void ShowOverPlayNextTween();
    void HideOverPlayNextTween();
    /// The components on active objects of the loaded scenes, in the engine's order.
    static std::vector<UITween*> FindAll();

    std::vector<engine::Tween> owned_;
    /// What each kind drives, indexed by the kind.
    static const std::vector<game::UITweenChannel<UITween>> channels_;
};
