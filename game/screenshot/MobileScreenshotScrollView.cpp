/*
 * Slides a row of picture pages by moving pageRoot along x, where page i is centred when the row
 * stands at -i * pageDistance(). Load takes the records, builds the ring of elements and jumps to
 * a page; PageStep and the drag handlers only set targetPagePosition and a speed. Update then does
 * the work each frame: it moves the row towards the target, carries elements round the ring and
 * hands them the records near the current page. Page numbers run below 0 and past the list's end,
 * and are wrapped only when an element or record is looked up.
 */
#include "game/screenshot/MobileScreenshotScrollView.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/ObjectCloner.h"
#include "game/core/TimeManager.h"
#include "game/screenshot/MobileScreenshotElement.h"
#include "game/screenshot/MobileScreenshotManager.h"

namespace MobileScreenshot {

namespace {
// Counts decimal digits without the sign; 0 counts as one digit, and 120 goes 120, 12, 1 and gives
// 3.
int Digits(int n)
{
    int d = 1;
    for (n = n < 0 ? -n : n; n >= 10; n /= 10) ++d;
    return d;
}

// Zeros go in before the sign does, so digits counts the number alone: (7, 2) gives "07" and (-7,
// 3) gives "-007".
std::string Padded(int value, int digits)
{
    std::string s = std::to_string(value < 0 ? -value : value);
    if (int(s.size()) < digits) s.insert(0, size_t(digits) - s.size(), '0');
    return value < 0 ? "-" + s : s;
}

void SetButton(engine::Button* b, bool on)
{
    if (!b) return;
    b->SetInteractable(on);
    b->GetGameObject()->SetActive(on);
}
}  // namespace

float MobileScreenshotScrollView::pageDistance() const
{
    auto* prefab = elementPrefab.Get();
    // Without a prefab the distance is just pagesOffset, which can be 0, so code that divides by
    // it or loops on it checks first.
    return (prefab ? prefab->Width() : 0) + pagesOffset;
}

float MobileScreenshotScrollView::PagePosition() const
{
    auto* root = pageRoot.Get();
    return root ? root->GetLocalPosition().x : 0;
}

void MobileScreenshotScrollView::SetPagePosition(float x)
{
    auto* root = pageRoot.Get();
    if (!root) return;
    engine::Vector3 p = root->GetLocalPosition();
    p.x = x;
    root->SetLocalPosition(p);
}

// C++ remainders take the sign of the dividend, hence the correction: -1 % 5 is -1 and becomes 4.
// An empty list gives 0, which is not a valid index, so callers test for emptiness themselves.
int MobileScreenshotScrollView::RepeatIndex(int index, int count)
{
    if (count == 0) return 0;
    int r = index % count;
    return r < 0 ? r + count : r;
}

MobileScreenshotElement* MobileScreenshotScrollView::Element(int index) const
{
    if (screenshotElementList.empty()) return nullptr;
    // Works because element k starts at page k and is only moved by whole ring lengths, so it
    // stays on pages that equal k modulo the ring size.
    return screenshotElementList[size_t(RepeatIndex(index, int(screenshotElementList.size())))].Get();
}

ScreenshotDataPtr MobileScreenshotScrollView::Data(int index) const
{
    if (dataList.empty()) return ScreenshotData::Empty();
    return dataList[size_t(RepeatIndex(index, int(dataList.size())))];
}

// The page is worked out from the row's position on each call, and the field is just refreshed
// with it. The result is unwrapped: it can be negative or beyond the list.
int MobileScreenshotScrollView::CurrentDataIndex()
{
    _currentDataIndex = CaculatePageIndex(PagePosition());
    return _currentDataIndex;
}

void MobileScreenshotScrollView::SetCurrentDataIndex(int v)
{
    // Has to come first, as it computes the targetPagePosition that the row then jumps to.
    SetTargetDataIndex(v);
    _currentDataIndex = v;
    SetPagePosition(targetPagePosition);
}

int MobileScreenshotScrollView::TargetDataIndex()
{
    _targetDataIndex = CaculatePageIndex(targetPagePosition);
    return _targetDataIndex;
}

void MobileScreenshotScrollView::SetTargetDataIndex(int v)
{
    targetPagePosition = -pageDistance() * float(v);
    _targetDataIndex = v;
    // Speed is distance over duration, so a slide takes pageMoveDuration however far it goes: two
    // pages of 1090 in 1 second run at 2180 units per second.
    pageMoveSpeed = std::fabs(targetPagePosition - PagePosition()) / pageMoveDuration;
}

int MobileScreenshotScrollView::DataIndex(const MobileScreenshotElement* elemet) const
{
    if (!elemet) return -1;
    int found = -1;
    // The search does not stop at a match, so of several records with the same path the last one
    // wins; -1 means none matched.
    for (size_t i = 0; i < dataList.size(); ++i)
        if (ScreenshotData::Equals(dataList[i], elemet->data)) found = int(i);
    return found;
}

// Rounds to the nearest page and flips the sign, since the row moves left as pages go up. With a
// distance of 1090, position -2800 truncates to -2; it lies beyond -2180 - 545 = -2725, so n
// becomes -3 and the page is 3.
int MobileScreenshotScrollView::CaculatePageIndex(float position) const
{
    float d = pageDistance();
    if (d == 0) return 0;
    int n = int(position / d);
    if (position > 0 && position > float(n) * d + 0.5f * d) n += 1;
    if (position < 0 && position < float(n) * d - 0.5f * d) n -= 1;
    return -n;
}

void MobileScreenshotScrollView::Init()
{
    if (preLoadDataLimit < -1) preLoadDataLimit = -1;
    // Makes the ring fit the record limit, then makes the limit odd so that the kept window has
    // equal sides. A limit of 4 with 3 elements per side shrinks the sides to (4 - 1) / 2 = 1 and
    // raises the limit to 5.
    if (preLoadDataLimit != -1) {
        if (2 * preLoadCountInSidee + 1 > preLoadDataLimit) preLoadCountInSidee = (preLoadDataLimit - 1) / 2;
        if (preLoadDataLimit % 2 == 0) preLoadDataLimit += 1;
    }
    if (preLoadCountInSidee < 0) preLoadCountInSidee = 0;
    if (!screenshotElementList.empty()) return;
    auto* prefab = elementPrefab.Get();
    if (!prefab) return;
    engine::GameObject* templateObject = prefab->GetGameObject();
    // The template is only a pattern and stays switched off; the clones are switched on one by
    // one.
    templateObject->SetActive(false);
    const int ringSize = 2 * preLoadCountInSidee + 1;
    const int digits = Digits(ringSize);
    engine::Transform* parent = templateObject->GetTransform()->GetParent();
    for (int i = 0; i < ringSize; ++i) {
        engine::GameObject* clone = engine::Instantiate(templateObject, parent, true);
        if (!clone) continue;
        clone->SetActive(true);
        engine::Transform* t = clone->GetTransform();
        t->SetLocalPosition({float(i) * pageDistance(), 0, 0});
        t->SetLocalRotation(templateObject->GetTransform()->GetLocalRotation());
        t->SetLocalScale(templateObject->GetTransform()->GetLocalScale());
        clone->SetName("Element_" + Padded(i, digits));
        auto* element = clone->GetComponent<MobileScreenshotElement>();
        if (!element) continue;
        element->emptyColor = elementEmptyColor;
        element->scrollView = this;
        if (!element->manager.Get()) element->manager = manager;
        screenshotElementList.emplace_back(element);
    }
}

void MobileScreenshotScrollView::LoadAllSprites()
{
    // Decodes the whole list in one go, whatever preLoadDataLimit says; records outside the window
    // are dropped later by FreshElementDatas.
    for (auto& d : dataList)
        if (d) d->Load(manager.Get());
}

void MobileScreenshotScrollView::Load(std::vector<ScreenshotDataPtr> list, int showIndex)
{
    dataList = std::move(list);
    Init();
    const int count = int(dataList.size());
    SetButton(leftButton.Get(), count > 1);
    SetButton(rightButton.Get(), count > 1);
    if (auto* tip = emptyListTip.Get()) tip->SetActive(count == 0);
    // A negative showIndex leaves the row where it stood, and the page is then read back from that
    // position.
    if (showIndex >= 0) {
        SetTargetDataIndex(showIndex);
        _currentDataIndex = showIndex;
        SetPagePosition(targetPagePosition);
    }
    for (auto& e : screenshotElementList)
        if (auto* el = e.Get()) el->Clear();
    LoadAllSprites();
    int i = CaculatePageIndex(PagePosition());
    _currentDataIndex = i;
    // The row may have stood many pages out, so its page is folded into the new list: page 7 with
    // 3 records becomes 1.
    int j = RepeatIndex(i, count);
    if (j < 0)
        j = 0;
    else if (j > count - 1)
        j = count - 1;
    ShowPageElement(j, true);
}

void MobileScreenshotScrollView::PageStep(int step)
{
    PageStep(step, false);
}

void MobileScreenshotScrollView::PageStep(int step, bool withoutTween)
{
    // Steps count from the target, not from the page now in view, so quick presses add up: two
    // steps of +1 from page 2 end on page 4 even if the first slide is still running.
    _targetDataIndex = CaculatePageIndex(targetPagePosition);
    ShowPageElement(_targetDataIndex + step, withoutTween);
}

void MobileScreenshotScrollView::ShowPageElement(int targetIndex, bool withoutTween)
{
    const int count = int(dataList.size());
    // Keeps endless scrolling from pushing the row ever further out. With 3 records and
    // loopClampCount 5, page 16 exceeds 15 and becomes page 1, with row and target both moved by
    // 15 distances. As the shift is a multiple of count the same record is shown, and the
    // remaining slide keeps its length. The elements catch up in FreshPagePosition.
    if (count > 1 && std::abs(targetIndex) > count * loopClampCount) {
        int s = targetIndex >= 0 ? 1 : -1;
        int shift = count * loopClampCount * s;
        targetPagePosition += pageDistance() * float(shift);
        SetPagePosition(PagePosition() + pageDistance() * float(shift));
        targetIndex -= shift;
    }
    // Without looping, the buttons go dead at the two ends; with looping they stay as Load set
    // them.
    if (!loop && count > 1) {
        if (auto* l = leftButton.Get()) l->SetInteractable(targetIndex != 0);
        if (auto* r = rightButton.Get()) r->SetInteractable(targetIndex < count - 1);
    }
    SetTargetDataIndex(targetIndex);
    if (withoutTween) {
        _currentDataIndex = targetIndex;
        SetPagePosition(targetPagePosition);
    }
    // Computed again because a jump has just closed the distance; the speed is then 0 and the row
    // rests.
    pageMoveSpeed = std::fabs(targetPagePosition - PagePosition()) / pageMoveDuration;
    _targetDataIndex = CaculatePageIndex(targetPagePosition);
    FreshIndexTextInfo(_targetDataIndex);
}

void MobileScreenshotScrollView::FreshIndexTextInfo(int index)
{
    auto* text = pageIndexText.Get();
    if (!text) return;
    const int count = int(dataList.size());
    const int digits = Digits(count);
    pageIndexFormat = "D" + std::to_string(digits);
    // Shown from 1 and wrapped: with 12 records, page 0 reads "01 / 12" and page -1 reads "12 /
    // 12".
    int shown = count == 0 ? 0 : RepeatIndex(index, count) + 1;
    text->SetText(Padded(shown, digits) + " / " + Padded(count, digits));
}

void MobileScreenshotScrollView::FreshPagePosition(float unscaledDelta)
{
    // During a drag the row is only read, never moved, so the slide does not pull against the
    // finger.
    if (onDraging) {
        _currentDataIndex = CaculatePageIndex(PagePosition());
        FreshIndexTextInfo(_currentDataIndex);
    } else {
        float pos = PagePosition();
        float step = pageMoveSpeed * unscaledDelta;
        float diff = targetPagePosition - pos;
        // Lands exactly on the target once the rest is within one step, which prevents
        // overshooting and trembling around it.
        SetPagePosition(std::fabs(diff) <= step ? targetPagePosition : pos + (diff > 0 ? step : -step));
    }
    const float d = pageDistance();
    const float S = float(preLoadCountInSidee);
    const float N = float(screenshotElementList.size());
    const float page = PagePosition();
    for (auto& ref : screenshotElementList) {
        auto* e = ref.Get();
        // A distance of 0 would make the loops below add nothing and never end. They move an
        // element by a whole ring once it is too far to one side: with distance 100 and one
        // element per side, -180 relative to the view becomes 120.
        if (!e || d <= 0) continue;
        while (e->Position() + page < -0.25f * d - S * d) e->SetPosition(e->Position() + d * N);
        while (e->Position() + page > S * d + 0.25f * d) e->SetPosition(e->Position() - d * N);
    }
    if (auto* flag = loadingFlag.Get()) {
        auto* current = Element(CaculatePageIndex(page));
        // The wait sign turns while the current element's image or its record has no sprite; it is
        // hidden by zero scale, not by deactivating it.
        bool loading =
            !dataList.empty() && current &&
            ((current->image.Get() && !current->image->GetSprite()) || (current->data && !current->data->sprite));
        if (loading) {
            flag->SetLocalScale({1, 1, 1});
            flag->Rotate({0, 0, 1}, rotationSpeed * unscaledDelta);
        } else {
            flag->SetLocalScale({0, 0, 0});
        }
    }
    int t = CaculatePageIndex(PagePosition());
    _currentDataIndex = t;
    FreshElementDatas(t);
}

void MobileScreenshotScrollView::FreshElementDatas(int t)
{
    auto load = [&](int page) {
        if (auto* e = Element(page)) e->Load(Data(page));
    };
    // The page in view is served first, then its neighbours in pairs going outwards.
    load(t);
    for (int i = 1; i <= preLoadCountInSidee; ++i) {
        load(t + i);
        load(t - i);
    }
    const int count = int(dataList.size());
    // Records are dropped only if the limit exceeds the ring; otherwise the window could exclude a
    // record that an element is showing.
    if (preLoadDataLimit != -1 && preLoadDataLimit > 2 * preLoadCountInSidee + 1 && count > preLoadDataLimit) {
        for (int j = 0; j < count; ++j)
            if (!InPreLoadRange(j, t) && dataList[size_t(j)]) dataList[size_t(j)]->Dispose();
    }
}

// Measures the distance both directly and around the list's ends. With 10 records and a limit of
// 7, h is 3: seen from page 0, index 8 is kept because 8 - 10 = -2, while index 5 gives -5 and is
// not.
bool MobileScreenshotScrollView::InPreLoadRange(int index, int showedIndex) const
{
    const int h = (preLoadDataLimit - 1) / 2;
    const int diff = index - showedIndex;
    const int count = int(dataList.size());
    if (diff == 0) return true;
    if ((diff > 0 && diff <= h) || (diff < 0 && diff >= -h)) return true;
    if (diff > h && diff - count >= -h) return true;
    if (diff < -h && diff + count <= h) return true;
    return false;
}

void MobileScreenshotScrollView::OnBeginDrag()
{
    onDraging = true;
    _currentDataIndex = CaculatePageIndex(PagePosition());
    SetTargetDataIndex(_currentDataIndex);
}

void MobileScreenshotScrollView::OnEndDrag()
{
    onDraging = false;
    _currentDataIndex = CaculatePageIndex(PagePosition());
    // Snaps to the nearest page: with a distance of 1090, letting go at -1500 returns to page 1 at
    // -1090.
    SetTargetDataIndex(_currentDataIndex);
}

void MobileScreenshotScrollView::Update()
{
    // Unscaled time keeps the slide and the wait sign moving while OnEnable's freeze is held.
    FreshPagePosition(engine::Time::UnscaledDeltaTime());
}

void MobileScreenshotScrollView::OnEnable()
{
    if (setTimeScale) TimeManager::FreezeTime(GetGameObject());
}

void MobileScreenshotScrollView::OnDisable()
{
    // Does not look at setTimeScale, so clearing that flag while the gallery is open still leads
    // to a release.
    TimeManager::UnFreezeTime(GetGameObject());
}

// The records are shared and can outlive the gallery; Dispose only empties them, and a later Load
// reads the file again.
void MobileScreenshotScrollView::OnDestroy()
{
    TimeManager::UnFreezeTime(GetGameObject());
    // Pictures decoded for the gallery go with it.
    for (auto& d : dataList)
        if (d) d->Dispose();
}

void MobileScreenshotScrollView::Reset()
{
    GetGameObject()->SetName(MobileScreenshotManager::GetShortTypeName<MobileScreenshotScrollView>(
        "MobileScreenshot.MobileScreenshotScrollView"));
}

void MobileScreenshotScrollView::Reflect(engine::TypeBuilder<MobileScreenshotScrollView>& t)
{
    // Runtime state such as dataList, onDraging and the target position is left out. PageStep has
    // two overloads, so the cast is needed to pick the one taking a single int.
    t.Field("setTimeScale", &MobileScreenshotScrollView::setTimeScale)
        .Field("manager", &MobileScreenshotScrollView::manager)
        .Field("preLoadCountInSidee", &MobileScreenshotScrollView::preLoadCountInSidee)
        .Field("preLoadDataLimit", &MobileScreenshotScrollView::preLoadDataLimit)
        .Field("loop", &MobileScreenshotScrollView::loop)
        .Field("elementPrefab", &MobileScreenshotScrollView::elementPrefab)
        .Field("elementEmptyColor", &MobileScreenshotScrollView::elementEmptyColor)
        .Field("showPosition", &MobileScreenshotScrollView::showPosition)
        .Field("pagesOffset", &MobileScreenshotScrollView::pagesOffset)
        .Field("pageRoot", &MobileScreenshotScrollView::pageRoot)
        .Field("pageMoveDuration", &MobileScreenshotScrollView::pageMoveDuration)
        .Field("loopClampCount", &MobileScreenshotScrollView::loopClampCount)
        .Field("loadingFlag", &MobileScreenshotScrollView::loadingFlag)
        .Field("rotationSpeed", &MobileScreenshotScrollView::rotationSpeed)
        .Field("leftButton", &MobileScreenshotScrollView::leftButton)
        .Field("rightButton", &MobileScreenshotScrollView::rightButton)
        .Field("emptyListTip", &MobileScreenshotScrollView::emptyListTip)
        .Field("pageIndexText", &MobileScreenshotScrollView::pageIndexText)
        .Method("OnBeginDrag", &MobileScreenshotScrollView::OnBeginDrag)
        .Method("OnEndDrag", &MobileScreenshotScrollView::OnEndDrag)
        .Method("OnDrag", &MobileScreenshotScrollView::OnDrag)
        .Method("PageStep",
                static_cast<void (MobileScreenshotScrollView::*)(int)>(&MobileScreenshotScrollView::PageStep))
        .Method("Reset", &MobileScreenshotScrollView::Reset);
}

}  // namespace MobileScreenshot
