#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class Sprite;
template <class T>
class TypeBuilder;
}  // namespace engine

/// A button picture switching between icons: icon 0 normal, icon 1 selected, any other through ChangeTo.
/// With isHide false the object itself is shown only in a selected state. An index without an icon
/// leaves the picture as it is.
class TwoStateButton : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<TwoStateButton>& t);

    /// Icon 0; with isHide false the object is deactivated.
    void ChangeToNormal();
    /// Icon 1; with isHide false the object is activated.
    void ChangeToSelect();
    /// Icon `id`; with isHide false the object is active exactly when `id` is not 0.
    void ChangeTo(int id);

    std::string buttonName;
    std::vector<std::shared_ptr<engine::Sprite>> icons;
    bool isHide = true;

private:
    void ShowIcon(int id);
};
