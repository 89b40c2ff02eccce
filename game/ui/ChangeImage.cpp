/*
 * Switches groups of picture buttons so that the members with the wanted name are active. Awake
 * enters a member into a static map under its TypeName; ChangeImageState finds the group there and
 * calls SetImage on its live members, which touches sprite and tween only when the state really
 * changes.
 */
#include "game/ui/ChangeImage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/UITween.h"

// std::less<> lets ChangeImageState search with a string_view without building a string.
std::map<std::string, std::vector<engine::Ref<ChangeImage>>, std::less<>> ChangeImage::allChangeImage;

void ChangeImage::Reflect(engine::TypeBuilder<ChangeImage>& t)
{
    t.Field("TypeName", &ChangeImage::TypeName)
        .Field("_image", &ChangeImage::_image)
        .Field("ImageName", &ChangeImage::ImageName)
        .Field("ActivateImage", &ChangeImage::ActivateImage)
        .Field("NoActivateImage", &ChangeImage::NoActivateImage)
        .Field("button", &ChangeImage::button)
        .Field("isActivate", &ChangeImage::isActivate)
        .Field("isImageChange", &ChangeImage::isImageChange)
        .Field("UiAnimation", &ChangeImage::UiAnimation)
        .Field("ClickEvent", &ChangeImage::ClickEvent)
        .Method("SetImage", &ChangeImage::SetImage)
        .Method("AddToGroupChangeImage", &ChangeImage::AddToGroupChangeImage);
}

void ChangeImage::Awake()
{
    if (!TypeName.empty()) AddChangeImage(TypeName, this);
    engine::Image* image = GetComponent<engine::Image>();
    if (!image) image = GetGameObject()->AddComponent<engine::Image>();
    _image = image;
    engine::Button* own = GetComponent<engine::Button>();
    if (!own) own = GetGameObject()->AddComponent<engine::Button>();
    button = own;
    // Unlike the image and the button, which are replaced by those of this object, a UITween that
    // is already set stays.
    if (!UiAnimation) UiAnimation = GetComponent<UITween>();
}

void ChangeImage::SetImage(bool bol)
{
    // A member that starts inactive therefore gets neither NoActivateImage nor Hide from a first
    // SetImage(false).
    if (isActivate == bol) return;
    isActivate = bol;
    if (engine::Image* image = _image.Get(); image && isImageChange)
        image->SetSprite(bol ? ActivateImage : NoActivateImage);
    if (UITween* tween = UiAnimation.Get()) {
        if (bol)
            tween->Show();
        else
            tween->Hide();
    }
}

void ChangeImage::AddToGroupChangeImage()
{
    AddChangeImage(TypeName, this);
}

void ChangeImage::AddChangeImage(const std::string& typeName, ChangeImage* changeImage)
{
    // Duplicates are not looked for; a member entered twice is visited twice, and its second
    // SetImage finds nothing to change.
    allChangeImage[typeName].emplace_back(changeImage);
}

void ChangeImage::ChangeImageState(std::string_view typeName, std::string_view showName)
{
    auto group = allChangeImage.find(typeName);
    if (group == allChangeImage.end()) {
        engine::Log::Error("不存在该类型--->" + std::string(typeName));
        return;
    }
    // Destroyed members drop out here; the walk uses a copy, since a tween may register new members.
    std::erase_if(group->second, [](const engine::Ref<ChangeImage>& member) { return member.IsEmpty(); });
    const std::vector<engine::Ref<ChangeImage>> members = group->second;
    for (const auto& member : members)
        if (ChangeImage* image = member.Get()) image->SetImage(image->ImageName == showName);
}
