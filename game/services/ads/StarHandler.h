#pragma once
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "game/services/ads/SDKComponent.h"

/// The star rating panel: hovering fills the stars up to the one under the pointer; any star opens
/// the rate page, "never" switches the prompt off, "maybe later" only closes.
class StarHandler : public engine::Behaviour {
public:
    std::string menuAnalyticsName = "rating";
    /// The object whose children are the stars.
    engine::Ref<engine::GameObject> StarRoot;
    std::shared_ptr<engine::Sprite> SelectedSprite;
    std::shared_ptr<engine::Sprite> UnselectedSprite;

    void StarClicked();
    void NeverClicked();
    void MaybeClicked();
    void HoverStar(int id);
    void HoverExitStar(int id);
    /// Counts menuAnalyticsName + " " + buttonType + " tap times {0}".
    void LogButtonClickEvent(const std::string& buttonType);

    void Start() override;
    void OnEnable() override;

    static void Reflect(engine::TypeBuilder<StarHandler>& t);

private:
    void FillStars(int upTo, bool selected);
};
