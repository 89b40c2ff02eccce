#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace MobileScreenshot {

/// The gallery button, with a badge counting the pictures kept since the gallery was last opened.
/// The count lives in the settings store under "MobileScreenshotBrowerButton_ElementCount".
class MobileScreenshotBrowerButton : public engine::Behaviour {
public:
    static constexpr const char* kElementCountKey = "MobileScreenshotBrowerButton_ElementCount";
    static int elementCount;

    engine::Ref<engine::Transform> dotFlag;
    engine::Ref<engine::Text> targetElementCountText;
    engine::Ref<engine::RectTransform> rootTransform;

    /// The gallery button that started last, or null.
    static MobileScreenshotBrowerButton* Instance();
    static int GetElementCount();
    static void SetElementCount(int count);
    /// Sets the count (never below 0), stores it and refreshes the live button's badge.
    static void FreshElementCount(int count);
    /// Adds to the count; the stored count is read first when nothing has read it in this run.
    static void AddElementCount(int count);
    static void ClearElementCount();
    /// Forgets the in-memory count so the next use reads the store (a new run).
    static void ResetForTesting();

    void FreshElementCount(bool withoutTween);
    void ShowScreenshotBrowser();
    void ShowScreenshotBrowserWithIndex();

    void Start() override;
    void Reset();
    static void Reflect(engine::TypeBuilder<MobileScreenshotBrowerButton>& t);

private:
    static void EnsureLoaded();
    static const void* loadedFrom;
    static engine::Ref<MobileScreenshotBrowerButton> _instance;
};

}  // namespace MobileScreenshot
