/*
 * Puts one record's picture into an image and answers where that image stands relative to the
 * view. Load decides whether anything changed, ReLoad fetches the sprite through the record, and
 * Clear is the fallback for an empty record. The held record and the sprite in the image are
 * tracked separately, which is what lets Load notice that they no longer match.
 */
#include "game/screenshot/MobileScreenshotElement.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/screenshot/MobileScreenshotManager.h"
#include "game/screenshot/MobileScreenshotScrollView.h"

namespace MobileScreenshot {

float MobileScreenshotElement::Width() const
{
    auto* img = image.Get();
    if (!img) return 0;
    // An image whose transform is not a RectTransform counts as having width 0.
    auto* rect = dynamic_cast<engine::RectTransform*>(img->GetTransform());
    return rect ? rect->GetRect().width : 0;
}

float MobileScreenshotElement::Position() const
{
    return GetTransform()->GetLocalPosition().x;
}

void MobileScreenshotElement::SetPosition(float x)
{
    // Reading the whole position first keeps y and z as they are.
    engine::Vector3 p = GetTransform()->GetLocalPosition();
    p.x = x;
    GetTransform()->SetLocalPosition(p);
}

bool MobileScreenshotElement::ShowedFlag() const
{
    auto* view = scrollView.Get();
    auto* img = image.Get();
    if (!view || !img || !view->showPosition.Get()) return false;
    float dx = img->GetTransform()->GetPosition().x - view->showPosition->GetPosition().x;
    // At a width of 1000, offsets from -500 to 500 count as shown, both ends included.
    return std::fabs(dx) <= Width() * 0.5f;
}

void MobileScreenshotElement::Load(const ScreenshotDataPtr& targetData)
{
    // Filled on first use, because ReLoad hands the manager to the record.
    if (!manager.Get()) manager = MobileScreenshotManager::Instance();
    if (!ScreenshotData::Equals(targetData, data)) {
        data = targetData;
        ReLoad();
        return;
    }
    auto* img = image.Get();
    // The record is the same, but its sprite may have been replaced or dropped since the image
    // received it.
    if (targetData && img && img->GetSprite() != targetData->sprite) ReLoad();
}

void MobileScreenshotElement::ReLoad()
{
    if (ScreenshotData::IsNullOrEmpty(data)) {
        Clear();
        return;
    }
    auto sprite = data->Load(manager.Get());
    if (auto* img = image.Get()) {
        img->SetSprite(sprite);
        // A picture that cannot be shown keeps the empty colour rather than a blank white page.
        img->SetColor(sprite ? engine::Color{1, 1, 1, 1} : emptyColor);
    }
}

// Only the image is emptied; `data` stays, so loading the same record again with a sprite finds a
// mismatch and reloads.
void MobileScreenshotElement::Clear()
{
    if (auto* img = image.Get()) {
        img->SetSprite(nullptr);
        img->SetColor(emptyColor);
    }
}

void MobileScreenshotElement::Reset()
{
    // Replaces whatever image was linked with the one on this object.
    image = GetGameObject()->GetComponent<engine::Image>();
}

void MobileScreenshotElement::Reflect(engine::TypeBuilder<MobileScreenshotElement>& t)
{
    t.Field("image", &MobileScreenshotElement::image)
        .Field("scrollView", &MobileScreenshotElement::scrollView)
        .Field("manager", &MobileScreenshotElement::manager)
        .Field("emptyColor", &MobileScreenshotElement::emptyColor)
        .Method("Reset", &MobileScreenshotElement::Reset);
}

}  // namespace MobileScreenshot
