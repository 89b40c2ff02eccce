#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Druvex::Widget {

class UITween;

/// Plays groups of widget tweens one after another: a fixed interval between the starts of
/// successive groups plus each group's own extra delay, which also pushes every later group. Hiding
/// plays the groups in reverse order by default. Delayed group plays already scheduled are not
/// cancelled by a later show or hide, so a hide started during a show interleaves with it.
class UITweenList : public engine::Behaviour {
public:
    /// One group: the components played together, and the extra delay before it (and, cumulatively,
    /// before every later group).
    struct TweenElement {
        float delayTime = 0.0f;
        std::vector<engine::Ref<UITween>> items;

        /// True when at least one item exists on an object active by itself and in the hierarchy.
        bool CheckIfActiveItems() const;

        static void Reflect(engine::TypeBuilder<TweenElement>& t);
    };

    static void Reflect(engine::TypeBuilder<UITweenList>& t);

    /// Jumps every element of elementList to its show-start state, then plays the show sequence.
    /// Returns the sequence's length: one interval past the last start.
    float ShowTweens();
    /// Rebuilds elementHideList (reverse of elementList) when hideElemntWithReverOrder, then plays
    /// the hide sequence from the elements' present state. Returns its length.
    float HideTweens();
    /// ShowTweens without a result, for controls.
    void StartShowTweens();
    /// HideTweens without a result, for controls.
    void StartHideTweens();
    /// Schedules a show `delay` seconds of real time from now (next frame at the earliest),
    /// replacing any scheduled show or hide.
    void ShowTweens(float delay);
    /// Schedules a hide, as ShowTweens(delay).
    void HideTweens(float delay);
    /// Jumps the items of every element of elementList to their show-start state.
    void SetTweensInitShow();
    /// Rebuilds elementHideList when hideElemntWithReverOrder, then puts the items of every element
    /// of it into their shown state, from which a hide starts.
    void SetTweenInitHide();

    /// ShowTweens() when isAutoPlay.
    void Start() override;
    /// Counts a scheduled show or hide down on unscaled time and starts it when due.
    void Update() override;
    /// Cancels the element plays still waiting.
    void OnDestroy() override;

    // Fields, in declaration order.
    bool isAutoPlay = false;
    bool ignoreInactiveItemDelay = true;
    bool ignoreTimeScale = true;
    float showInterval = 0.3f;
    float hideInterval = 0.3f;
    bool hideElemntWithReverOrder = true;
    std::vector<TweenElement> elementList;
    std::vector<TweenElement> elementHideList;
    bool delayToShow = false;
    bool delayToHide = false;
    float delayLeft = -1.0f;

private:
    void CheckElementHideList();
    float PlaySequence(bool show);
    void PlayElement(bool show, size_t index);

    std::vector<engine::Tween> pending_;
};

}  // namespace Druvex::Widget
