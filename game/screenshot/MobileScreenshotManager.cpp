/*
 * Captures the screen or chosen cameras into time-stamped files, and keeps the gallery's records
 * in step with the folder. Both kinds of capture take the process lock, size and mark the picture
 * in DealScreenShot, save it in TextureToFile and end in CheckAutoShowScreenshotElement, which
 * leaves the preview in charge or releases the lock and the time. The screen capture waits in a
 * coroutine for the end of the frame, while the camera capture finishes within the call. The save
 * folder and the registered instance are static, so they outlast a single manager's work.
 */
#include "game/screenshot/MobileScreenshotManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Resources.h"
#include "engine/storage/FileSystem.h"
#include "game/core/TimeManager.h"
#include "game/screenshot/MobileScreenshotAutoShow.h"
#include "game/screenshot/MobileScreenshotBrowerButton.h"
#include "game/screenshot/MobileScreenshotElement.h"
#include "game/screenshot/MobileScreenshotScrollView.h"
#include "game/screenshot/TextureUtility.h"

namespace MobileScreenshot {

using engine::FileSystem;
using engine::Log;

// These characters are not allowed in Windows file names; they are stripped from the product name
// before it becomes a folder name.
std::vector<std::string> MobileScreenshotManager::invalidCharList = {"\\", "/", ":", "*", "?", "\"", "|", "<", ">"};
// Empty means not worked out yet.
std::string MobileScreenshotManager::targetSaveFolderPath;
engine::Ref<MobileScreenshotManager> MobileScreenshotManager::_instance;

namespace {
// A function-local static is built on first use, so it does not depend on the order in which
// static objects are initialised. An empty function selects the system clock.
std::function<std::tm()>& Clock()
{
    static std::function<std::tm()> clock;
    return clock;
}

std::tm LocalNow()
{
    if (Clock()) return Clock()();
    std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

bool EndsWith(const std::string& s, const std::string& tail)
{
    // The size test must come first: for a shorter `s` the unsigned subtraction would wrap to a
    // huge offset.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

void MobileScreenshotManager::SetClockForTesting(std::function<std::tm()> clock)
{
    Clock() = std::move(clock);
}
void MobileScreenshotManager::ResetFolderForTesting()
{
    targetSaveFolderPath.clear();
}

// Tries the cheapest source first: the registered manager, then a scene search, then the template.
// Callers must handle null, which is returned when the template or its component is missing.
MobileScreenshotManager* MobileScreenshotManager::Instance()
{
    if (auto* live = _instance.Get()) return live;
    if (auto* found = engine::FindObjectOfType<MobileScreenshotManager>(true)) {
        // A manager found in the scene is only registered here; its setup is left to its own
        // Awake.
        _instance = found;
        return found;
    }
    if (engine::GameObject* made = engine::Resources::Instantiate("MobileScreenshotManager")) {
        if (auto* m = made->GetComponent<MobileScreenshotManager>()) {
            _instance = m;
            // Makes the new manager usable at once; if Awake has already run, `initFlag` turns
            // this into a no-op.
            m->Init();
            return m;
        }
    }
    Log::Error("MobileScreenshotManager template missing");
    return nullptr;
}

std::string MobileScreenshotManager::FolderSeparatedStr(const std::string& path)
{
    const std::string& p = path.empty() ? engine::Application::PersistentDataPath() : path;
    return p.find('/') != std::string::npos ? "/" : "\\";
}

std::string MobileScreenshotManager::RemoveInvlidFileNameChar(std::string filename)
{
    for (const std::string& bad : invalidCharList) {
        // After an erase the next character slides into `at`, so the search resumes there and not
        // one further on: "a::b" loses both colons and becomes "ab".
        for (size_t at = filename.find(bad); at != std::string::npos; at = filename.find(bad, at))
            filename.erase(at, bad.size());
    }
    return filename;
}

std::string MobileScreenshotManager::GetScreenshotFolder()
{
    if (!targetSaveFolderPath.empty()) return targetSaveFolderPath;
    const std::string base = engine::Application::PersistentDataPath();
    std::string folder = base;
    if (engine::Application::IsAndroid()) {
        std::string pictures = FileSystem::ExternalPicturesPath();
        if (!pictures.empty()) {
            folder = pictures + FolderSeparatedStr(pictures) + "Screenshots";
        } else if (size_t at = base.find("Android"); at != std::string::npos) {
            // For a base of "/storage/emulated/0/Android/data/app/files" the head is
            // "/storage/emulated/0/", giving "/storage/emulated/0/Pictures/Screenshots". If the
            // base holds no "Android", the folder stays the base itself.
            std::string head = base.substr(0, at);
            folder = head + "Pictures" + FolderSeparatedStr(head) + "Screenshots";
        }
    }
    std::string sep = FolderSeparatedStr(folder);
    if (!EndsWith(folder, sep)) folder += sep;
    folder += RemoveInvlidFileNameChar(engine::Application::ProductName()) + sep;
    // Listing is tried as well as creating, because a folder can exist and still refuse to be
    // read, and the gallery depends on listing it.
    bool ok = FileSystem::CreateDirectory(folder).ok() && FileSystem::List(folder).ok();
    if (!ok) {
        Log::Error("ScreenShot --> Save Folder:" + folder +
                   " Access Denied! --> Use Self persistentDataPath Folder:" + base);
        std::string baseSep = FolderSeparatedStr(base);
        // The fallback is the data folder itself, without a product subfolder.
        folder = EndsWith(base, baseSep) ? base : base + baseSep;
    }
    Log::Info("ScreenShot Folder: " + folder);
    // The fallback is cached too, so saving and listing keep using one folder for the rest of the
    // run.
    targetSaveFolderPath = folder;
    return folder;
}

std::string MobileScreenshotManager::GetFullFileName(const std::string& formatStr)
{
    std::tm now = LocalNow();
    std::string folder = GetScreenshotFolder();
    // Anything other than empty or "jpg" yields ".png"; TextureToFile later picks its encoder from
    // this extension.
    std::string ext = (formatStr.empty() || formatStr == "jpg") ? ".jpg" : ".png";
    char stamp[32];
    // `tm_year` counts from 1900 and `tm_mon` from 0, so 124, 2, 5 and 07:08:09 give
    // "20240305070809". The fixed width makes text order equal time order.
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday,
                  now.tm_hour, now.tm_min, now.tm_sec);
    // A second picture within the same second must not replace the first: the suffix sorts after the
    // plain name (and "_02" after "_01"), so the listing still puts the newest first.
    auto taken = [&](const std::string& stem) {
        // Both extensions are checked, so a jpg and a png never share a stem through this naming
        // while suffixes remain.
        return FileSystem::Exists(folder + stem + ".jpg") || FileSystem::Exists(folder + stem + ".png");
    };
    std::string stem = stamp;
    // If "20240305070809" is taken, "20240305070809_01" is tried next. The loop ends at "_99"
    // because IsScreenshotFileName accepts just two suffix digits.
    for (int n = 1; taken(stem) && n < 100; ++n) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "_%02d", n);
        stem = std::string(stamp) + suffix;
    }
    return folder + stem + ext;
}

bool MobileScreenshotManager::IsScreenshotFileName(const std::string& name)
{
    // Has no bounds check of its own; the length tests below must run before it is called.
    auto digits = [&](size_t from, size_t count) {
        for (size_t i = from; i < from + count; ++i)
            if (name[i] < '0' || name[i] > '9') return false;
        return true;
    };
    // A plain name is 14 digits plus a 4-character extension, 18 in all; a suffix such as "_01"
    // adds 3, making 21 with a stem of 17. Any other length is refused.
    size_t stemLength = 0;
    if (name.size() == 18)
        stemLength = 14;
    else if (name.size() == 21 && name[14] == '_' && digits(15, 2))
        stemLength = 17;
    else
        return false;
    if (!digits(0, 14)) return false;
    std::string ext = name.substr(stemLength);
    return ext == ".jpg" || ext == ".png";
}

std::vector<std::string> MobileScreenshotManager::LoadScreenshotPaths()
{
    std::vector<std::string> paths;
    std::string folder = GetScreenshotFolder();
    // The folder path is cached, so the folder itself may have been removed since; creating it
    // again turns that case into an empty list instead of an error.
    if (auto made = FileSystem::CreateDirectory(folder); !made) {
        Log::Error("Search screenshots path error :" + made.error);
        return paths;
    }
    auto entries = FileSystem::List(folder);
    if (!entries) {
        Log::Error("Search screenshots path error :" + entries.error());
        return paths;
    }
    for (const engine::FileEntry& e : entries.value()) {
        if (e.isDirectory || !IsScreenshotFileName(e.name)) continue;
        paths.push_back(folder + e.name);
    }
    // Descending text order is newest first. Within one second '_' sorts above '.', so
    // "20240305070809_01.jpg" comes before "20240305070809.jpg".
    std::sort(paths.begin(), paths.end(), std::greater<>());
    return paths;
}

ScreenshotDataPtr MobileScreenshotManager::TextureToFile(const std::shared_ptr<engine::Texture2D>& tex,
                                                         const std::string& path)
{
    // Each exit returns this record and never null, so callers recognise failure by its empty
    // path.
    auto data = std::make_shared<ScreenshotData>();
    if (path.empty()) {
        Log::Info("invalid file path");
        return data;
    }
    if (!tex) {
        Log::Error("Save Screenshot failed: no picture");
        return data;
    }
    size_t dot = path.rfind('.');
    // The extension selects the encoder, which keeps the bytes in agreement with the file name; a
    // path without "png" after its last dot is written as JPG.
    bool png = dot != std::string::npos && path.substr(dot + 1) == "png";
    std::vector<std::uint8_t> bytes = png ? tex->EncodeToPNG() : tex->EncodeToJPG(100);
    if (bytes.empty()) {
        Log::Error("Save Screenshot failed: the picture could not be encoded");
        return data;
    }
    std::string sep = FolderSeparatedStr(path);
    size_t cut = path.rfind(sep);
    // For "/a/b/x.jpg" this creates "/a/b"; a bare file name has no folder to create.
    if (cut != std::string::npos) {
        if (auto made = FileSystem::CreateDirectory(path.substr(0, cut)); !made) {
            Log::Error(made.error);
            return data;
        }
    }
    // The atomic write replaces any old file only once the new one is complete.
    if (auto written = FileSystem::WriteAll(path, bytes); !written) {
        Log::Error(written.error);
        return data;
    }
    // Compression follows encoding and writing, so the file is made from the uncompressed pixels
    // and only the copy in memory is reduced.
    tex->Compress(false);
    tex->Apply();
    Log::Info("Save Screenshot " + path);
    // Set only after the write succeeded, since a path marks the record as saved.
    data->path = path;
    data->tex = tex;
    return data;
}

void MobileScreenshotManager::Init()
{
    // Both Instance and Awake call this. A second run would hide panels that are already open and
    // fit the target size again.
    if (initFlag) return;
    initFlag = true;
    if (auto* view = scrollViewCanvas.Get()) view->GetGameObject()->SetActive(false);
    if (auto* show = screenshotAutoShow.Get()) show->GetGameObject()->SetActive(false);
    screenshotTargetSize = TextureUtility::GetFitScreenshotSize(screenshotTargetSize);
}

void MobileScreenshotManager::Awake()
{
    // The first live manager stays registered; a later one still sets itself up but does not take
    // its place.
    if (!_instance.Get()) _instance = this;
    Init();
}

void MobileScreenshotManager::OnDestroy()
{
    // A manager going away mid-capture must not leave the time frozen.
    if (auto* show = screenshotAutoShow.Get()) TimeManager::UnFreezeTime(show->GetGameObject());
    if (auto* view = scrollViewCanvas.Get()) TimeManager::UnFreezeTime(view->GetGameObject());
    // Only the registered manager clears the slot, so destroying a duplicate leaves the live one
    // reachable.
    if (_instance.Get() == this) _instance = nullptr;
}

// Uses the preview's object as the key of the lock, the same key that
// CheckAutoShowScreenshotElement and OnDestroy release. Nothing is taken when the preview is
// missing, disabled or set not to stop time.
void MobileScreenshotManager::FreezeForPreview()
{
    auto* show = screenshotAutoShow.Get();
    if (show && show->enableAutoShow && show->setTimeScale) TimeManager::FreezeTime(show->GetGameObject());
}

void MobileScreenshotManager::GetScreenshot(engine::Button* evt, std::function<void(ScreenshotDataPtr)> callback)
{
    // A dropped request leaves the running capture's button and callback untouched.
    if (inProcess) return;
    LockScreenshotProcess(evt);
    getScreenshotCallbackAction = std::move(callback);
    FreezeForPreview();
    // The reference is resolved when the result arrives; if the manager is gone by then, Get gives
    // null and the result is dropped.
    engine::Ref<MobileScreenshotManager> self(this);
    StartCoroutine(RenderScreenToTexture([self](ScreenshotDataPtr data) {
        if (auto* m = self.Get()) m->GetScreenshotResult(std::move(data));
    }));
}

engine::Routine MobileScreenshotManager::RenderScreenToTexture(std::function<void(ScreenshotDataPtr)> callback)
{
    // Pixels read earlier could come from a frame that is still being drawn.
    co_await engine::EndOfFrame{};
    const int w = engine::Screen::Width(), h = engine::Screen::Height();
    auto shot = engine::Texture2D::Create(w, h, engine::TextureFormat::RGB24, false);
    shot->ReadPixels({0, 0, float(w), float(h)}, 0, 0);
    shot->Apply();
    ScreenshotDataPtr data = TextureToFile(DealScreenShot(shot), GetFullFileName(pictureFormat));
    // Stored before the callback so that CurrentScreenshotData already returns this picture inside
    // it.
    currnetScreenshotData = data;
    callback(data);
}

ScreenshotDataPtr MobileScreenshotManager::GetScreenshot(const std::vector<engine::Camera*>& targetCameraList,
                                                         engine::Button* evt)
{
    if (inProcess) return nullptr;
    LockScreenshotProcess(evt);
    ScreenshotDataPtr data = CaptureCameraScreenshot(targetCameraList, GetFullFileName(pictureFormat));
    currnetScreenshotData = data;
    // The lock is taken before the preview decides, so a declined preview releases it again.
    FreezeForPreview();
    CheckAutoShowScreenshotElement(data);
    return data;
}

ScreenshotDataPtr MobileScreenshotManager::GetScreenshot(engine::Camera* targetCamera, engine::Button* evt)
{
    // Refused before the lock is taken, so there is nothing to release.
    if (!targetCamera) return nullptr;
    return GetScreenshot(std::vector<engine::Camera*>{targetCamera}, evt);
}

ScreenshotDataPtr MobileScreenshotManager::CaptureCameraScreenshot(const std::vector<engine::Camera*>& cameraList,
                                                                   const std::string& path)
{
    return CaptureCameraScreenshot(cameraList, engine::Screen::Width(), engine::Screen::Height(), path);
}

ScreenshotDataPtr MobileScreenshotManager::CaptureCameraScreenshot(const std::vector<engine::Camera*>& cameraList,
                                                                   int width, int height, const std::string& path)
{
    auto target = engine::RenderTexture::Create(width, height, 24);
    // Gets one entry per list position, with null for a missing camera, so the restoring loop can
    // use the same index for both lists.
    std::vector<std::shared_ptr<engine::RenderTexture>> previous;
    for (engine::Camera* cam : cameraList) {
        previous.push_back(cam ? cam->GetTargetTexture() : nullptr);
        if (!cam) continue;
        // All cameras draw into the same target in list order, which is how their views end up in
        // one picture.
        cam->SetTargetTexture(target);
        cam->Render();
    }
    // ReadPixels copies from the active target, so it has to be set before the read.
    engine::RenderTexture::SetActive(target.get());
    auto shot = engine::Texture2D::Create(width, height, engine::TextureFormat::RGB24, false);
    shot->ReadPixels({0, 0, float(width), float(height)}, 0, 0);
    shot->Apply();
    // The cameras get their earlier targets back before the slower encoding and writing start.
    for (size_t i = 0; i < cameraList.size(); ++i)
        if (cameraList[i]) cameraList[i]->SetTargetTexture(previous[i]);
    engine::RenderTexture::SetActive(nullptr);
    return TextureToFile(DealScreenShot(shot), path);
}

// Scaling comes before the logo, so the logo is placed on the final size and is not resized along
// with the picture.
std::shared_ptr<engine::Texture2D> MobileScreenshotManager::DealScreenShot(std::shared_ptr<engine::Texture2D> source)
{
    if (limitScreenshotSize && source)
        source = TextureUtility::ScaleTexture(*source, int(screenshotTargetSize.x), int(screenshotTargetSize.y));
    if (addLogo && screenshotLogo)
        return TextureUtility::CombineTexture(source, screenshotLogo, screenshotLogotAnchor, screenshotLogoAlpha);
    return source;
}

// The preview gets the record before the caller does. The caller's callback also runs for a failed
// capture, whose record has an empty path.
void MobileScreenshotManager::GetScreenshotResult(ScreenshotDataPtr data)
{
    CheckAutoShowScreenshotElement(data);
    if (getScreenshotCallbackAction) getScreenshotCallbackAction(data);
}

void MobileScreenshotManager::CheckAutoShowScreenshotElement(ScreenshotDataPtr data)
{
    auto* show = screenshotAutoShow.Get();
    // When the preview accepts the record, the lock and the freeze stay held past this call. When
    // it declines or is missing, the process is unlocked here, or later captures would be dropped.
    if (!show || !show->ShowWithCheck(data)) {
        if (show) TimeManager::UnFreezeTime(show->GetGameObject());
        UnlockScreenshotProcess();
    }
}

void MobileScreenshotManager::LockScreenshotProcess(engine::Button* evt)
{
    // Null is stored as well, so unlocking after a capture without a button does not enable the
    // one from an earlier capture.
    screenshotButton = evt;
    if (evt) evt->SetEnabled(false);
    inProcess = true;
}

void MobileScreenshotManager::UnlockScreenshotProcess()
{
    // The button may have been destroyed during the capture, hence the check.
    if (auto* b = screenshotButton.Get()) b->SetEnabled(true);
    inProcess = false;
}

void MobileScreenshotManager::Show(int index)
{
    MobileScreenshotBrowerButton::ClearElementCount();
    screenshotFilePathList = LoadScreenshotPaths();
    if (screenshotFilePathList.size() != dataList.size()) {
        // Drops records whose file is gone and keeps the others as the same objects. With D, C, A
        // on disk and C, B in the list, B goes and C stays.
        for (size_t i = 0; i < dataList.size(); ++i) {
            // A null record counts as an empty path, which matches no file, so it is erased too;
            // the loop after this one relies on that when it dereferences.
            const std::string& p = dataList[i] ? dataList[i]->path : std::string();
            if (std::find(screenshotFilePathList.begin(), screenshotFilePathList.end(), p) ==
                screenshotFilePathList.end()) {
                dataList.erase(dataList.begin() + std::ptrdiff_t(i));
                // The next record has moved into slot i. At i = 0 the unsigned value wraps and the
                // loop's ++i brings it back to 0.
                --i;
            }
        }
        // Fills the gaps in disk order. Continuing with D, C, A against C: D is inserted at 0, C
        // already matches at 1, and A is added at 2 because the list has ended.
        for (size_t i = 0; i < screenshotFilePathList.size(); ++i) {
            if (i >= dataList.size() || dataList[i]->path != screenshotFilePathList[i])
                dataList.insert(dataList.begin() + std::ptrdiff_t(i),
                                std::make_shared<ScreenshotData>(screenshotFilePathList[i]));
        }
    }
    if (auto* view = scrollViewCanvas.Get()) {
        // The view is filled before it is activated, so it does not appear with its former
        // content.
        view->Load(dataList, index);
        view->GetGameObject()->SetActive(true);
        if (view->setTimeScale) TimeManager::FreezeTime(view->GetGameObject());
    }
}

void MobileScreenshotManager::Hide()
{
    if (auto* view = scrollViewCanvas.Get()) {
        view->GetGameObject()->SetActive(false);
        // Released without asking `setTimeScale`, so changing that flag while the gallery is open
        // cannot leave the time frozen.
        TimeManager::UnFreezeTime(view->GetGameObject());
    }
}

void MobileScreenshotManager::ClearAllScreenshots()
{
    for (const std::string& p : LoadScreenshotPaths()) {
        if (auto gone = FileSystem::Delete(p); !gone) {
            Log::Error("Clear Screenshot Error : " + gone.error);
            // The first failed deletion ends the loop, and the files after it stay on disk.
            break;
        }
    }
    auto* view = scrollViewCanvas.Get();
    // A closed gallery needs no update: the next Show compares the records with the folder and
    // drops those without a file.
    if (view && view->GetGameObject()->ActiveInHierarchy()) {
        dataList.clear();
        view->Load(dataList, -1);
    }
    MobileScreenshotBrowerButton::ClearElementCount();
}

bool MobileScreenshotManager::CheckPreloadScreenshotFlag(const std::vector<MobileScreenshotElement*>& preloadList,
                                                         const ScreenshotDataPtr& data)
{
    // Null entries are skipped, and an empty list gives false.
    for (auto* e : preloadList)
        if (e && ScreenshotData::Equals(e->data, data)) return true;
    return false;
}

void MobileScreenshotManager::Reset()
{
    // The part after the last dot is kept, so the object is named "MobileScreenshotManager".
    GetGameObject()->SetName(GetShortTypeName<MobileScreenshotManager>("MobileScreenshot.MobileScreenshotManager"));
}

void MobileScreenshotManager::Reflect(engine::TypeBuilder<MobileScreenshotManager>& t)
{
    // The capture flag, the record list and the file list are left out, since they are rebuilt or
    // reset at run time.
    t.Field("screenshotAutoShow", &MobileScreenshotManager::screenshotAutoShow)
        .Field("screenshotLogo", &MobileScreenshotManager::screenshotLogo)
        .Field("screenshotLogoAlpha", &MobileScreenshotManager::screenshotLogoAlpha)
        .Field("screenshotLogotAnchor", &MobileScreenshotManager::screenshotLogotAnchor)
        .Field("addLogo", &MobileScreenshotManager::addLogo)
        .Field("limitScreenshotSize", &MobileScreenshotManager::limitScreenshotSize)
        .Field("screenshotTargetSize", &MobileScreenshotManager::screenshotTargetSize)
        .Field("scrollViewCanvas", &MobileScreenshotManager::scrollViewCanvas)
        .Field("pictureFormat", &MobileScreenshotManager::pictureFormat)
        .Field("screenshotButton", &MobileScreenshotManager::screenshotButton)
        .Method("Hide", &MobileScreenshotManager::Hide)
        .Method("ClearAllScreenshots", &MobileScreenshotManager::ClearAllScreenshots)
        .Method("Show", &MobileScreenshotManager::Show)
        .Method("Reset", &MobileScreenshotManager::Reset);
}

}  // namespace MobileScreenshot
