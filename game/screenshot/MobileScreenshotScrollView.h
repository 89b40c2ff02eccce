#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screenshot/ScreenshotData.h"

namespace MobileScreenshot {

class MobileScreenshotElement;
class MobileScreenshotManager;

/// The gallery: pages of pictures newest first, wrapping around, shown on a ring of
/// 2 x preLoadCountInSidee + 1 elements that are moved from one side to the other as the row scrolls.
/// While active it holds a freeze lock of the time manager (when setTimeScale is on).
class MobileScreenshotScrollView : public engine::Behaviour {
public:
    bool setTimeScale = true;
    engine::Ref<MobileScreenshotManager> manager;
    int preLoadCountInSidee = 1;
    int preLoadDataLimit = -1;
    bool loop = true;
    std::vector<ScreenshotDataPtr> dataList;
    std::vector<engine::Ref<MobileScreenshotElement>> screenshotElementList;
    engine::Ref<MobileScreenshotElement> elementPrefab;
    engine::Color elementEmptyColor{0.5f, 0.5f, 0.5f, 1};
    engine::Ref<engine::RectTransform> showPosition;
    float pagesOffset = 10;
    engine::Vector3 pageLocalPositionVector;
    engine::Ref<engine::RectTransform> pageRoot;
    float targetPagePosition = 0;
    float pageMoveSpeed = 800;
    float pageMoveDuration = 1;
    int loopClampCount = 5;
    engine::Ref<engine::Transform> loadingFlag;
    float rotationSpeed = 180;
    engine::Ref<engine::Button> leftButton;
    engine::Ref<engine::Button> rightButton;
    engine::Ref<engine::GameObject> emptyListTip;
    engine::Ref<engine::Text> pageIndexText;
    std::string pageIndexFormat;
    bool onDraging = false;

    /// Takes `list` and shows page `showIndex` (below 0: the page nearest the row's position).
    void Load(std::vector<ScreenshotDataPtr> list, int showIndex);
    void PageStep(int step);
    void PageStep(int step, bool withoutTween);
    void ShowPageElement(int targetIndex, bool withoutTween);
    void OnBeginDrag();
    void OnDrag() {}
    void OnEndDrag();
    /// Builds the ring once; a preLoadDataLimit below -1 counts as -1.
    void Init();
    void LoadAllSprites();
    void FreshPagePosition(float unscaledDelta);
    void FreshElementDatas(int targetIndex);
    void FreshIndexTextInfo(int index);
    bool InPreLoadRange(int index, int showedIndex) const;
    int CaculatePageIndex(float position) const;

    float pageDistance() const;
    float PagePosition() const;
    void SetPagePosition(float x);
    float LimitPosition() const { return pageDistance() * float(preLoadCountInSidee); }
    static int RepeatIndex(int index, int count);
    MobileScreenshotElement* Element(int index) const;
    ScreenshotDataPtr Data(int index) const;
    int CurrentDataIndex();
    void SetCurrentDataIndex(int v);
    int TargetDataIndex();
    void SetTargetDataIndex(int v);
    MobileScreenshotElement* currentElement() { return Element(CurrentDataIndex()); }
    ScreenshotDataPtr currentData() { return Data(CurrentDataIndex()); }
    int DataIndex(const MobileScreenshotElement* elemet) const;
    int DataIndexOfElement(int screenshotElementIndex) const { return DataIndex(Element(screenshotElementIndex)); }

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Reset();
    static void Reflect(engine::TypeBuilder<MobileScreenshotScrollView>& t);

private:
    int _currentDataIndex = 0;
    int _targetDataIndex = 0;
};

}  // namespace MobileScreenshot
