#pragma once
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "game/screenshot/ScreenshotData.h"

namespace MobileScreenshot {

class MobileScreenshotAutoShow;
class MobileScreenshotScrollView;

/// Takes, saves, lists and clears the player's screenshots, and opens the gallery and the preview.
/// Pictures are files named by the local time of the capture in the save folder; only names of that
/// pattern are ever listed or deleted, since the folder may be shared with other applications.
class MobileScreenshotManager : public engine::Behaviour {
public:
    engine::Ref<MobileScreenshotAutoShow> screenshotAutoShow;
    std::shared_ptr<engine::Texture2D> screenshotLogo;
    float screenshotLogoAlpha = 1.0f;
    int screenshotLogotAnchor = 8;
    bool addLogo = true;
    bool limitScreenshotSize = true;
    engine::Vector2 screenshotTargetSize{1920, 1080};
    std::vector<std::string> screenshotFilePathList;
    std::vector<ScreenshotDataPtr> dataList;
    engine::Ref<MobileScreenshotScrollView> scrollViewCanvas;
    std::string pictureFormat = "jpg";
    engine::Ref<engine::Button> screenshotButton;
    std::function<void(ScreenshotDataPtr)> getScreenshotCallbackAction;

    static std::vector<std::string> invalidCharList;
    static std::string targetSaveFolderPath;

    /// The live manager, else the first in the loaded scenes, else one made from its template.
    static MobileScreenshotManager* Instance();
    /// The live registered manager, or null; never searches or creates.
    static MobileScreenshotManager* Existing() { return _instance.Get(); }
    /// The full path for a picture taken now; a second picture in the same second gets "_01", "_02"...
    /// before the extension, which sorts after the plain name.
    static std::string GetFullFileName(const std::string& formatStr);
    /// The save folder, ending with a separator; worked out once per run.
    static std::string GetScreenshotFolder();
    /// "/" when the path (the persistent data path when empty) holds one, else a backslash.
    static std::string FolderSeparatedStr(const std::string& path);
    static std::string RemoveInvlidFileNameChar(std::string filename);
    /// True for names this manager writes: 14 digits, an optional "_" and two digits, ".jpg" or ".png".
    static bool IsScreenshotFileName(const std::string& name);
    /// The stored pictures of this manager's pattern, newest first.
    static std::vector<std::string> LoadScreenshotPaths();
    /// Encodes and writes `tex` to `path` atomically; the record has no path on failure.
    static ScreenshotDataPtr TextureToFile(const std::shared_ptr<engine::Texture2D>& tex, const std::string& path);
    template <class T>
    static std::string GetShortTypeName(const std::string& fullName)
    {
        size_t at = fullName.rfind('.');
        return at == std::string::npos ? fullName : fullName.substr(at + 1);
    }

    void Init();
    /// Reset hook of the editing tool: names the object after the class.
    void Reset();
    /// Captures the whole screen at the end of this frame; dropped while a capture is under way.
    void GetScreenshot(engine::Button* evt, std::function<void(ScreenshotDataPtr)> callback);
    /// Renders `targetCameraList` into one picture now; null while a capture is under way.
    ScreenshotDataPtr GetScreenshot(const std::vector<engine::Camera*>& targetCameraList, engine::Button* evt);
    ScreenshotDataPtr GetScreenshot(engine::Camera* targetCamera, engine::Button* evt);
    ScreenshotDataPtr CaptureCameraScreenshot(const std::vector<engine::Camera*>& cameraList, const std::string& path);
    ScreenshotDataPtr CaptureCameraScreenshot(const std::vector<engine::Camera*>& cameraList, int width, int height,
                                              const std::string& path);
    std::shared_ptr<engine::Texture2D> DealScreenShot(std::shared_ptr<engine::Texture2D> source);
    void GetScreenshotResult(ScreenshotDataPtr data);
    void CheckAutoShowScreenshotElement(ScreenshotDataPtr data);
    void LockScreenshotProcess(engine::Button* evt);
    void UnlockScreenshotProcess();
    /// Opens the gallery at `index`; the gallery holds a freeze lock of the time manager while open.
    void Show(int index);
    void Hide();
    void ClearAllScreenshots();
    static bool CheckPreloadScreenshotFlag(const std::vector<class MobileScreenshotElement*>& preloadList,
                                           const ScreenshotDataPtr& data);

    bool InProcess() const { return inProcess; }
    const ScreenshotDataPtr& CurrentScreenshotData() const { return currnetScreenshotData; }

    void Awake() override;
    void OnDestroy() override;
    static void Reflect(engine::TypeBuilder<MobileScreenshotManager>& t);

    /// Test hooks: the local time used for file names (null: the system clock), and forgetting the
    /// cached save folder.
    static void SetClockForTesting(std::function<std::tm()> clock);
    static void ResetFolderForTesting();

private:
    engine::Routine RenderScreenToTexture(std::function<void(ScreenshotDataPtr)> callback);
    // Takes the preview's freeze lock when the preview will hold the time.
    void FreezeForPreview();

    ScreenshotDataPtr currnetScreenshotData = std::make_shared<ScreenshotData>();
    bool inProcess = false;
    bool initFlag = false;
    static engine::Ref<MobileScreenshotManager> _instance;
};

}  // namespace MobileScreenshot
