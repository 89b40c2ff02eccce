#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Event.h"

namespace engine {
class Button;
class Image;
class Sprite;
template <class T>
class TypeBuilder;
}  // namespace engine

class UITween;

/// A picture button in a named group of which one member is shown active at a time: becoming active
/// or inactive swaps its sprite (with isImageChange) and plays its tween's Show or Hide. Groups are
/// kept for the whole run; a destroyed member no longer reacts.
class ChangeImage : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<ChangeImage>& t);

    /// Makes the member active (true) or inactive; nothing when it already is.
    void SetImage(bool bol);
    /// Registers this member under its TypeName.
    void AddToGroupChangeImage();

    /// Appends `changeImage` to group `typeName`, making the group when missing.
    static void AddChangeImage(const std::string& typeName, ChangeImage* changeImage);
    /// In group `typeName`, the member named `showName` becomes active and every other inactive. A group
    /// that does not exist is an error log and changes nothing.
    static void ChangeImageState(std::string_view typeName, std::string_view showName);

    /// Registers in its group (when TypeName is set), takes or adds the image and the button on its
    /// object, and takes the object's UITween when none is set.
    void Awake() override;

    /// Every registered member by group name, for the whole run.
    static std::map<std::string, std::vector<engine::Ref<ChangeImage>>, std::less<>> allChangeImage;

    // Fields, in declaration order.
    std::string TypeName;
    engine::Ref<engine::Image> _image;
    std::string ImageName;
    std::shared_ptr<engine::Sprite> ActivateImage;
    std::shared_ptr<engine::Sprite> NoActivateImage;
    engine::Ref<engine::Button> button;
    bool isActivate = false;
    bool isImageChange = false;
    engine::Ref<UITween> UiAnimation;
    engine::Event<> ClickEvent;
};
