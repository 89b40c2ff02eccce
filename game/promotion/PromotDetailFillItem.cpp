/*
 * Binds a game record to the card's widgets and keeps the downloaded parts current by polling.
 * FillInfo gets a loader for each slot, collects the resource ids from those loaders, checks the
 * slots at once and then fills the texts and buttons. Update repeats the slot check every frame,
 * which is how a finished download reaches an image or a video listener and how a failed one is
 * handed to the manager for another try. Clicks and displays are reported with the ids collected
 * at fill time.
 */
#include "game/promotion/PromotDetailFillItem.h"

#include <exception>

#include "engine/math/Random.h"
#include "game/promotion/PromotDebug.h"
#include "game/promotion/PromotPlatForm.h"
#include "game/promotion/PromotSystemManagers.h"

namespace PromotSystem {

namespace {

// Reached on each check while a loader still reads as failed, so the manager can get the same
// loader many times. Without a manager nothing is queued, and the next check tries again.
void ReloadLater(const PromotResourceInfoLoader::Ptr& loader)
{
    if (PromotSystemManagers* manager = PromotSystemManagers::Instance()) manager->StartReLoadFailResourceDatas(loader);
}

}  // namespace

// ---------------------------------------------------------------- slots

bool PromotDetailFillItem::DetailResourceInfo::CheckInfo()
{
    if (!infoLoader) return false;
    if (infoLoader->state == PromotResourceInfoLoaderState::Failed) {
        ReloadLater(infoLoader);
        return false;
    }
    // A loader that has neither failed nor succeeded is simply not ready; no retry is asked for.
    return infoLoader->state == PromotResourceInfoLoaderState::Success;
}

bool PromotDetailFillItem::ImageInfo::CheckInfo()
{
    // Leaving before the image is touched is what lets a card keep its pictures after ClearInfo
    // has dropped the loaders.
    if (!image || !infoLoader) return false;
    if (infoLoader->state == PromotResourceInfoLoaderState::Failed) {
        ReloadLater(infoLoader);
        return false;
    }
    std::shared_ptr<engine::Sprite> sprite = infoLoader->GetSprite();
    // The comparison spares the image a new assignment every frame. A null sprite is passed on as
    // well, so a loader without a picture empties an image that still shows an earlier one.
    if (image->GetSprite() != sprite) image->SetSprite(sprite);
    return sprite != nullptr;
}

bool PromotDetailFillItem::VideoInfo::CheckInfo()
{
    const bool ready = DetailResourceInfo::CheckInfo();
    // Not ready counts as an empty path. When a slot moves from a finished video to one still
    // loading, listeners get the empty path first and the new path once it has loaded.
    nowVideo = ready ? infoLoader->GetFilePath() : std::string();
    // hasInited forces a report on the very first check, when an empty path would otherwise equal
    // the initial preVideo and go unreported.
    if (nowVideo != preVideo || !hasInited) {
        hasInited = true;
        // Stored before the event fires, so a listener that asks reportedPath() already gets the
        // new path, and a check started from inside a listener does not report it twice.
        preVideo = nowVideo;
        stateChangeEvent.Invoke(nowVideo);
    }
    return ready;
}

int PromotDetailFillItem::VideoInfo::AddStateChangeListener(std::function<void(const std::string&)> listener)
{
    // The wrapper owns the listener and catches what it throws; otherwise the exception would
    // travel through the event into CheckInfo and the card's Update.
    return stateChangeEvent.AddListener([listener = std::move(listener)](std::string path) {
        try {
            listener(path);
        } catch (const std::exception& e) {
            PromotDebug::LogError("Invoke VideoStateChageEvent :" + path + " -> exception :" + e.what());
        } catch (...) {
            PromotDebug::LogError("Invoke VideoStateChageEvent :" + path + " -> exception :unknown");
        }
    });
}

// Null when the game, the resource or the manager is absent. Such a slot reads as not ready and
// adds no resource id.
PromotResourceInfoLoader::Ptr PromotDetailFillItem::LoaderFor(const PromotGame* game, PromotResourceType type)
{
    if (!game) return nullptr;
    const PromotResponseBodyResourceInfo* resource = game->GetResource(type, false);
    if (!resource) return nullptr;
    PromotSystemManagers* manager = PromotSystemManagers::Instance();
    return manager ? manager->GetResourceLoader(true, resource) : nullptr;
}

// ---------------------------------------------------------------- card

engine::RectTransform* PromotDetailFillItem::rectTransform()
{
    if (!_rectTransform) _rectTransform = engine::RectTransform::Of(this);
    return _rectTransform.Get();
}

void PromotDetailFillItem::FillInfo(const std::shared_ptr<PromotGame>& info)
{
    // Checked before it is kept: a refused record must not replace the game the card shows.
    if (!info || (info->game_id.empty() && info->name.empty())) {
        // ReFillInfo on a cleared card ends here too, because it passes the null gameInfo.
        PromotDebug::LogError("Null Game Info");
        return;
    }
    gameInfo = info;
    // The loaders must be bound first: UpdateResourceIds reads the ids from them and CheckInfos
    // reads their state.
    GetInfoLoaders(info.get(), imageInfos);
    GetInfoLoaders(info.get(), videoInfos);
    UpdateResourceIds();
    CheckInfos();
    // Turns a rating out of 5 into a fill fraction: 4.5 gives 0.9.
    FillInfo(rating_value.Get(), float(info->rating_value) / 5.0f);
    FillInfo(rating_ValueText.Get(), info->GetRatingValueShowString());
    FillInfo(gameName.Get(), info->name);
    FillInfo(rating_Count.Get(), info->GetRatingCountShowString());
    FillInfo(install.Get(), info->GetInstallCountShowString());
    FillInfo(price.Get(), info->price);
    SetDownLoadButtons(info->IsFreeDownload());
    PromotSystemManagers* manager = PromotSystemManagers::Instance();
    SetPlatformType(platformFlags, manager ? manager->platform() : PromotPlatForm::GetTargetPromotPlatform());
    // Drawn anew on every fill, so refilling the same game can change the decoration and the
    // download button.
    SetRandomShowItems();
}

void PromotDetailFillItem::ClearInfo()
{
    gameInfo = nullptr;
    GetInfoLoaders(nullptr, imageInfos);
    GetInfoLoaders(nullptr, videoInfos);
    // With the loaders gone, this check makes each video slot that had a path report an empty one.
    // Name, price and the other texts stay as they were.
    CheckInfos();
}

void PromotDetailFillItem::UpdateResourceIds()
{
    // Emptied first so that refills do not pile up ids. Slots without a loader are skipped, so
    // positions need not match the slots: if the first of two image slots has none, the first id
    // belongs to the second.
    resource_ids.clear();
    AddResourceIds(resource_ids, imageInfos);
    AddResourceIds(resource_ids, videoInfos);
}

// Only tells the listeners which card was clicked; counting the click and opening the store page
// are separate calls.
void PromotDetailFillItem::InvokeClickEvent()
{
    onClickEvent.Invoke(this);
}

void PromotDetailFillItem::SendClickPromotEvent()
{
    if (!gameInfo) return;
    if (PromotSystemManagers* manager = PromotSystemManagers::Instance())
        manager->AddClickEvent(*gameInfo, resource_ids);
}

void PromotDetailFillItem::SendDisplayedPromotEvent(bool checkSendCondition)
{
    if (!gameInfo) return;
    if (PromotSystemManagers* manager = PromotSystemManagers::Instance())
        manager->AddDisplayedEvent(*gameInfo, resource_ids, checkSendCondition);
}

void PromotDetailFillItem::OpenPromotItem()
{
    if (!gameInfo) return;
    PromotPlatForm::OpenMarketPage(gameInfo->url);
}

void PromotDetailFillItem::SetDownLoadButtons(bool isFree)
{
    // Both lists are hidden first, so the button picked by an earlier fill cannot stay beside the
    // new one.
    SetActive(payforDownLoadButtons, false);
    SetActive(freeDownLoadButtons, false);
    const auto& from = isFree ? freeDownLoadButtons : payforDownLoadButtons;
    const int at = RandomIndex(int(from.size()));
    // An empty list gives -1, and then no download button is shown.
    if (at >= 0) SetActive(from[size_t(at)].Get(), true);
}

void PromotDetailFillItem::SetRandomShowItems()
{
    const int at = RandomIndex(int(randomShowItems.size()));
    if (at < 0) return;
    // At most one item stays on; if the picked entry is null, none does.
    for (size_t i = 0; i < randomShowItems.size(); ++i) SetActive(randomShowItems[i].Get(), int(i) == at);
}

void PromotDetailFillItem::SetPlatformType(const std::vector<PromotPlatformTypeFlags>& flags,
                                           PromotPlatformType targetType)
{
    // Entries are applied in order, so an object listed under two platforms keeps the answer of
    // the later entry.
    for (const PromotPlatformTypeFlags& entry : flags) SetActive(entry.platformFlags, entry.platformType == targetType);
}

int PromotDetailFillItem::RandomIndex(int n)
{
    if (n <= 0) return -1;
    // The range is a whole multiple of n, so each remainder is equally likely: for n = 3 the draw
    // is 0..299, each index has 100 values, and 200 gives 2. 100 * n must fit in an int, which for
    // 32 bits means n up to 21474836.
    const int r = engine::Random::Global().Range(0, 100 * n);
    return r % n;
}

void PromotDetailFillItem::FillInfo(engine::Text* text, const std::string& value)
{
    if (text && text->GetText() != value) text->SetText(value);
}

void PromotDetailFillItem::FillInfo(engine::Image* image, float fillAmount)
{
    if (image) image->SetFillAmount(fillAmount);
}

void PromotDetailFillItem::SetActive(engine::GameObject* object, bool active)
{
    // Destroyed objects are skipped, so a card can still be filled after some of its objects are
    // gone.
    if (object && !object->IsDestroyed() && object->ActiveSelf() != active) object->SetActive(active);
}

void PromotDetailFillItem::SetActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active)
{
    for (const auto& object : objects) SetActive(object.Get(), active);
}

void PromotDetailFillItem::CheckInfos()
{
    CheckDetailInfos(imageInfos);
    CheckDetailInfos(videoInfos);
}

void PromotDetailFillItem::Update()
{
    CheckInfos();
}

// ---------------------------------------------------------------- reflection

void PromotDetailFillItem::PromotPlatformTypeFlags::Reflect(engine::TypeBuilder<PromotPlatformTypeFlags>& t)
{
    t.Field("platformType", &PromotPlatformTypeFlags::platformType)
        .Field("platformFlags", &PromotPlatformTypeFlags::platformFlags);
}

void PromotDetailFillItem::DetailResourceInfo::Reflect(engine::TypeBuilder<DetailResourceInfo>& t)
{
    t.Field("resourceType", &DetailResourceInfo::resourceType);
}

void PromotDetailFillItem::ImageInfo::Reflect(engine::TypeBuilder<ImageInfo>& t)
{
    t.Field("image", &ImageInfo::image);
}

void PromotDetailFillItem::VideoInfo::Reflect(engine::TypeBuilder<VideoInfo>& t)
{
    t.Field("stateChangeEvent", &VideoInfo::stateChangeEvent);
}

// Only members set up from outside and methods without parameters are registered; the game shown
// and its resource ids are running state and stay out.
void PromotDetailFillItem::Reflect(engine::TypeBuilder<PromotDetailFillItem>& t)
{
    t.Field("onClickEvent", &PromotDetailFillItem::onClickEvent)
        .Field("platformFlags", &PromotDetailFillItem::platformFlags)
        .Field("randomShowItems", &PromotDetailFillItem::randomShowItems)
        .Field("imageInfos", &PromotDetailFillItem::imageInfos)
        .Field("videoInfos", &PromotDetailFillItem::videoInfos)
        .Field("rating_value", &PromotDetailFillItem::rating_value)
        .Field("gameName", &PromotDetailFillItem::gameName)
        .Field("rating_ValueText", &PromotDetailFillItem::rating_ValueText)
        .Field("rating_Count", &PromotDetailFillItem::rating_Count)
        .Field("install", &PromotDetailFillItem::install)
        .Field("price", &PromotDetailFillItem::price)
        .Field("payforDownLoadButtons", &PromotDetailFillItem::payforDownLoadButtons)
        .Field("freeDownLoadButtons", &PromotDetailFillItem::freeDownLoadButtons)
        .Method("InvokeClickEvent", &PromotDetailFillItem::InvokeClickEvent)
        .Method("SendClickPromotEvent", &PromotDetailFillItem::SendClickPromotEvent)
        .Method("OpenPromotItem", &PromotDetailFillItem::OpenPromotItem)
        .Method("ReFillInfo", &PromotDetailFillItem::ReFillInfo)
        .Method("ClearInfo", &PromotDetailFillItem::ClearInfo);
}

}  // namespace PromotSystem
