/*
 * Renders small UI scenes through the real render system and checks single pixels of the resulting
 * screenshot, so layout, clipping, blending and draw order are tested together. Each test adds
 * elements under the fixture's canvas, calls Shot() to step the engine and capture the screen,
 * then compares colour channels with loose thresholds. A captured picture shows only the state at
 * its own Shot(), so a changed scene needs another call before it is probed. Fixed coordinates
 * such as (160, 90) rely on the 320 by 180 screen that SetUp chooses, with picture row 0 at the
 * bottom.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Gui.h"
#include "engine/ui/GuiSystem.h"
#include "engine/ui/IGuiDrawer.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// Paints the screen's top-left quarter red in the immediate-mode pass.
class QuarterPainter : public Behaviour, public IGuiDrawer {
public:
    void Awake() override { GuiSystem::Register(this); }
    void OnGUI() override
    {
        Gui::SetColor(Color::Red());
        Gui::DrawTexture(Rect(0, 0, float(Screen::Width()) / 2, float(Screen::Height()) / 2), nullptr);
        // The GUI colour is shared static state, so it goes back to white to keep the red tint
        // from later GUI drawing.
        Gui::SetColor(Color::White());
    }
};

class CanvasDrawingTest : public ui_test::UiTest {
protected:
    // The base SetUp runs first because the lines after it use the engine. If the renderer can't
    // be had, the fatal assertion leaves canvas null and googletest skips the test body.
    void SetUp() override
    {
        UiTest::SetUp();
        Screen::SetResolution(320, 180);
        ASSERT_TRUE(Eng().GetSystem<RenderSystem>()->EnsureRenderer());
        canvas = MakeCanvas("Canvas");
    }
    std::shared_ptr<Texture2D> Shot()
    {
        Step();
        return ScreenCapture::CaptureScreenshotAsTexture();
    }
    // Adds an image whose anchors span the whole parent with no extra size, so it covers the
    // parent at whatever size that has.
    Image* Fill(Component* parent, Color c)
    {
        Image* img = MakeRect(parent, "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
                         ->GetGameObject()
                         ->AddComponent<Image>();
        img->color = c;
        return img;
    }
    Canvas* canvas = nullptr;
};

// White also has full red, so a high value proves red only where nothing white can be under the
// probe; tests with white content look at green instead.
float Red(const Texture2D& t, int x, int y)
{
    return t.GetPixel(x, y).r;
}

TEST_F(CanvasDrawingTest, ImageAnchoredTopRightLandsTopRightAtEverySize)
{
    RectTransform* rt = MakeRect(canvas, "Corner", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {40, 30});
    rt->GetGameObject()->AddComponent<Image>()->color = Color::Red();
    struct Size {
        int w, h;
    } sizes[] = {{320, 180}, {200, 300}};
    for (Size s : sizes) {
        Screen::SetResolution(s.w, s.h);
        auto shot = Shot();
        SCOPED_TRACE(s.w);
        // The image covers the last 40 columns and 30 rows. At 320 by 180 that is x from 280 and y
        // from 150, so (315, 175) and (282, 152) lie inside, while x = 275 and y = 145 lie just
        // outside.
        EXPECT_GT(Red(*shot, s.w - 5, s.h - 5), 0.9f);
        EXPECT_GT(Red(*shot, s.w - 38, s.h - 28), 0.9f);
        EXPECT_LT(Red(*shot, s.w - 45, s.h - 5), 0.1f);
        EXPECT_LT(Red(*shot, s.w - 5, s.h - 35), 0.1f);
        EXPECT_LT(Red(*shot, 5, 5), 0.1f);
    }
}

TEST_F(CanvasDrawingTest, TextDrawsInsideItsRectOnly)
{
    Fill(canvas, Color::White());
    RectTransform* rt = MakeRect(canvas, "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 60});
    auto* text = rt->GetGameObject()->AddComponent<Text>();
    text->color = Color::Black();
    text->fontSize = 20;
    text->text = "Hello <color=#ff0000>red</color> world wraps";  // wider than the rect: wraps
    text->alignment = TextAnchor::MiddleCenter;
    auto shot = Shot();
    // The 120 by 60 label is centred on (160, 90), which gives columns 100 to 219 and rows 60 to
    // 119.
    int x0 = 160 - 60, x1 = 160 + 60, y0 = 90 - 30, y1 = 90 + 30;
    int darkInside = 0, darkOutside = 0, redInside = 0;
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 320; ++x) {
            Color c = shot->GetPixel(x, y);
            bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
            // Green alone separates ink from background: white has it in full, while black and red
            // text both lack it. Red letters therefore count as dark too, and the check outside
            // the rect catches either colour.
            bool dark = c.g < 0.5f;
            if (inside && dark) ++darkInside;
            if (!inside && dark) ++darkOutside;
            if (inside && c.r > 0.7f && c.g < 0.4f) ++redInside;
        }
    EXPECT_GT(darkInside, 100);
    EXPECT_EQ(darkOutside, 0);
    EXPECT_GT(redInside, 10);
    // Two lines: ink above and below the middle.
    int above = 0, below = 0;
    for (int x = x0; x < x1; ++x)
        for (int d = 3; d < 25; ++d) {
            above += shot->GetPixel(x, 90 + d).g < 0.5f;
            below += shot->GetPixel(x, 90 - d).g < 0.5f;
        }
    EXPECT_GT(above, 20);
    EXPECT_GT(below, 20);
}

TEST_F(CanvasDrawingTest, MasksClipTheirChildren)
{
    for (bool rectMask : {false, true}) {
        SCOPED_TRACE(rectMask);
        Image* frame = MakeImage(canvas, "Frame", {0, 0}, {40, 40});
        frame->color = Color::Blue();
        if (rectMask)
            frame->GetGameObject()->AddComponent<RectMask2D>();
        else
            frame->GetGameObject()->AddComponent<Mask>();
        // The child spans x 60 to 260 and y 40 to 140, far beyond the 40 by 40 frame. The probes
        // at (185, 90) and (160, 120) would be red without clipping, and the one at (178, 108)
        // shows that the frame's corner is still filled.
        Image* child = MakeImage(frame, "Child", {0, 0}, {200, 100});
        child->color = Color::Red();
        auto shot = Shot();
        EXPECT_GT(Red(*shot, 160, 90), 0.9f);
        EXPECT_GT(Red(*shot, 160 + 18, 90 + 18), 0.9f);
        EXPECT_LT(Red(*shot, 160 + 25, 90), 0.1f);
        EXPECT_LT(Red(*shot, 160, 90 + 30), 0.1f);
        // Removes the frame before the next pass, so that the second kind of mask isn't judged on
        // pixels from the first.
        Eng().DestroyImmediate(frame->GetGameObject());
    }
}

TEST_F(CanvasDrawingTest, CanvasGroupAlphaHalvesTheColour)
{
    auto* group = canvas->GetGameObject()->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    Fill(canvas, Color::White());
    // White at half alpha over a black background gives 0.5 * 1 + 0.5 * 0 = 0.5; the tolerance
    // leaves room for 8-bit rounding.
    EXPECT_NEAR(Red(*Shot(), 160, 90), 0.5f, 0.03f);
}

TEST_F(CanvasDrawingTest, FilledImagesShowTheirPart)
{
    // Each row pairs a point that must be red with one that must stay dark. Horizontal fill with
    // origin 0 grows from the left, so at amount 0.5 x = 130 is lit and x = 190 is not; origin 1
    // swaps them.
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        Vector2 shown, hidden;  // offsets from the centre
    } cases[] = {
        {FillMethod::Horizontal, 0, 0.5f, {-30, 0}, {30, 0}},
        {FillMethod::Horizontal, 1, 0.5f, {30, 0}, {-30, 0}},
        {FillMethod::Vertical, 1, 0.5f, {0, 30}, {0, -30}},
        {FillMethod::Radial360, 0, 0.5f, {-30, 0}, {30, 0}},  // from the bottom, clockwise: the left half
        {FillMethod::Radial360, 0, 0.0f, {1000, 0}, {-30, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.method) * 10 + c.origin);
        Image* img = MakeImage(canvas, "Bar", {0, 0}, {100, 100});
        img->color = Color::Red();
        img->type = ImageType::Filled;
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillAmount = c.amount;
        auto shot = Shot();
        // The offset of 1000 in the zero-amount case marks that nothing is shown. It would land
        // outside the picture, so only the hidden point is read.
        if (c.shown.x < 500) {
            EXPECT_GT(Red(*shot, 160 + int(c.shown.x), 90 + int(c.shown.y)), 0.9f);
        }
        EXPECT_LT(Red(*shot, 160 + int(c.hidden.x), 90 + int(c.hidden.y)), 0.1f);
        Eng().DestroyImmediate(img->GetGameObject());
    }
}

TEST_F(CanvasDrawingTest, SlicedImageKeepsItsBordersAndTiledRepeats)
{
    // A 4 x 4 picture: a one-pixel red frame around white.
    auto tex = Texture2D::Create(4, 4, TextureFormat::RGBA32, false);
    // Point filtering keeps the enlarged texels hard-edged; blending red into white would blur the
    // colours the probes compare.
    tex->SetFilterMode(FilterMode::Point);
    tex->Fill(Color::White());
    // Draws the bottom and top rows and the left and right columns in one pass. Corners are
    // painted twice with the same colour, and the inner 2 by 2 texels stay white.
    for (int i = 0; i < 4; ++i)
        for (auto [x, y] : {std::pair{i, 0}, {i, 3}, {0, i}, {3, i}}) tex->SetPixel(x, y, Color::Red());
    tex->Apply();
    Image* img = MakeImage(canvas, "Panel", {0, 0}, {100, 60});
    // Ten sprite pixels per unit against the canvas's hundred: one sprite pixel is ten UI units.
    img->sprite = Sprite::Create(tex, {0, 0, 4, 4}, {0.5f, 0.5f}, 10.0f, {1, 1, 1, 1});
    img->type = ImageType::Sliced;
    auto shot = Shot();
    // The panel starts at x = 110, so x = 115 is the middle of the 10-unit left border.
    Color centre = shot->GetPixel(160, 90), edge = shot->GetPixel(160 - 45, 90);
    EXPECT_GT(centre.g, 0.9f);  // the stretched middle stays white
    EXPECT_GT(edge.r, 0.9f);    // the left border is 10 units of red
    EXPECT_LT(edge.g, 0.1f);

    // Tiled, the 40-unit picture repeats: frame, white, frame, then the next tile's frame.
    img->type = ImageType::Tiled;
    shot = Shot();
    // Offsets from the panel's left edge, 110, fall in bands of the 40-unit tile: 0 to 10 red, 10
    // to 30 white, 30 to 40 red. Offset 45 is 5 into the second tile, so red again, and 60 is 20
    // into it, so white. Row 80 is 20 units above the panel's bottom at 60, within the white band.
    struct Probe {
        int x;
        bool white;
    } probes[] = {{110 + 5, false}, {110 + 20, true}, {110 + 35, false}, {110 + 45, false}, {110 + 60, true}};
    for (Probe p : probes) EXPECT_EQ(shot->GetPixel(p.x, 80).g > 0.5f, p.white) << p.x;  // inside the first row
}

TEST_F(CanvasDrawingTest, GuiPassDrawsOverTheCanvases)
{
    Fill(canvas, Color::Blue());
    Eng().Types().Register<QuarterPainter, Behaviour>("QuarterPainter");
    // Awake enters the painter with the GuiSystem, which is what gets its OnGUI drawn during the
    // step inside Shot().
    GameObject::Create("Painter")->AddComponent<QuarterPainter>();
    auto shot = Shot();
    // GUI space runs down from the top-left; the picture's rows run up from the bottom.
    EXPECT_GT(Red(*shot, 10, 180 - 10), 0.9f);
    // The red quarter covers picture rows 90 to 179. Were the vertical axis not flipped, this
    // bottom-left point would be red instead of the canvas's blue.
    EXPECT_LT(Red(*shot, 10, 10), 0.1f);
    EXPECT_GT(shot->GetPixel(10, 10).b, 0.9f);
    EXPECT_LT(Red(*shot, 300, 170), 0.1f);
}

TEST_F(CanvasDrawingTest, RawImageShowsAPictureFileTheRightWayUp)
{
    // Bottom row red, top row blue, through a PNG file as content ships pictures.
    Texture2D source(2, 2, TextureFormat::RGBA32, false);
    source.SetPixels({Color::Red(), Color::Red(), Color::Blue(), Color::Blue()});
    std::vector<uint8_t> png = source.EncodeToPNG();
    testing_support::TempDir dir;
    std::string file = dir.Path() + "/rows.png";
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the file is loaded. Binary mode stops newline translation from corrupting the PNG data.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    auto picture = std::make_shared<Texture2D>();
    ASSERT_TRUE(picture->LoadImageFile(file));
    picture->SetFilterMode(FilterMode::Point);
    RawImage* raw = MakeRect(canvas, "Raw", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
                        ->GetGameObject()
                        ->AddComponent<RawImage>();
    raw->texture = picture;
    auto shot = Shot();
    // Row 40 is in the lower half of the screen and row 140 in the upper, so a picture loaded or
    // drawn upside down would swap the two colours.
    EXPECT_GT(Red(*shot, 160, 40), 0.9f);
    EXPECT_GT(shot->GetPixel(160, 140).b, 0.9f);
    // With v running from 0.5 to 1, only the blue row is sampled and stretched over the whole
    // rect, so row 40 turns from red to blue.
    raw->uvRect = Rect(0, 0.5f, 1, 0.5f);  // the top half only
    shot = Shot();
    EXPECT_GT(shot->GetPixel(160, 40).b, 0.9f);
}

}  // namespace
