/*
 * Checks that a screenshot saved to disk holds the same bytes as one taken as a texture and
 * encoded to PNG. One scene, a camera with a solid background and a single cube, serves a run of
 * screen sizes. Each round sets the size, runs Step and then captures twice with no Step between,
 * so both captures see the same state.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture2D.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class ScreenCaptureTest : public testing_support::EngineTest {};

std::vector<uint8_t> ReadFile(const std::string& path)
{
    // Binary mode keeps newline bytes untranslated; a file that can't be opened reads as empty.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file a capture writes is the PNG of the screen's texture, byte for byte: drawn by the renderer
// (a turned cube over the clear colour), or made of the cameras' clear colours without one.
TEST_F(ScreenCaptureTest, TheFileIsThePngOfTheScreensTexture)
{
    // The case without a renderer has to stay first: the later ones call EnsureRenderer on the
    // same RenderSystem, and nothing in the loop undoes it.
    struct Case {
        const char* what;
        int width, height;
        bool renderer;
    } cases[] = {
        {"clear colours without a renderer", 48, 20, false},
        {"drawn", 96, 64, true},
        {"drawn at an odd size", 37, 23, true},
        {"drawn, read in bands of rows with a short last one", 40, 77, true},
        {"drawn, large enough to be packed in strips on several threads", 400, 300, true},
    };
    GameObject* camera = GameObject::Create("Cam");
    camera->GetTransform()->SetPosition({0, 0, -5});
    auto* cam = camera->AddComponent<Camera>();
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor({0.2f, 0.6f, 0.9f, 1});
    GameObject* cube = CreatePrimitive(PrimitiveType::Cube);
    cube->GetTransform()->SetEulerAngles({30, 40, 0});
    auto material = std::make_shared<Material>("Unlit/Color");
    material->SetColor({0.5f, 0.25f, 0.75f, 1});
    cube->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
    testing_support::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screen::SetResolution(c.width, c.height);
        if (c.renderer) {
            ASSERT_TRUE(Eng().GetSystem<RenderSystem>()->EnsureRenderer());
        }
        Step();
        const std::string file = dir.Path() + "/shot.png";
        ASSERT_TRUE(ScreenCapture::CaptureScreenshot(file));
        const std::vector<uint8_t> expected = ScreenCapture::CaptureScreenshotAsTexture()->EncodeToPNG();
        // ReadFile gives an empty vector for an unreadable file, so two empty results would
        // otherwise compare equal.
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(ReadFile(file), expected);
    }
}

}  // namespace
