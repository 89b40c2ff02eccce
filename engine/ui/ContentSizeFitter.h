#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

template <class T>
class TypeBuilder;
class RectTransform;

/// Sizes its own rectangle, per axis, to the minimum or preferred size of what it holds (its layout
/// group, text or image), keeping the anchors.
class ContentSizeFitter : public Behaviour {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
    /// Lists the fields and methods reachable by name.
    static void Reflect(TypeBuilder<ContentSizeFitter>& t);

    /// Applies the fit along one axis (the layout pass calls these, horizontal first).
    void SetLayoutHorizontal();
    void SetLayoutVertical();

    /// Hooks the engine and the event system call.
    void Awake() override;
    void OnDestroy() override;

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

private:
    void Fit(int axis, FitMode mode);
};

}  // namespace engine
