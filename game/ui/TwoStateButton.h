#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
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
    // The object's first image, looked up again when its components change or the image goes.
    engine::Image* IconImage();
    engine::Ref<engine::Image> image_;
    uint64_t imageVersion_ = 0;
    bool imageKnown_ = false;
};
