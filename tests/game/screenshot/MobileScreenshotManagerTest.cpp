/*
 * Checks the manager's capture and file handling: picture size, logo stamping, file names, the
 * save folder, listing, clearing and decoding. A capture is scaled and stamped, written under a
 * name made from the clock, and reported as a record whose path is empty when saving failed.
 * Listing and clearing later recognise pictures by that name pattern, so the tests on naming and
 * on foreign files guard the same rule from two sides. The fixed clock of the base fixture,
 * 2026-12-18 21:05:07, gives the names expected here.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/FileSystem.h"
#include "game/screenshot/TextureUtility.h"
#include "tests/game/screenshot/ScreenshotTestSupport.h"

using namespace MobileScreenshot;
using engine::Color;
using engine::FileSystem;

namespace {

class MobileScreenshotManagerTest : public screenshot_test::ScreenshotTest {
protected:
    // A manager without template parts: captures must still save and release the lock.
    MobileScreenshotManager* BareManager()
    {
        // With no preview panel to hold the lock, a capture has to release it by itself as soon as
        // it is finished.
        auto* go = engine::GameObject::Create("Manager");
        return go->AddComponent<MobileScreenshotManager>();
    }
};

// Compares red, green and blue with a tolerance of 0.08, about 20 of 255 levels, which absorbs
// rounding to bytes and the scaling of the picture. Alpha is not compared.
void ExpectNear(Color got, Color want, const char* where)
{
    EXPECT_NEAR(got.r, want.r, 0.08f) << where;
    EXPECT_NEAR(got.g, want.g, 0.08f) << where;
    EXPECT_NEAR(got.b, want.b, 0.08f) << where;
}

// The target of 1920 x 1080 turns with the screen, and the scale goes down in steps instead of
// fitting exactly. For 2340 x 1080 the exact factor is 1920 / 2340 = 0.82, but 0.8 is used and
// gives 1872 x 864. A screen that already fits is cut to multiples of eight, so 1366 becomes 1360,
// and a smaller one is not enlarged.
TEST_F(MobileScreenshotManagerTest, FitSizeFollowsTheScreenInStepsAndMultiplesOfEight)
{
    struct Case {
        int w, h;
        float wantW, wantH;
    } cases[] = {{2340, 1080, 1872, 864},
                 {1080, 2340, 864, 1872},
                 {1366, 768, 1360, 768},
                 {1280, 720, 1280, 720},
                 {2560, 1440, 1920, 1080}};
    for (const Case& c : cases) {
        engine::Screen::SetResolution(c.w, c.h);
        engine::Vector2 got = TextureUtility::GetFitScreenshotSize({1920, 1080});
        EXPECT_EQ(got.x, c.wantW) << c.w << "x" << c.h;
        EXPECT_EQ(got.y, c.wantH) << c.w << "x" << c.h;
    }
    EXPECT_TRUE(log.Contains("Screen Size (2340, 1080), Target Size (1872, 864)"));
}

// Follows one picture from the renderer to the file and back. Flat colours make each stage
// visible: red for the unlit cube, grey for the background and blue for the logo.
TEST_F(MobileScreenshotManagerTest, CameraCaptureOfACubeIsScaledStampedAndSaved)
{
    // Screen and target are both 4:3, so the picture is halved without distortion.
    engine::Screen::SetResolution(160, 120);
    ASSERT_TRUE(engine::RenderSystem::Current()->EnsureRenderer());
    auto* camObject = engine::GameObject::Create("Cam");
    camObject->GetTransform()->SetPosition({0, 0, -5});
    auto* cam = camObject->AddComponent<engine::Camera>();
    cam->SetClearFlags(engine::CameraClearFlags::SolidColor);
    cam->SetBackgroundColor({0.5f, 0.5f, 0.5f, 1});
    auto* cube = engine::CreatePrimitive(engine::PrimitiveType::Cube);
    auto mat = std::make_shared<engine::Material>("Unlit/Color");
    mat->SetColor({1, 0, 0, 1});
    cube->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(mat);

    auto* manager = BareManager();
    // PNG is lossless, so the colours near the logo's edge can be checked without JPEG artefacts.
    manager->pictureFormat = "png";
    manager->screenshotTargetSize = {80, 60};
    // A logo larger than the picture on one side: the part outside is cut, not written past the end.
    auto logo = engine::Texture2D::Create(10, 100, engine::TextureFormat::RGBA32, false);
    logo->Fill({0, 0, 1, 1});
    manager->screenshotLogo = logo;

    // The camera form returns its finished record directly, so no frame is stepped before the
    // checks.
    ScreenshotDataPtr data = manager->GetScreenshot(cam, nullptr);
    ASSERT_FALSE(ScreenshotData::IsNullOrEmpty(data));
    EXPECT_FALSE(manager->InProcess());
    ASSERT_TRUE(FileSystem::FileExists(data->path));

    // The pixels are read from the saved file, not from the texture in memory, so encoding is
    // covered as well.
    engine::Texture2D saved;
    ASSERT_TRUE(saved.LoadImageFile(data->path));
    ASSERT_EQ(saved.GetWidth(), 80);
    ASSERT_EQ(saved.GetHeight(), 60);
    ExpectNear(saved.GetPixel(40, 30), {1, 0, 0, 1}, "cube in the middle");
    ExpectNear(saved.GetPixel(2, 2), {0.5f, 0.5f, 0.5f, 1}, "clear colour in the corner");
    // Row 0 is the bottom of the picture. The logo is 10 wide and covers columns 70 to 79, which
    // makes column 69 the first one outside it. Of its 100 rows 60 fit, so it reaches the top row
    // and the other 40 are cut.
    ExpectNear(saved.GetPixel(79, 0), {0, 0, 1, 1}, "logo at the lower right");
    ExpectNear(saved.GetPixel(79, 59), {0, 0, 1, 1}, "logo clipped at the top edge");
    ExpectNear(saved.GetPixel(69, 0), {0.5f, 0.5f, 0.5f, 1}, "left of the logo");
}

// The screen form returns before the picture exists and delivers the record through the callback
// during the stepped frame. The lock is held in between, so a second request is dropped together
// with its callback, not queued.
TEST_F(MobileScreenshotManagerTest, ScreenCaptureRunsAtTheEndOfTheFrameAndReportsTheRecord)
{
    engine::Screen::SetResolution(64, 48);
    auto* manager = BareManager();
    ScreenshotDataPtr got;
    manager->GetScreenshot(nullptr, [&](ScreenshotDataPtr d) { got = d; });
    manager->GetScreenshot(nullptr, [&](ScreenshotDataPtr) { ADD_FAILURE() << "second request must be dropped"; });
    EXPECT_TRUE(manager->InProcess());
    Step();
    ASSERT_TRUE(got);
    EXPECT_TRUE(FileSystem::FileExists(got->path));
    EXPECT_EQ(got->shotFileName(), "20261218210507.jpg");
    EXPECT_FALSE(manager->InProcess());
    EXPECT_TRUE(log.Contains("Save Screenshot " + got->path));
}

// The extension depends on an exact, case-sensitive match: an empty format and "jpg" give .jpg,
// while the other spellings tried here, even "JPG" and "jpeg", give .png.
TEST_F(MobileScreenshotManagerTest, FileNamesCarryTheTimeAndTheFormatsExtension)
{
    struct Case {
        const char* format;
        const char* ext;
    } cases[] = {{"", ".jpg"},     {"jpg", ".jpg"}, {"png", ".png"}, {"PNG", ".png"},
                 {"jpeg", ".png"}, {"JPG", ".png"}, {" ", ".png"}};
    const std::string folder = MobileScreenshotManager::GetScreenshotFolder();
    for (const Case& c : cases)
        EXPECT_EQ(MobileScreenshotManager::GetFullFileName(c.format), folder + "20261218210507" + c.ext) << c.format;
    SetClock(2027, 1, 2, 3, 4, 5);
    // Each part of the date is padded to two digits. The fixed width of 14 digits lets names sort
    // by time and lets the listing recognise them.
    EXPECT_EQ(MobileScreenshotManager::GetFullFileName("jpg"), folder + "20270102030405.jpg");
}

TEST_F(MobileScreenshotManagerTest, SaveFolderIsTheProductsFolderUnderSharedPictures)
{
    std::string folder = MobileScreenshotManager::GetScreenshotFolder();
    EXPECT_EQ(folder, FileSystem::ExternalPicturesPath() + "/Screenshots/Driving Game/");
    // Asking for the folder also creates it, which the tests that write into it directly rely on.
    EXPECT_TRUE(FileSystem::DirectoryExists(folder));
    // The nine characters that are not allowed in file names are removed, not replaced, so the
    // letters close up.
    EXPECT_EQ(MobileScreenshotManager::RemoveInvlidFileNameChar("a\\b/c:d*e?f\"g|h<i>j"), "abcdefghij");
}

// The check is whether the folder can really be used: the path exists here, but as a file, so no
// product folder can be made below it.
TEST_F(MobileScreenshotManagerTest, UnusableSharedFolderFallsBackToTheDataFolder)
{
    // A plain file where the screenshots folder should be makes the shared folder unusable.
    const std::string blocked = FileSystem::ExternalPicturesPath() + "/Screenshots";
    ASSERT_TRUE(FileSystem::WriteAllText(blocked, "x").ok());
    const std::string base = engine::Application::PersistentDataPath();
    EXPECT_EQ(MobileScreenshotManager::GetScreenshotFolder(), base + "/");
    EXPECT_TRUE(log.Contains("ScreenShot --> Save Folder:" + blocked +
                             "/Driving Game/ Access Denied! --> Use Self "
                             "persistentDataPath Folder:" +
                             base));
    // The fallback folder holds the application's other files too; none of them are listed.
    ASSERT_TRUE(FileSystem::WriteAllText(base + "/settings.png", "not a picture").ok());
    std::string own = WritePicture("20261218210507.png");
    // The settings file has a picture's extension but not a time stamp for a name, so it is left
    // out.
    EXPECT_EQ(MobileScreenshotManager::LoadScreenshotPaths(), std::vector<std::string>{own});
}

// A name already taken in the same second gets a suffix that counts up from _01. The count runs
// across formats: the PNG becomes _02 although no other PNG exists, so the suffix alone gives the
// order of the captures.
TEST_F(MobileScreenshotManagerTest, CapturesInTheSameSecondKeepBothFilesNewestFirst)
{
    engine::Screen::SetResolution(32, 24);
    auto* manager = BareManager();
    std::vector<std::string> saved;
    for (const char* format : {"jpg", "jpg", "png", "jpg"}) {
        manager->pictureFormat = format;
        auto tex = TextureUtility::CreateColorTexture({0, 1, 0, 1}, 32, 24);
        auto data = MobileScreenshotManager::TextureToFile(tex, MobileScreenshotManager::GetFullFileName(format));
        ASSERT_FALSE(ScreenshotData::IsNullOrEmpty(data));
        saved.push_back(data->shotFileName());
    }
    EXPECT_EQ(saved, (std::vector<std::string>{"20261218210507.jpg", "20261218210507_01.jpg", "20261218210507_02.png",
                                               "20261218210507_03.jpg"}));
    // Moves the clock back one second. This file is written last but must be listed last too,
    // which shows that the order comes from the names and not from the time of writing.
    SetClock(2026, 12, 18, 21, 5, 6);
    MobileScreenshotManager::TextureToFile(TextureUtility::CreateColorTexture({0, 1, 0, 1}, 4, 4),
                                           MobileScreenshotManager::GetFullFileName("jpg"));
    std::vector<std::string> names;
    for (const std::string& p : MobileScreenshotManager::LoadScreenshotPaths())
        names.push_back(p.substr(p.rfind('/') + 1));
    EXPECT_EQ(names, (std::vector<std::string>{"20261218210507_03.jpg", "20261218210507_02.png",
                                               "20261218210507_01.jpg", "20261218210507.jpg", "20261218210506.jpg"}));
}

// Clearing deletes what the listing accepts, and the shared folder may hold the user's own
// pictures, so the name pattern has to be strict.
TEST_F(MobileScreenshotManagerTest, ListingAndClearingLeaveForeignFilesUntouched)
{
    const std::string folder = MobileScreenshotManager::GetScreenshotFolder();
    // Most of these names break the pattern in one place: 13 digits instead of 14, another
    // spelling of the extension, a letter in front, a suffix of one digit or of letters, or an
    // ending after the extension.
    const std::vector<std::string> foreign = {"holiday.jpg",           "2026121821050.jpg",     "20261218210507.jpeg",
                                              "20261218210507.JPG",    "x20261218210507.png",   "20261218210507_1.png",
                                              "20261218210507_ab.png", "20261218210507.png.bak"};
    for (const std::string& name : foreign)
        ASSERT_TRUE(FileSystem::WriteAllText(folder + name, "not mine: " + name).ok());
    // The name is valid but it belongs to a directory, so matching the name is not enough.
    ASSERT_TRUE(FileSystem::CreateDirectory(folder + "20261218210509.png").ok());
    std::string a = WritePicture("20261218210507.png");
    std::string b = WritePicture("20261218210508_01.jpg");

    EXPECT_EQ(MobileScreenshotManager::LoadScreenshotPaths(), (std::vector<std::string>{b, a}));

    auto* manager = engine::GameObject::Create("Manager")->AddComponent<MobileScreenshotManager>();
    manager->ClearAllScreenshots();
    EXPECT_FALSE(FileSystem::Exists(a));
    EXPECT_FALSE(FileSystem::Exists(b));
    // The contents are compared, so a file that was deleted and written again, or cut short, would
    // be noticed.
    for (const std::string& name : foreign) {
        auto text = FileSystem::ReadAllText(folder + name);
        ASSERT_TRUE(text.ok()) << name;
        EXPECT_EQ(text.value(), "not mine: " + name);
    }
    EXPECT_TRUE(FileSystem::DirectoryExists(folder + "20261218210509.png"));
}

// A save writes a temporary file and then renames it over the target. The hook deletes the
// temporary file just before the rename, so the last step fails while the old picture is still in
// place.
TEST_F(MobileScreenshotManagerTest, FailedSaveKeepsTheOldFileAndReportsNoPath)
{
    // The old picture is yellow and the new one blue, so a replaced file could not have the same
    // bytes.
    const std::string path = WritePicture("20261218210507.png", {1, 1, 0, 1});
    auto before = FileSystem::ReadAll(path).value();
    FileSystem::SetBeforeRenameHookForTesting(
        [](const std::string& temp, const std::string&) { FileSystem::Delete(temp); });
    auto data = MobileScreenshotManager::TextureToFile(TextureUtility::CreateColorTexture({0, 0, 1, 1}, 8, 8), path);
    // The hook is static and would make later saves fail as well if it stayed set.
    FileSystem::SetBeforeRenameHookForTesting(nullptr);
    EXPECT_TRUE(ScreenshotData::IsNullOrEmpty(data));
    EXPECT_EQ(FileSystem::ReadAll(path).value(), before);

    // A missing texture with an empty path must end in an empty record and a log entry, not a
    // crash.
    EXPECT_TRUE(ScreenshotData::IsNullOrEmpty(MobileScreenshotManager::TextureToFile(nullptr, "")));
    EXPECT_TRUE(log.Contains("invalid file path"));
}

TEST_F(MobileScreenshotManagerTest, PicturesThatCannotBeDecodedShowAsMissing)
{
    const std::string folder = MobileScreenshotManager::GetScreenshotFolder();
    // A PNG header claiming a huge picture is refused before any decoding.
    std::vector<std::uint8_t> huge = {0x89, 'P', 'N', 'G',  '\r', '\n', 0x1a, '\n', 0,    0, 0, 13, 'I', 'H', 'D',
                                      'R',  0,   1,   0x86, 0xA0, 0,    1,    0x86, 0xA0, 8, 2, 0,  0,   0};
    ASSERT_TRUE(FileSystem::WriteAll(folder + "20261218210501.png", huge).ok());
    ASSERT_TRUE(FileSystem::WriteAllText(folder + "20261218210502.jpg", "garbage").ok());
    std::string good = WritePicture("20261218210503.png");
    // A failed load leaves no texture in the record, so the caller can treat an empty sprite as a
    // missing picture.
    for (const char* name : {"20261218210501.png", "20261218210502.jpg"}) {
        ScreenshotData data(folder + name);
        EXPECT_FALSE(data.Load(nullptr)) << name;
        EXPECT_FALSE(data.tex) << name;
    }
    ScreenshotData ok(good);
    auto sprite = ok.Load(nullptr);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(ok.tex->GetWidth(), 8);
    // Disposing drops the texture and the sprite together; a sprite left behind would refer to a
    // released texture.
    ok.Dispose();
    EXPECT_FALSE(ok.tex);
    EXPECT_FALSE(ok.sprite);
}

}  // namespace

namespace {

// Type and method are both found by their text names, so this also fails if a class or its Reset
// is no longer registered under the expected name.
TEST_F(MobileScreenshotManagerTest, ResetHooksNameTheirObjectsByName)
{
    // The editing tool's reset, reached by method name: the three panels name their object after
    // their class.
    for (const char* type : {"MobileScreenshot.MobileScreenshotManager", "MobileScreenshot.MobileScreenshotScrollView",
                             "MobileScreenshot.MobileScreenshotAutoShow"}) {
        SCOPED_TRACE(type);
        auto* go = engine::GameObject::Create("Unnamed");
        ASSERT_NE(go->AddComponent(type), nullptr);
        EXPECT_EQ(go->SendMessage("Reset"), engine::CallStatus::Called);
        // Cuts the 17 characters of the namespace prefix, which leaves for example
        // MobileScreenshotManager.
        EXPECT_EQ(go->GetName(), std::string(type).substr(std::string("MobileScreenshot.").size()));
        // No frame is stepped in this loop, so the object is removed at once and does not exist
        // beside the next panel.
        engine::DestroyImmediate(go);
    }
}

}  // namespace
