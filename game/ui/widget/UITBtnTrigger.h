#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Druvex::Widget {

/// Shows or hides widget tween names when the pointer clicks, is released over, or is pressed on
/// its UI element. Stateless; the pointer data is not read.
class UITBtnTrigger : public engine::Behaviour,
                      public engine::IPointerClickHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerDownHandler {
public:
    /// Which pointer event triggers the names.
    enum class UITweenButtonEventType : int32_t { OnClick = 0, OnUp = 1, OnDown = 2 };

    static void Reflect(engine::TypeBuilder<UITBtnTrigger>& t);

    /// Triggers when `type` is OnClick.
    void OnPointerClick(engine::PointerEventData& eventData) override;
    /// Triggers when `type` is OnUp.
    void OnPointerUp(engine::PointerEventData& eventData) override;
    /// Triggers when `type` is OnDown.
    void OnPointerDown(engine::PointerEventData& eventData) override;

    UITweenButtonEventType type = UITweenButtonEventType::OnClick;
    bool useShow = true;
    std::vector<std::string> ids{std::string()};

private:
    /// For each name of ids in order: ShowTween(name, true) with useShow, else HideTween(name, true).
    void Trigger();
};

}  // namespace Druvex::Widget
