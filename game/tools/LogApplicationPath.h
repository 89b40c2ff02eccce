#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
template <class T>
class TypeBuilder;
class InputField;
class Text;
}  // namespace engine

/// Test harness: shows the application's folders and the promotion cache folder, and copies listed
/// files of the shipped-data folder into the promotion cache.
class LogApplicationPath : public engine::Behaviour {
public:
    std::string timeFormat = "{0}";
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::InputField> infoText;
    std::vector<std::string> ItemPaths;

    static void Reflect(engine::TypeBuilder<LogApplicationPath>& t);

    /// The promotion cache folder.
    static std::string CachesDir();
    /// Writes the bytes into the cache folder unless the file is there; the full path, or "" on failure.
    static std::string SaveFileToCachesDir(const std::string& fileName, std::span<const std::uint8_t> data);

    void Update() override;
    /// Appends info + " ->Time  " + the real time to the on-screen log, or logs it as an error without one.
    void AsppendInfo(const std::string& info);
    /// Shows the cache folder and the four application folders.
    void LogApplicationPathInfo();
    void OpenCacheFolder();
    /// Starts copying ItemPaths from the shipped-data folder into the cache.
    void TryToCacheItem();
    void Reload();
    void Quit();

private:
    engine::Routine WriteItemToCache(std::vector<std::string> items);
};
