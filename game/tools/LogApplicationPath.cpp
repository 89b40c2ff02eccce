/*
 * Shows the running time and the application's folders on screen, and copies listed shipped files
 * into the cache folder. Messages from the folder listing and the copy coroutine pass through
 * AsppendInfo, which picks the text field or the log. The copy handles one item at a time across
 * frames, and a failed item is reported without stopping the rest.
 */
#include "game/tools/LogApplicationPath.h"

#include <cstdio>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/ExternalApps.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/promotion/PromotCache.h"

namespace {

// "%g" keeps six significant digits, so 12.3456789 prints as 12.3457 and 1234567 as 1.23457e+06;
// either fits the buffer easily.
std::string Seconds(double s)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", s);
    return buf;
}

std::string Format(const std::string& format, const std::string& value)
{
    std::string out = format;
    // Only the first "{0}" is replaced: "T {0}s" with 12.5 gives "T 12.5s". A format without it is
    // shown unchanged, without the value.
    if (size_t at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, value);
    return out;
}

}  // namespace

void LogApplicationPath::Reflect(engine::TypeBuilder<LogApplicationPath>& t)
{
    t.Field("timeFormat", &LogApplicationPath::timeFormat)
        .Field("timeText", &LogApplicationPath::timeText)
        .Field("infoText", &LogApplicationPath::infoText)
        .Field("ItemPaths", &LogApplicationPath::ItemPaths)
        .Method("AsppendInfo", &LogApplicationPath::AsppendInfo)
        .Method("LogApplicationPathInfo", &LogApplicationPath::LogApplicationPathInfo)
        .Method("OpenCacheFolder", &LogApplicationPath::OpenCacheFolder)
        .Method("TryToCacheItem", &LogApplicationPath::TryToCacheItem)
        .Method("Reload", &LogApplicationPath::Reload)
        .Method("Quit", &LogApplicationPath::Quit);
}

std::string LogApplicationPath::CachesDir()
{
    return PromotSystem::PromotCache::CachesDir();
}

std::string LogApplicationPath::SaveFileToCachesDir(const std::string& fileName, std::span<const std::uint8_t> data)
{
    return PromotSystem::PromotCache::SaveFileToCachesDir(fileName, data, false);
}

void LogApplicationPath::Update()
{
    if (engine::Text* t = timeText.Get()) t->text = Format(timeFormat, Seconds(engine::Time::GetTimeAsDouble()));
}

void LogApplicationPath::AsppendInfo(const std::string& info)
{
    // Stamped with real time since startup, whereas Update displays GetTimeAsDouble, so the two
    // readings need not agree.
    const std::string line = info + " ->Time  " + Seconds(engine::Time::RealtimeSinceStartupAsDouble());
    if (engine::InputField* field = infoText.Get())
        field->SetText(field->GetText() + "\n" + line);
    else
        engine::Log::Error(line, GetGameObject());
}

void LogApplicationPath::LogApplicationPathInfo()
{
    // Starts from an empty field so that repeated calls do not stack listings; without a field the
    // lines go to the log.
    if (engine::InputField* field = infoText.Get()) field->SetText("");
    AsppendInfo(" Caculate CachesDir:             " + CachesDir());
    AsppendInfo(" Application.dataPath:           " + engine::Application::DataPath());
    AsppendInfo(" Application.temporaryCachePath: " + engine::Application::TemporaryCachePath());
    AsppendInfo(" Application.persistentDataPath: " + engine::Application::PersistentDataPath());
    AsppendInfo(" Application.streamingAssetsPath:" + engine::Application::StreamingAssetsPath());
}

void LogApplicationPath::OpenCacheFolder()
{
    if (engine::PlatformServices* services = engine::PlatformServices::Current())
        services->GetApps().OpenUrl(CachesDir());
}

void LogApplicationPath::TryToCacheItem()
{
    // Runs as a coroutine so that waiting for the requests does not block the frame.
    StartCoroutine(WriteItemToCache(ItemPaths));
}

void LogApplicationPath::Reload()
{
    if (engine::SceneManager* scenes = engine::SceneManager::Get()) scenes->LoadScene(scenes->GetActiveScene().name);
}

void LogApplicationPath::Quit()
{
    // Does nothing in the editor.
    if (!engine::Application::IsEditor()) engine::Application::Quit();
}

// The list is taken by value so that the coroutine owns its copy; a reference could change or
// dangle between frames while ItemPaths is edited.
engine::Routine LogApplicationPath::WriteItemToCache(std::vector<std::string> items)
{
    AsppendInfo("Start ToCache Item Count:" + std::to_string(items.size()));
    const std::string shipped = engine::Application::StreamingAssetsPath();
    for (const std::string& name : items) {
        AsppendInfo("WriteItemToCache:  " + name);
        const std::string source = (engine::Application::IsEditor() ? "file://" : "") + shipped + "/" + name;
        AsppendInfo("WriteItemToCache:  " + source);
        auto request = engine::WebRequest::Get(source);
        request->Send();
        while (!request->IsDone()) co_await engine::EndOfFrame{};
        // Checked before Bytes() is used, so a failed request never writes a file.
        if (!request->Error().empty()) {
            AsppendInfo("WriteItemToCache Download Error: " + request->Error());
        } else if (CachesDir().find(shipped) != std::string::npos) {
            // Writing here could overwrite the shipped files being read. The test is a substring
            // search, so subfolders of the shipped folder are skipped too, and an empty shipped
            // path matches any cache folder.
            AsppendInfo("WriteItemToCache Skip: the cache folder is the shipped-data folder");
        } else {
            // An empty path is the sign of a failed write.
            const std::string path = SaveFileToCachesDir(name, request->Bytes());
            if (path.empty())
                AsppendInfo("Write ToCache File Error:could not write " + name);
            else
                AsppendInfo("Write ToCache File :" + path);
        }
        // Gives up a frame after each item, even when its request was done at once.
        co_await engine::EndOfFrame{};
    }
    AsppendInfo("End ToCache Item Count:" + std::to_string(items.size()));
    co_await engine::EndOfFrame{};
}
