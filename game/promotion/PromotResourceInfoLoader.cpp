/*
 * Keeps the outcome of one resource download and hands it out only after its digest has matched.
 * SetData is the entry point: it tests the bytes against the record, keeps them, writes the cache
 * file and moves `state` to Success or Failed. GetSprite and GetFilePath answer only in Success,
 * and the picture is decoded as late as the first GetSprite call, which can still turn Success
 * into Failed. ResetInfo starts the cycle again for another record. The static helpers treat
 * loaders with the same resource id as one entry.
 */
#include "game/promotion/PromotResourceInfoLoader.h"

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/Digest.h"
#include "game/promotion/PromotCache.h"
#include "game/promotion/PromotDebug.h"

namespace PromotSystem {

const char* LoaderStateName(PromotResourceInfoLoaderState state)
{
    switch (state) {
        case PromotResourceInfoLoaderState::None:
            return "None";
        case PromotResourceInfoLoaderState::InRequesting:
            return "InRequesting";
        case PromotResourceInfoLoaderState::Success:
            return "Success";
        case PromotResourceInfoLoaderState::Failed:
            return "Failed";
        case PromotResourceInfoLoaderState::DelayInRequesting:
            return "DelayInRequesting";
    }
    // Reached only by a value outside the enumeration, which then reads as "None".
    return "None";
}

void PromotResourceInfoLoader::ResetInfo(PromotResponseBodyResourceInfo record)
{
    // All three belong to the old record. GetSprite returns `sprite_` before it looks at the
    // bytes, so a picture left here would be shown for the new record.
    data_.clear();
    sprite_.reset();
    filePath_.clear();
    resourceInfo = std::move(record);
    state = PromotResourceInfoLoaderState::None;
}

std::string PromotResourceInfoLoader::GetCachesDirFilePath() const
{
    const std::string name = resourceInfo.GetCacheFileName();
    return name.empty() ? std::string() : PromotCache::CheckCachesDirFileExitPath(name);
}

bool PromotResourceInfoLoader::CheckMd5(const std::vector<uint8_t>& bytes, const std::string& md5)
{
    const std::string computed = engine::Digest::Md5(std::span<const uint8_t>(bytes));
    if (computed == md5) return true;
    PromotDebug::LogError("FileMD5:" + md5 + ", current md5 " + computed);
    return false;
}

void PromotResourceInfoLoader::SetData(std::vector<uint8_t> bytes, bool overwriteCacheFile)
{
    const std::string name = resourceInfo.GetCacheFileName();
    // A record without a digest is refused, as is one with no valid cache name. The hash comes
    // last, so it is computed only when the cheaper tests have passed.
    if (!bytes.empty() && !resourceInfo.md5.empty() && !name.empty() && CheckMd5(bytes, resourceInfo.md5)) {
        data_ = std::move(bytes);
        // Saves from `data_`, because `bytes` has already been moved from.
        filePath_ = PromotCache::SaveFileToCachesDir(name, data_, overwriteCacheFile);
        state = PromotResourceInfoLoaderState::Success;
        return;
    }
    PromotDebug::LogError("Error Data File MD5" + resourceInfo.ToString());
    data_.clear();
    state = PromotResourceInfoLoaderState::Failed;
}

std::shared_ptr<engine::Sprite> PromotResourceInfoLoader::GetSprite()
{
    if (state != PromotResourceInfoLoaderState::Success) return nullptr;
    if (sprite_) return sprite_;
    if (data_.empty()) {
        PromotDebug::LogError("Data Load Error with empty");
        return nullptr;
    }
    auto texture = engine::Texture2D::Create(512, 512, engine::TextureFormat::RGB24, false);
    if (!texture || !texture->LoadImage(data_)) {
        PromotDebug::LogError(resourceInfo.url + "except :the picture could not be decoded");
        // Dropping the bytes and failing makes later calls stop at the state test instead of
        // decoding the same bad data again. Only a new SetData can bring the loader back to
        // Success.
        data_.clear();
        sprite_.reset();
        state = PromotResourceInfoLoaderState::Failed;
        return nullptr;
    }
    // The rectangle uses the size read after LoadImage, not the 512 by 512 the texture was created
    // with.
    sprite_ =
        engine::Sprite::Create(texture, engine::Rect(0, 0, float(texture->GetWidth()), float(texture->GetHeight())),
                               engine::Vector2(0.5f, 0.5f));
    return sprite_;
}

std::string PromotResourceInfoLoader::GetFilePath()
{
    if (state != PromotResourceInfoLoaderState::Success) return {};
    if (data_.empty()) {
        PromotDebug::LogError("Data Load Error with empty");
        return {};
    }
    // Covers a save that gave back no path: the cache is asked again on each call until it finds
    // the file.
    if (filePath_.empty()) filePath_ = GetCachesDirFilePath();
    return filePath_;
}

std::string PromotResourceInfoLoader::ToString() const
{
    const std::string id =
        resourceInfo.resource_id.empty() ? std::string("Null Resource Info") : resourceInfo.resource_id;
    return "(" + id + "," + LoaderStateName(state) + ")";
}

int PromotResourceInfoLoader::IndexOf(const std::vector<Ptr>& list, const PromotResponseBodyResourceInfo& record)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->resourceInfo.resource_id == record.resource_id) return int(i);
    return -1;
}

int PromotResourceInfoLoader::IndexOf(const std::vector<Ptr>& list, const Ptr& loader)
{
    return loader ? IndexOf(list, loader->resourceInfo) : -1;
}

void PromotResourceInfoLoader::AddWithCheck(std::vector<Ptr>& list, const Ptr& loader)
{
    if (loader && !Contains(list, loader)) list.push_back(loader);
}

// Removes the first entry with the same resource id, which may be a different object from
// `loader`. A null loader gives -1 and removes nothing.
bool PromotResourceInfoLoader::RemoveWithCheck(std::vector<Ptr>& list, const Ptr& loader)
{
    const int at = IndexOf(list, loader);
    if (at < 0) return false;
    list.erase(list.begin() + at);
    return true;
}

std::vector<PromotResourceInfoLoader::Ptr>& PromotResourceInfoLoaderArray::GetLoaders(
    std::vector<PromotResourceInfoLoaderArray>& groups, PromotResourceType type)
{
    for (PromotResourceInfoLoaderArray& group : groups)
        if (group.resourceType == type) return group.loaders;
    // Appending may move the groups in memory, so a reference returned by an earlier call must not
    // be used after this one.
    groups.push_back({type, {}});
    return groups.back().loaders;
}

}  // namespace PromotSystem
