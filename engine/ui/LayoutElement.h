#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

template <class T>
class TypeBuilder;

/// Overrides the sizes an element asks of layout groups (values below 0 leave them to the others),
/// or takes it out of layouts altogether.
class LayoutElement : public Behaviour, public ILayoutElement {
public:
    /// Lists the fields and methods reachable by name.
    static void Reflect(TypeBuilder<LayoutElement>& t);

    /// The configured sizes (below 0: no opinion) and priority.
    float MinWidth() const override { return minWidth; }
    float PreferredWidth() const override { return preferredWidth; }
    float FlexibleWidth() const override { return flexibleWidth; }
    float MinHeight() const override { return minHeight; }
    float PreferredHeight() const override { return preferredHeight; }
    float FlexibleHeight() const override { return flexibleHeight; }
    int LayoutPriority() const override { return layoutPriority; }
    bool LayoutActive() const override { return IsActiveAndEnabled(); }

    /// Hooks the engine and the event system call.
    void Awake() override;
    void OnDestroy() override;

    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
    int layoutPriority = 1;
};

}  // namespace engine
