#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

/// One entry of a folder listing.
struct FileEntry {
    std::string name;  ///< the entry's name inside its folder
    std::string path;  ///< the folder joined with the name
    bool isDirectory = false;
    std::uint64_t size = 0;  ///< bytes; 0 for folders
    std::chrono::system_clock::time_point lastWriteTime;
    std::chrono::system_clock::time_point lastAccessTime;
};

/// Files and folders, and the application's standard folders. Paths are plain text with "/" separators.
/// Every operation reports failure as a result with a readable text (naming the path); none throws.
class FileSystem {
public:
    /// True when a file or folder exists at `path`.
    static bool Exists(const std::string& path);
    /// True when a regular file exists at `path`.
    static bool FileExists(const std::string& path);
    /// True when a folder exists at `path`.
    static bool DirectoryExists(const std::string& path);
    /// Creates the folder and any missing parents; succeeds when it already exists.
    static Status CreateDirectory(const std::string& path);
    /// The entries directly in `folder` (files and folders, not recursing), in the order the system
    /// lists them, with sizes and last write and access times.
    static Result<std::vector<FileEntry>> List(const std::string& folder);

    /// The whole content of the regular file at `path` (a folder or device is "not a file").
    static Result<std::vector<std::uint8_t>> ReadAll(const std::string& path);
    /// The whole content of the file at `path`, as text.
    static Result<std::string> ReadAllText(const std::string& path);
    /// Replaces the file at `path` with `bytes` atomically: they go to a temporary file in the same
    /// folder, are flushed to the disk, and the temporary file is renamed over the target. A crash at
    /// any point leaves either the old file or the new one, never a part. The folder must exist. Each
    /// write removes the temporary files that killed writers left for the same target.
    static Status WriteAll(const std::string& path, std::span<const std::uint8_t> bytes);
    /// As WriteAll, for text.
    static Status WriteAllText(const std::string& path, std::string_view text);
    /// Deletes the file at `path`; succeeds when there is none.
    static Status Delete(const std::string& path);
    /// Deletes the folder at `path` with everything in it; succeeds when there is none.
    static Status DeleteDirectory(const std::string& path);

    /// `folder` joined with `fileName` by one "/". Refuses an empty name, ".", "..", and names holding
    /// a separator ("/" or "\"), ".." or a control character, so a name from outside cannot leave the folder.
    static Result<std::string> JoinFileName(std::string_view folder, std::string_view fileName);
    /// Whether `fileName` is acceptable to JoinFileName; the failure text says why not.
    static Status CheckFileName(std::string_view fileName);

    /// The folder for files the game keeps (Application::PersistentDataPath).
    static std::string PersistentDataPath();
    /// The folder for throw-away files (Application::TemporaryCachePath).
    static std::string TemporaryCachePath();
    /// The read-only data that ships with the application (Application::StreamingAssetsPath).
    static std::string ShippedDataPath();
    /// The root of the device's shared storage: on the simulated Android device the folder
    /// "<data>/storage/emulated/0", created on first use. Empty on platforms without shared storage.
    static std::string ExternalStorageRoot();
    /// The shared pictures folder ("<shared root>/Pictures"), created on first use; empty without
    /// shared storage.
    static std::string ExternalPicturesPath();

    /// Test hook: called by WriteAll after the temporary file is complete and flushed and before it is
    /// renamed, with the temporary and the target path. Null switches it off.
    static void SetBeforeRenameHookForTesting(
        std::function<void(const std::string& tempPath, const std::string& targetPath)> hook);
};

}  // namespace engine
