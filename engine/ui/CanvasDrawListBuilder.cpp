/*
 * Turns UI elements into draw items of triangles or text lines. Build follows the UiSystem's
 * current walk in order, gives each visible graphic one item with its transform and clip, and
 * picks a Push function by image type or BuildText for text. The Push functions work in local
 * space and send each corner through a Mapper, so image vertices are stored already transformed.
 * BuildGui then adds the immediate-mode commands, which therefore come after the canvases in the
 * list.
 */
#include "engine/ui/CanvasDrawListBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/OverlayDrawList.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GuiSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

using Item = OverlayDrawList::Item;
using Vertex = OverlayDrawList::Vertex;

// Applies a 2x3 matrix stored column by column: with {2, 0, 0, 2, 10, 20} the point (3, 4) becomes
// (16, 28). It keeps only the pointer, so the array must outlive it.
struct Mapper {
    const float* m;
    Vector2 operator()(float x, float y) const { return {m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]}; }
};

// A rectangle of local space with its texture rectangle, as two triangles.
void PushQuad(Item& item, const Mapper& map, Rect r, Rect uv, Color c)
{
    // Callers rely on this: a sliced image without a left border, for example, hands over parts of
    // zero width.
    if (r.width <= 0 || r.height <= 0) return;
    Vertex a{map(r.x, r.y), {uv.x, uv.y}, c};
    Vertex b{map(r.x + r.width, r.y), {uv.x + uv.width, uv.y}, c};
    Vertex d{map(r.x + r.width, r.y + r.height), {uv.x + uv.width, uv.y + uv.height}, c};
    Vertex e{map(r.x, r.y + r.height), {uv.x, uv.y + uv.height}, c};
    // Triangles a-b-d and a-d-e share the diagonal from the bottom-left to the top-right corner.
    item.vertices.insert(item.vertices.end(), {a, b, d, a, d, e});
}

Rect SpriteUv(const Sprite* s)
{
    // Without a usable texture the whole 0..1 range is returned, which also avoids dividing by a
    // zero size.
    if (!s || !s->GetTexture() || s->GetTexture()->GetWidth() <= 0 || s->GetTexture()->GetHeight() <= 0)
        return {0, 0, 1, 1};
    Rect r = s->GetRect();
    float w = float(s->GetTexture()->GetWidth()), h = float(s->GetTexture()->GetHeight());
    // A sprite 32 pixels wide at x 64 in a texture 256 wide gets u 0.25 and width 0.125.
    return {r.x / w, r.y / h, r.width / w, r.height / h};
}

// Nine parts: the corners keep their size, edges stretch one way, the centre both.
void PushSliced(Item& item, const Mapper& map, Rect r, const Image& img, Color c)
{
    // Dereferenced below without a check, so the caller must have made sure that there is a
    // sprite.
    const Sprite* s = img.sprite.get();
    Rect uv = SpriteUv(s);
    Vector4 b = s->GetBorder();  // left, bottom, right, top in pixels
    float ppu = img.PixelsPerUnit() > 0 ? img.PixelsPerUnit() : 1.0f;
    Rect sr = s->GetRect();
    // Borders in UI units: 12 pixels at 2 pixels per unit take up 6 units.
    float l = b.x / ppu, bo = b.y / ppu, ri = b.z / ppu, t = b.w / ppu;
    // Borders wider than the rectangle shrink together.
    if (l + ri > r.width && l + ri > 0) {
        // With borders 30 and 10 in a width of 20, k is 0.5 and they become 15 and 5. The middle
        // column is then 0 wide and PushQuad drops it.
        float k = r.width / (l + ri);
        l *= k;
        ri *= k;
    }
    if (bo + t > r.height && bo + t > 0) {
        float k = r.height / (bo + t);
        bo *= k;
        t *= k;
    }
    float xs[4] = {r.x, r.x + l, r.x + r.width - ri, r.x + r.width};
    float ys[4] = {r.y, r.y + bo, r.y + r.height - t, r.y + r.height};
    // The texture cuts use the border in sprite pixels, not the shrunk l and ri, so a squeezed
    // corner still shows its whole picture. A border of 8 in a sprite 32 wide cuts at a quarter of
    // the uv width.
    float us[4] = {uv.x, uv.x + (sr.width > 0 ? b.x / sr.width : 0) * uv.width,
                   uv.x + uv.width - (sr.width > 0 ? b.z / sr.width : 0) * uv.width, uv.x + uv.width};
    float vs[4] = {uv.y, uv.y + (sr.height > 0 ? b.y / sr.height : 0) * uv.height,
                   uv.y + uv.height - (sr.height > 0 ? b.w / sr.height : 0) * uv.height, uv.y + uv.height};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Only the middle part is left out, which leaves a frame.
            if (i == 1 && j == 1 && !img.fillCenter) continue;
            PushQuad(item, map, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                     {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, c);
        }
}

// The sprite repeated at its own size from the bottom-left corner; the last row and column are cut.
void PushTiled(Item& item, const Mapper& map, Rect r, const Image& img, Color c)
{
    Rect uv = SpriteUv(img.sprite.get());
    float ppu = img.PixelsPerUnit() > 0 ? img.PixelsPerUnit() : 1.0f;
    float tw = img.sprite->GetRect().width / ppu, th = img.sprite->GetRect().height / ppu;
    // A tiny sprite over a huge rectangle would be millions of quads: stretched instead.
    if (tw <= 0 || th <= 0 || (r.width / tw) * (r.height / th) > 10000.0f) {
        PushQuad(item, map, r, uv, c);
        return;
    }
    // The small slack keeps rounding from adding a sliver of a tile when the size is a whole
    // number of tiles.
    for (float y = r.y; y < r.y + r.height - 1e-4f; y += th)
        for (float x = r.x; x < r.x + r.width - 1e-4f; x += tw) {
            // Tiles 40 wide in a width of 100 start at 0, 40 and 80; the last is 20 wide and takes
            // half of the uv width, so it is cut rather than squeezed.
            float w = std::min(tw, r.x + r.width - x), h = std::min(th, r.y + r.height - y);
            PushQuad(item, map, {x, y, w, h}, {uv.x, uv.y, uv.width * w / tw, uv.height * h / th}, c);
        }
}

// The point where a ray from `c` at `deg` leaves `r`.
Vector2 RayToRect(Vector2 c, float deg, Rect r)
{
    // Takes the nearest of the sides the ray is heading for. Directions within 1e-6 of an axis
    // skip the sides across it: the cosine of 90 degrees comes out as a tiny non-zero number, and
    // from a centre lying on the left edge it could give a distance of 0 and collapse the ray.
    float dx = std::cos(deg * Mathf::Deg2Rad), dy = std::sin(deg * Mathf::Deg2Rad);
    float t = 1e30f;
    if (dx > 1e-6f) t = std::min(t, (r.x + r.width - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, (r.x - c.x) / dx);
    if (dy > 1e-6f) t = std::min(t, (r.y + r.height - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, (r.y - c.y) / dy);
    if (t > 1e29f) t = 0;
    return {c.x + dx * t, c.y + dy * t};
}

void PushFilled(Item& item, const Mapper& map, Rect r, const Image& img, Color c)
{
    Rect uv = SpriteUv(img.sprite.get());
    float a = std::clamp(img.fillAmount, 0.0f, 1.0f);
    if (a <= 0) return;
    int o = img.fillOrigin;
    if (img.fillMethod == FillMethod::Horizontal || img.fillMethod == FillMethod::Vertical) {
        // Rectangle and uv are cut by the same share, so the picture is uncovered and not
        // squeezed. With width 200, amount 0.25 and origin 1, the part is 50 wide, starts 150 from
        // the left and shows the last quarter of the texture.
        bool h = img.fillMethod == FillMethod::Horizontal;
        Rect part = r, partUv = uv;
        if (h) {
            part.width *= a;
            partUv.width *= a;
            if (o == 1) {
                part.x = r.x + r.width - part.width;
                partUv.x = uv.x + uv.width - partUv.width;
            }
        } else {
            part.height *= a;
            partUv.height *= a;
            if (o == 1) {
                part.y = r.y + r.height - part.height;
                partUv.y = uv.y + uv.height - partUv.height;
            }
        }
        PushQuad(item, map, part, partUv, c);
        return;
    }
    // Radial: a fan around the centre (a corner for 90, an edge's middle for 180, the middle for 360).
    float range = img.fillMethod == FillMethod::Radial90    ? 90.0f
                  : img.fillMethod == FillMethod::Radial180 ? 180.0f
                                                            : 360.0f;
    Vector2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    float start = 0;
    // Angles grow counter-clockwise from the positive x axis, so a clockwise fill steps downwards.
    float dir = img.fillClockwise ? -1.0f : 1.0f;
    if (range == 360.0f) {
        // Starting directions for origins 0 to 3: down, right, up, left. An origin outside that
        // range is clamped, here and in the tables below, so the index stays inside the array.
        const float origins[4] = {270, 0, 90, 180};
        start = origins[std::clamp(o, 0, 3)];
    } else if (range == 180.0f) {
        const Vector2 mids[4] = {
            {centre.x, r.y}, {r.x, centre.y}, {centre.x, r.y + r.height}, {r.x + r.width, centre.y}};
        const float inward[4] = {90, 0, 270, 180};
        centre = mids[std::clamp(o, 0, 3)];
        // The inward direction is the middle of the sweep, so the start lies half a range back.
        // For origin 0 filled clockwise it is 90 + 90 = 180, and a full fill runs over the top to
        // 0.
        start = inward[std::clamp(o, 0, 3)] - dir * 90.0f;
    } else {
        const Vector2 corners[4] = {
            {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
        const float inward[4] = {45, 315, 225, 135};
        centre = corners[std::clamp(o, 0, 3)];
        // The same with half of 90: the bottom-left corner filled clockwise starts at 45 + 45 = 90
        // and ends at 0, along the bottom edge.
        start = inward[std::clamp(o, 0, 3)] - dir * 45.0f;
    }
    // Texture coordinates follow from the place in the full rectangle, so the picture stays still
    // while the fan grows.
    auto uvOf = [&](Vector2 p) {
        return Vector2{uv.x + (r.width > 0 ? (p.x - r.x) / r.width : 0) * uv.width,
                       uv.y + (r.height > 0 ? (p.y - r.y) / r.height : 0) * uv.height};
    };
    // One triangle per 4 degrees or less: half of a full circle gives 180 / 4 = 45 steps. The
    // lower bound of 1 also keeps the division by steps valid.
    int steps = std::max(1, int(std::ceil(range * a / 4.0f)));
    Vector2 prev = RayToRect(centre, start, r);
    for (int i = 1; i <= steps; ++i) {
        float deg = start + dir * range * a * float(i) / float(steps);
        Vector2 p = RayToRect(centre, deg, r);
        item.vertices.insert(item.vertices.end(),
                             {Vertex{map(centre.x, centre.y), uvOf(centre), c},
                              Vertex{map(prev.x, prev.y), uvOf(prev), c}, Vertex{map(p.x, p.y), uvOf(p), c}});
        prev = p;
    }
}

// Compares with a small tolerance, so colours that differ only by rounding count as one.
bool SameColor(const Color& a, const Color& b)
{
    return std::fabs(a.r - b.r) < 1e-4f && std::fabs(a.g - b.g) < 1e-4f && std::fabs(a.b - b.b) < 1e-4f &&
           std::fabs(a.a - b.a) < 1e-4f;
}

// Lays the text out as lines of single-colour runs. Colours are first worked out for each byte of
// the plain text, then each laid-out line is found again in that text to pick up its colours.
void BuildText(Item& item, const Text& text, Rect r)
{
    Color draw = text.GetDrawColor();
    // Tag colours replace the graphic's colour; the tint and the groups' alpha still apply to them.
    Color tint = text.GetTint();
    float groupAlpha = CanvasGroup::CombinedAlpha(text.GetGameObject());
    std::string plain = text.GetPlainText();
    std::vector<Color> byteColor(plain.size(), draw);
    if (text.supportRichText) {
        // Runs are laid end to end over the plain text, so their order must match it; the bound on
        // at stops a longer parse from writing past the end.
        size_t at = 0;
        for (const TextRun& run : Text::ParseRichText(text.text, text.color, text.fontSize)) {
            Color c = SameColor(run.color, text.color) ? draw : run.color * tint;
            if (!SameColor(run.color, text.color)) c.a *= groupAlpha;
            for (size_t k = 0; k < run.text.size() && at < byteColor.size(); ++k) byteColor[at++] = c;
        }
    }
    std::vector<std::string> lines = text.GetLines(r.width);
    float lineHeight = text.LineHeight();
    if (text.verticalOverflow == VerticalWrapMode::Truncate && lineHeight > 0) {
        // A height of 50 with lines of 16 gives 3.125, so 3 lines stay. The 1e-3 saves a line that
        // fits exactly but divides to just under a whole number, and the lower bound keeps a
        // negative height from being cast to size_t.
        size_t fit = size_t(std::max(0.0f, std::floor(r.height / lineHeight + 1e-3f)));
        if (lines.size() > fit) lines.resize(fit);
    }
    size_t cursor = 0;
    for (const std::string& line : lines) {
        OverlayDrawList::TextLine out;
        out.width = Text::MeasureWidth(line, text.fontSize);
        // Searching from the end of the line before gives two equal lines the colours of their own
        // places. A line that is not found is drawn in the base colour.
        size_t pos = plain.find(line, cursor);
        for (size_t k = 0; k < line.size();) {
            Color c = pos != std::string::npos && pos + k < byteColor.size() ? byteColor[pos + k] : draw;
            size_t end = k + 1;
            while (end < line.size() && (pos == std::string::npos || SameColor(byteColor[pos + end], c))) ++end;
            out.runs.push_back({line.substr(k, end - k), c});
            k = end;
        }
        if (pos != std::string::npos) cursor = pos + line.size();
        item.lines.push_back(std::move(out));
    }
    // The rectangle stays in local space, unlike image vertices; the matrix that Build copied into
    // the item goes with it.
    item.rect = r;
    item.alignment = int(text.alignment);
    item.fontSize = float(text.fontSize);
    item.lineHeight = lineHeight;
    item.bold = text.fontStyle == FontStyle::Bold || text.fontStyle == FontStyle::BoldAndItalic;
}

// Command rectangles are in screen pixels already, hence the identity matrix. Only y is flipped:
// on a screen 600 high, a rectangle at y 10 with height 30 gets its bottom edge at 560.
void BuildGui(OverlayDrawList& out, int screenHeight)
{
    GuiSystem* gui = GuiSystem::Current();
    if (!gui) return;
    const float identity[6] = {1, 0, 0, 1, 0, 0};
    Mapper map{identity};
    for (const GuiCommand& cmd : gui->Commands()) {
        // GUI space runs down from the top-left corner.
        Rect r{cmd.rect.x, float(screenHeight) - cmd.rect.y - cmd.rect.height, cmd.rect.width, cmd.rect.height};
        Item quad;
        int align = 0;
        if (cmd.kind == GuiCommand::Kind::Texture) {
            quad.texture = cmd.texture;
            PushQuad(quad, map, r, {0, 0, 1, 1}, cmd.color);
        } else if (cmd.kind == GuiCommand::Kind::Button || cmd.kind == GuiCommand::Kind::Box) {
            PushQuad(quad, map, r, {0, 0, 1, 1}, Color(0.25f, 0.25f, 0.25f, 0.8f * cmd.color.a));
            align = cmd.kind == GuiCommand::Kind::Button ? 4 : 1;
        } else if (cmd.kind == GuiCommand::Kind::TextArea) {
            PushQuad(quad, map, r, {0, 0, 1, 1}, Color(0.1f, 0.1f, 0.1f, 0.8f * cmd.color.a));
        }
        // The background goes in before the label, so the text comes later in the list.
        if (!quad.vertices.empty()) out.items.push_back(std::move(quad));
        if (cmd.text.empty() || cmd.kind == GuiCommand::Kind::Texture) continue;
        Item label;
        label.kind = Item::Kind::Text;
        // A Label's colour is its text colour; the other kinds get white text and take only the
        // alpha from the command.
        Color textColor = cmd.kind == GuiCommand::Kind::Label ? cmd.color : Color(1, 1, 1, cmd.color.a);
        size_t start = 0;
        // The <= lets a text that ends in a newline produce its last, empty line: "a\n" gives "a"
        // and "".
        while (start <= cmd.text.size()) {
            size_t nl = cmd.text.find('\n', start);
            std::string line = cmd.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            label.lines.push_back({{{line, textColor}}, 0});
            if (nl == std::string::npos) break;
            start = nl + 1;
        }
        label.rect = r;
        label.alignment = align;
        label.fontSize = 13;
        label.lineHeight = 16;
        out.items.push_back(std::move(label));
    }
}

}  // namespace

void CanvasDrawListBuilder::Build(OverlayDrawList& out, int screenHeight)
{
    if (UiSystem* ui = UiSystem::Current()) {
        for (const UiSystem::Element& e : ui->CurrentWalk()) {
            Graphic* g = e.graphic;
            if (!g || !g->IsActiveAndEnabled()) continue;
            // Leaves out just the mask's own picture; the clip of other elements comes with their
            // walk entries.
            if (Mask* mask = g->GetGameObject()->GetComponent<Mask>();
                mask && mask->IsActiveAndEnabled() && !mask->showMaskGraphic)
                continue;
            Item item;
            std::copy(e.m, e.m + 6, item.m);
            item.clipped = e.clipped;
            item.clip = e.clip;
            Mapper map{e.m};
            Color c = g->GetDrawColor();
            if (c.a <= 0) continue;
            if (auto* img = dynamic_cast<Image*>(g)) {
                // Sliced and Tiled are chosen only with a sprite, because their functions
                // dereference it. Filled and the plain quad also work without one, through
                // SpriteUv's fallback.
                Rect r = img->GetDrawingRect();
                if (img->sprite) item.texture = img->sprite->GetTexture();
                if (img->type == ImageType::Filled)
                    PushFilled(item, map, r, *img, c);
                else if (img->type == ImageType::Sliced && img->sprite && img->sprite->GetBorder() != Vector4())
                    PushSliced(item, map, r, *img, c);
                else if (img->type == ImageType::Tiled && img->sprite)
                    PushTiled(item, map, r, *img, c);
                else
                    PushQuad(item, map, r, SpriteUv(img->sprite.get()), c);
            } else if (auto* raw = dynamic_cast<RawImage*>(g)) {
                item.texture = raw->texture;
                PushQuad(item, map, e.rect, raw->uvRect, c);
            } else if (auto* text = dynamic_cast<Text*>(g)) {
                item.kind = Item::Kind::Text;
                BuildText(item, *text, e.rect);
            } else {
                // Any other kind of graphic adds no item.
                continue;
            }
            out.items.push_back(std::move(item));
        }
    }
    // Runs even without a UiSystem, so GUI commands do not depend on canvases.
    BuildGui(out, screenHeight);
}

}  // namespace engine
