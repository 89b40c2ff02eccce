#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "game/promotion/PromotRecords.h"

namespace engine {
class Sprite;
}

namespace PromotSystem {

enum class PromotResourceInfoLoaderState { None = 0, InRequesting = 1, Success = 2, Failed = 3, DelayInRequesting = 4 };

const char* LoaderStateName(PromotResourceInfoLoaderState state);

/// The download state of one resource: its record, the verified bytes once loaded, the decoded
/// picture on first request and the cached file's path.
class PromotResourceInfoLoader {
public:
    using Ptr = std::shared_ptr<PromotResourceInfoLoader>;

    explicit PromotResourceInfoLoader(PromotResponseBodyResourceInfo record) : resourceInfo(std::move(record)) {}

    PromotResourceInfoLoaderState state = PromotResourceInfoLoaderState::None;
    PromotResponseBodyResourceInfo resourceInfo;
    /// The running download, so a reset can stop it before another starts.
    engine::RoutineHandle download;

    /// Drops data, picture and path and takes `record`; state None.
    void ResetInfo(PromotResponseBodyResourceInfo record);
    bool InRequesting() const
    {
        return state == PromotResourceInfoLoaderState::InRequesting ||
               state == PromotResourceInfoLoaderState::DelayInRequesting;
    }
    /// The cached file's full path when it exists, else empty.
    std::string GetCachesDirFilePath() const;
    /// Keeps `bytes` when they match the record's digest, saving them to the cache (replacing a file
    /// that failed its check) and succeeding; else drops them and fails.
    void SetData(std::vector<uint8_t> bytes, bool overwriteCacheFile = false);
    /// The lowercase MD5 of `bytes` equals `md5` exactly (logged when not).
    static bool CheckMd5(const std::vector<uint8_t>& bytes, const std::string& md5);
    /// The decoded picture of a loaded resource, made once; null before success or when it does not decode.
    std::shared_ptr<engine::Sprite> GetSprite();
    /// The cached file's path of a loaded resource.
    std::string GetFilePath();
    const std::vector<uint8_t>& Data() const { return data_; }
    /// "(resource_id,state)".
    std::string ToString() const;

    // The list operations match loaders by resource id.
    static int IndexOf(const std::vector<Ptr>& list, const PromotResponseBodyResourceInfo& record);
    static int IndexOf(const std::vector<Ptr>& list, const Ptr& loader);
    static bool Contains(const std::vector<Ptr>& list, const Ptr& loader) { return IndexOf(list, loader) >= 0; }
    static void AddWithCheck(std::vector<Ptr>& list, const Ptr& loader);
    static bool RemoveWithCheck(std::vector<Ptr>& list, const Ptr& loader);

private:
    std::vector<uint8_t> data_;
    std::shared_ptr<engine::Sprite> sprite_;
    std::string filePath_;
};

/// The loaders of one resource type.
struct PromotResourceInfoLoaderArray {
    PromotResourceType resourceType = PromotResourceType::Icon;
    std::vector<PromotResourceInfoLoader::Ptr> loaders;

    /// The loaders of `type`'s group, appending an empty group when there is none.
    static std::vector<PromotResourceInfoLoader::Ptr>& GetLoaders(std::vector<PromotResourceInfoLoaderArray>& groups,
                                                                  PromotResourceType type);
};

}  // namespace PromotSystem
