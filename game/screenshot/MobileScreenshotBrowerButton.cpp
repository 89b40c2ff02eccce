/*
 * Keeps the number of new pictures in the settings store and shows it on the gallery button as a
 * text and a dot. The count is static, so it can change before a button has started. Additions and
 * clearing pass through the static FreshElementCount, which clamps, saves and then redraws the
 * current button if there is one.
 */
#include "game/screenshot/MobileScreenshotBrowerButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/storage/SettingsStore.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/screenshot/MobileScreenshotManager.h"

namespace MobileScreenshot {

int MobileScreenshotBrowerButton::elementCount = 0;
// The store the count was last read from; it is compared by address and never dereferenced.
const void* MobileScreenshotBrowerButton::loadedFrom = nullptr;
engine::Ref<MobileScreenshotBrowerButton> MobileScreenshotBrowerButton::_instance;

MobileScreenshotBrowerButton* MobileScreenshotBrowerButton::Instance()
{
    return _instance.Get();
}

int MobileScreenshotBrowerButton::GetElementCount()
{
    engine::SettingsStore* store = engine::SettingsStore::Current();
    return store ? store->GetInt(kElementCountKey, 0) : 0;
}

void MobileScreenshotBrowerButton::SetElementCount(int count)
{
    if (engine::SettingsStore* store = engine::SettingsStore::Current()) store->SetInt(kElementCountKey, count);
}

void MobileScreenshotBrowerButton::EnsureLoaded()
{
    // The count of a previous run must be read before it is added to, whether or not a button has
    // started yet.
    const void* store = engine::SettingsStore::Current();
    // A different store makes the count stale and forces a new read. With no store at first, both
    // sides are null and the count stays 0.
    if (loadedFrom == store) return;
    loadedFrom = store;
    elementCount = GetElementCount();
    if (elementCount < 0) elementCount = 0;
}

void MobileScreenshotBrowerButton::FreshElementCount(int count)
{
    EnsureLoaded();
    // The count never goes below zero: adding -5 to 3 saves 0.
    elementCount = count < 0 ? 0 : count;
    SetElementCount(elementCount);
    if (auto* button = _instance.Get()) button->FreshElementCount(false);
}

void MobileScreenshotBrowerButton::AddElementCount(int count)
{
    EnsureLoaded();
    FreshElementCount(elementCount + count);
}

void MobileScreenshotBrowerButton::ClearElementCount()
{
    FreshElementCount(0);
}

// The stored value is left alone, so the next use reads it again.
void MobileScreenshotBrowerButton::ResetForTesting()
{
    loadedFrom = nullptr;
    elementCount = 0;
}

void MobileScreenshotBrowerButton::FreshElementCount(bool withoutTween)
{
    if (auto* text = targetElementCountText.Get()) text->SetText(std::to_string(elementCount));
    auto* dot = dotFlag.Get();
    if (!dot) return;
    // A scale tween still running would otherwise compete with the new one.
    engine::Tweens::KillTarget(dot);
    if (elementCount <= 0) {
        if (withoutTween)
            dot->SetLocalScale({0, 0, 0});
        else
            engine::TransformTween::Scale(dot, 0.0f, 0.2f).SetUpdate(true);
    } else if (withoutTween) {
        dot->SetLocalScale({1, 1, 1});
    } else if (dot->GetLocalScale().x != 1.0f) {
        engine::TransformTween::Scale(dot, 1.0f, 0.5f).SetEase(engine::Ease::OutBack).SetUpdate(true);
    } else {
        engine::TransformTween::Scale(dot, 1.2f, 0.2f).SetLoops(2, engine::LoopType::Yoyo).SetUpdate(true);
    }
}

void MobileScreenshotBrowerButton::ShowScreenshotBrowser()
{
    if (auto* m = MobileScreenshotManager::Instance()) m->Show(0);
}

void MobileScreenshotBrowerButton::ShowScreenshotBrowserWithIndex()
{
    EnsureLoaded();
    int index = elementCount;
    if (auto* m = MobileScreenshotManager::Instance()) m->Show(index);
}

void MobileScreenshotBrowerButton::Start()
{
    // The button started last becomes the one that static calls redraw.
    _instance = this;
    // The cast gives null for a plain transform.
    if (!rootTransform.Get()) rootTransform = dynamic_cast<engine::RectTransform*>(GetTransform());
    if (auto* button = GetGameObject()->GetComponent<engine::Button>()) {
        engine::Ref<MobileScreenshotBrowerButton> self(this);
        button->OnClick().AddListener([self] {
            if (auto* b = self.Get()) b->ShowScreenshotBrowser();
        });
    }
    // Unlike EnsureLoaded this reads the store even if it is the same one, then draws without a
    // tween so the dot does not animate on appearing.
    loadedFrom = engine::SettingsStore::Current();
    elementCount = GetElementCount();
    if (elementCount < 0) elementCount = 0;
    FreshElementCount(true);
}

void MobileScreenshotBrowerButton::Reset()
{
    rootTransform = dynamic_cast<engine::RectTransform*>(GetTransform());
}

void MobileScreenshotBrowerButton::Reflect(engine::TypeBuilder<MobileScreenshotBrowerButton>& t)
{
    t.Field("dotFlag", &MobileScreenshotBrowerButton::dotFlag)
        .Field("targetElementCountText", &MobileScreenshotBrowerButton::targetElementCountText)
        .Field("rootTransform", &MobileScreenshotBrowerButton::rootTransform)
        .Method("ShowScreenshotBrowser", &MobileScreenshotBrowerButton::ShowScreenshotBrowser)
        .Method("ShowScreenshotBrowserWithIndex", &MobileScreenshotBrowerButton::ShowScreenshotBrowserWithIndex)
        .Method("Reset", &MobileScreenshotBrowerButton::Reset);
}

}  // namespace MobileScreenshot
