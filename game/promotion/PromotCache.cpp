/*
 * Settles on a folder for cached files, saves and finds files there by name, and trims it to a
 * number of videos and images. Compute works out the shared and own folder paths on first use, and
 * the calls that need a folder reach it through CachesDir or SelfCacheDir. Saving, checking and
 * deleting get their path from GetCacheFullPath, where an empty string means the name could not be
 * joined to the folder.
 */
#include "game/promotion/PromotCache.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <regex>
#include <vector>

#include "engine/core/Application.h"
#include "engine/storage/FileSystem.h"
#include "game/promotion/PromotDebug.h"

namespace PromotSystem {

std::string PromotCache::cachesDir_;
std::string PromotCache::selfCacheDir_;

namespace {

std::string WithSlash(std::string folder)
{
    // An empty folder stays empty, as adding a slash would turn it into the root.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

std::string TimeText(std::chrono::system_clock::time_point at)
{
    const std::time_t t = std::chrono::system_clock::to_time_t(at);
    char buffer[64];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", std::localtime(&t));
    return buffer;
}

void Trim(std::vector<engine::FileEntry>& files, int limit)
{
    // A limit of 0 or less means no limit; it does not empty the folder.
    if (limit <= 0 || int(files.size()) <= limit) return;
    // Newest first, so the entries from index limit onward are the oldest: with 5 files and a
    // limit of 3, the two written longest ago are deleted.
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.lastWriteTime > b.lastWriteTime; });
    for (size_t i = size_t(limit); i < files.size(); ++i) {
        PromotDebug::PrintMessage("Delete Cache File" + files[i].name + " -> " + TimeText(files[i].lastAccessTime));
        engine::FileSystem::Delete(files[i].path);
    }
}

}  // namespace

void PromotCache::ResetForTesting()
{
    cachesDir_.clear();
    selfCacheDir_.clear();
}

void PromotCache::Compute()
{
    // A filled cachesDir_ marks the work as done, which is why the paths are built in locals and
    // stored only after the fallback is settled.
    if (!cachesDir_.empty()) return;
    const std::string temp = engine::Application::TemporaryCachePath();
    std::string shared;
    std::string self;
    switch (engine::Application::Platform()) {
        case engine::RuntimePlatform::LinuxEditor: {
            std::string parent = temp;
            // Goes up two levels, dropping trailing slashes first: /a/b/c gives /a, and the shared
            // folder becomes /a/cachePromot/. A path with too few levels ends as an empty parent
            // and so a relative folder.
            for (int i = 0; i < 2; ++i) {
                while (!parent.empty() && parent.back() == '/') parent.pop_back();
                const size_t slash = parent.rfind('/');
                parent = slash == std::string::npos ? std::string() : parent.substr(0, slash);
            }
            shared = WithSlash(parent) + "cachePromot/";
            self = WithSlash(temp);
            break;
        }
        case engine::RuntimePlatform::IPhonePlayer:
            shared = self = WithSlash(temp);
            break;
        case engine::RuntimePlatform::Android: {
            self = WithSlash(temp);
            shared = self;
            // Cuts the path at the first "Android": /x/Android/data/app gives /x/cachePromot/, a
            // folder outside the application's own. Without that word the own folder serves as the
            // shared one.
            const size_t at = temp.find("Android");
            if (at != std::string::npos) shared = temp.substr(0, at) + "cachePromot/";
            break;
        }
        default:
            shared = self = WithSlash(engine::Application::StreamingAssetsPath());
            break;
    }
    // A folder can exist and still refuse access, so it is accepted only once it can be listed as
    // well.
    bool access = engine::FileSystem::DirectoryExists(shared) || engine::FileSystem::CreateDirectory(shared).ok();
    access = access && engine::FileSystem::List(shared).ok();
    if (!access) {
        PromotDebug::LogError("PromotCache --> Common CacheFolder:" + shared +
                              " Access Denied! --> Use Self Cache Folder:" + self);
        // From here both paths name the same folder.
        shared = self;
        if (!engine::FileSystem::DirectoryExists(shared)) engine::FileSystem::CreateDirectory(shared);
    }
    cachesDir_ = shared;
    selfCacheDir_ = self;
    PromotDebug::PrintMessage("PromotCache.CachesDir:" + cachesDir_);
}

const std::string& PromotCache::CachesDir()
{
    Compute();
    return cachesDir_;
}

const std::string& PromotCache::SelfCacheDir()
{
    Compute();
    return selfCacheDir_;
}

bool PromotCache::IsCacheFileName(const std::string& fileName)
{
    // The whole name must match: 4_banner-1.mp4 does, while a name with a slash, a second dot or
    // no leading number does not. Static, so the pattern is compiled once.
    static const std::regex pattern("[0-9]+_[A-Za-z0-9_-]{1,64}\\.[A-Za-z0-9]{1,5}");
    return std::regex_match(fileName, pattern);
}

std::string PromotCache::GetCacheFullPath(const std::string& fileName)
{
    auto joined = engine::FileSystem::JoinFileName(CachesDir(), fileName);
    return joined.ok() ? joined.value() : std::string();
}

std::string PromotCache::SaveFileToCachesDir(const std::string& fileName, std::span<const std::uint8_t> data,
                                             bool overrideFile)
{
    const std::string path = GetCacheFullPath(fileName);
    if (path.empty()) {
        PromotDebug::LogError("SaveFileToCachesDir " + fileName +
                              " ExceptionType ArgumentException --> Error:not a cache file name");
        return {};
    }
    // Without overrideFile an existing file counts as saved: its path is returned and the new data
    // is dropped without being compared.
    if (!overrideFile && engine::FileSystem::FileExists(path)) return path;
    if (engine::Status st = engine::FileSystem::WriteAll(path, data); !st) {
        PromotDebug::LogError("SaveFileToCachesDir WriteAllBytes :" + path + "-> bytes:" + std::to_string(data.size()) +
                              " ExceptionType IOException --> Error:" + st.error);
        return {};
    }
    return path;
}

bool PromotCache::CheckCachesDirFileExit(const std::string& fileName)
{
    return !CheckCachesDirFileExitPath(fileName).empty();
}

std::string PromotCache::CheckCachesDirFileExitPath(const std::string& fileName)
{
    const std::string path = GetCacheFullPath(fileName);
    return !path.empty() && engine::FileSystem::FileExists(path) ? path : std::string();
}

bool PromotCache::DeleteCacheFile(const std::string& fileName)
{
    // Stricter than saving and checking, which take any name that can be joined: only names of the
    // cache's own pattern are deleted, so other files in a shared folder stay.
    if (!IsCacheFileName(fileName)) return false;
    const std::string path = GetCacheFullPath(fileName);
    return !path.empty() && engine::FileSystem::Delete(path).ok();
}

void PromotCache::ClaimCachesDirFiles(int maxVideoCount, int maxImageCount)
{
    // A first run has no cache folder yet: nothing to trim, and nothing wrong.
    if (!engine::FileSystem::DirectoryExists(CachesDir())) return;
    auto listed = engine::FileSystem::List(CachesDir());
    if (!listed) {
        PromotDebug::LogError("ClaimCachesDirFiles Error:" + listed.error());
        return;
    }
    std::vector<engine::FileEntry> videos, images;
    // Sorts by the start of the name so that each kind is held to its own limit: 4_a.mp4 counts as
    // a video, 14_a.png as an image.
    for (engine::FileEntry& entry : listed.value()) {
        // Files of other programs sharing the folder are neither counted nor deleted.
        if (entry.isDirectory || !IsCacheFileName(entry.name)) continue;
        (entry.name.rfind("4_", 0) == 0 ? videos : images).push_back(entry);
    }
    PromotDebug::PrintMessage("Video Count:" + std::to_string(videos.size()) +
                              " maxVideoCount:" + std::to_string(maxVideoCount));
    Trim(videos, maxVideoCount);
    PromotDebug::PrintMessage("Image Count:" + std::to_string(images.size()) +
                              " maxImageCount:" + std::to_string(maxImageCount));
    Trim(images, maxImageCount);
}

}  // namespace PromotSystem
