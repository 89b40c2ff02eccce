#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace PromotSystem {

/// The folder where the promotion library keeps downloaded images and videos, and its size limits.
class PromotCache {
public:
    static constexpr const char* filePathHead = "file:///";

    /// The shared cache folder, ending in "/" (computed once, on first use).
    static const std::string& CachesDir();
    /// The application's own cache folder, used when the shared one cannot be reached.
    static const std::string& SelfCacheDir();
    /// Folder + file name; empty for a name that is not a plain file name.
    static std::string GetCacheFullPath(const std::string& fileName);
    /// Writes `data` under `fileName` when `overrideFile` or when no such file exists (atomically, so a
    /// reader never sees half a file); the full path, or empty when the write failed.
    static std::string SaveFileToCachesDir(const std::string& fileName, std::span<const std::uint8_t> data,
                                           bool overrideFile);
    static bool CheckCachesDirFileExit(const std::string& fileName);
    /// The full path when the file exists, else empty.
    static std::string CheckCachesDirFileExitPath(const std::string& fileName);
    /// Deletes a cache file (one whose name the cache made); false when it could not.
    static bool DeleteCacheFile(const std::string& fileName);
    /// Keeps the newest `maxVideoCount` videos and `maxImageCount` images of the files the cache made
    /// (type, "_", id, extension); other files in the folder are left alone and not counted.
    static void ClaimCachesDirFiles(int maxVideoCount, int maxImageCount);
    /// True for the names the cache makes.
    static bool IsCacheFileName(const std::string& fileName);

    /// Forgets the computed folders (tests change the application's folders between runs).
    static void ResetForTesting();

private:
    static void Compute();
    static std::string cachesDir_;
    static std::string selfCacheDir_;
};

}  // namespace PromotSystem
