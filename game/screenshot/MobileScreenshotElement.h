#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "game/screenshot/ScreenshotData.h"

namespace MobileScreenshot {

class MobileScreenshotManager;
class MobileScreenshotScrollView;

/// One page of the gallery (or the preview's picture): shows one record's picture, or the empty
/// colour when it has none.
class MobileScreenshotElement : public engine::Behaviour {
public:
    engine::Ref<engine::Image> image;
    engine::Ref<MobileScreenshotScrollView> scrollView;
    engine::Ref<MobileScreenshotManager> manager;
    engine::Color emptyColor{0.5f, 0.5f, 0.5f, 1};
    ScreenshotDataPtr data;

    /// Width of the image's rectangle (0 without an image).
    float Width() const;
    /// The element's local x.
    float Position() const;
    void SetPosition(float x);
    /// True when the image is within half a width of the view's show position.
    bool ShowedFlag() const;
    /// Shows `targetData`, reloading only when it is another record or its sprite changed.
    void Load(const ScreenshotDataPtr& targetData);
    void ReLoad();
    void Clear();

    void Reset();
    static void Reflect(engine::TypeBuilder<MobileScreenshotElement>& t);
};

}  // namespace MobileScreenshot
