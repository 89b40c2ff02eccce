/*
 * Keeps the lists of cameras, renderers, particle systems and video players, and runs their share
 * of each frame. OnUpdate advances particles and videos; OnRender settles visibility and the drawn
 * lines and, with drawEveryFrame on, marks a frame as pending, which is then drawn by the first
 * read that needs it or by OnEndOfFrame. The lists hold Refs that are emptied on removal and
 * erased later, so a pass in progress keeps its positions. Without a GlRenderer, or when the drawn
 * size differs from the requested one, ComposeScreen falls back to the cameras' clear colours.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/ChangeStamp.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/OverlayDrawList.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/VideoPlayer.h"

namespace engine {

RenderSystem* RenderSystem::Current()
{
    Engine* engine = Engine::Current();
    return engine ? engine->GetSystem<RenderSystem>() : nullptr;
}

template <class T>
void RenderSystem::AddTo(std::vector<Ref<T>>& list, T* item)
{
    for (auto& r : list)
        if (r.Get() == item) return;
    list.emplace_back(item);
}

// Empties the entry instead of erasing it, because items can be removed while a loop walks the
// list by index, and receivers_ stores positions in renderers_. OnUpdate and the visibility pass
// erase the empty entries later.
template <class T>
void RenderSystem::RemoveFrom(std::vector<Ref<T>>& list, T* item)
{
    for (auto& r : list)
        if (r.Get() == item) r.Reset();
}

void RenderSystem::AddCamera(Camera* c)
{
    AddTo(cameras_, c);
}
void RenderSystem::RemoveCamera(Camera* c)
{
    RemoveFrom(cameras_, c);
}
void RenderSystem::AddRenderer(Renderer* r)
{
    size_t count = renderers_.size();
    AddTo(renderers_, r);
    // An unchanged size means the renderer was already listed, as when it is disabled and enabled
    // again, so its visibility and the receiver list stay as they are.
    if (renderers_.size() == count) return;
    // Listed from now on: what it holds stays until the next pass, as for every listed renderer.
    if (r->visibleAt_ == Renderer::kNoPass) r->visibleAt_ = visibilityPass_;
    receiversListed_ = false;
}
void RenderSystem::RemoveRenderer(Renderer* r)
{
    RemoveFrom(renderers_, r);
    renderersGone_ = true;
}
void RenderSystem::AddParticleSystem(ParticleSystem* p)
{
    AddTo(particles_, p);
}
void RenderSystem::RemoveParticleSystem(ParticleSystem* p)
{
    RemoveFrom(particles_, p);
}
void RenderSystem::AddVideoPlayer(VideoPlayer* v)
{
    AddTo(videos_, v);
}
void RenderSystem::RemoveVideoPlayer(VideoPlayer* v)
{
    RemoveFrom(videos_, v);
}

// Defined here, where GlRenderer is a complete type, because the header only declares it and
// destroying the unique_ptr needs the full definition.
RenderSystem::RenderSystem() = default;
RenderSystem::~RenderSystem() = default;

std::vector<Renderer*> RenderSystem::Renderers() const
{
    std::vector<Renderer*> out;
    for (auto& r : renderers_)
        if (Renderer* p = r.Get()) out.push_back(p);
    return out;
}

std::vector<ParticleSystem*> RenderSystem::ParticleSystems() const
{
    std::vector<ParticleSystem*> out;
    for (auto& r : particles_)
        if (ParticleSystem* p = r.Get()) out.push_back(p);
    return out;
}

void RenderSystem::AttachRenderer(std::unique_ptr<GlRenderer> renderer)
{
    renderer_ = std::move(renderer);
    frameDrawn_ = false;
}

std::unique_ptr<GlRenderer> RenderSystem::DetachRenderer()
{
    frameDrawn_ = false;
    return std::move(renderer_);
}

bool RenderSystem::EnsureRenderer()
{
    if (renderer_) return true;
    std::string error;
    renderer_ = GlRenderer::CreateOffscreen(error);
    if (!renderer_) {
        Log::Error("RenderSystem: no off-screen renderer (" + error + "); pictures show clear colours only.");
        return false;
    }
    frameDrawn_ = false;
    return true;
}

bool RenderSystem::DrawNow()
{
    if (!renderer_) return false;
    OverlayDrawList overlay;
    if (overlaySource) overlaySource(overlay);
    renderer_->DrawFrame(Screen::Width(), Screen::Height(), &overlay);
    framePending_ = false;
    frameDrawn_ = true;
    return true;
}

const std::vector<Color32>* RenderSystem::ReadScreen(int width, int height)
{
    GlRenderer* drawn = DrawnScreen(width, height);
    return drawn ? &drawn->FramePixels() : nullptr;
}

// Reuses the last picture only when frames are drawn every frame, none is pending and the size
// matches; otherwise it draws again. DrawNow goes by the Screen size, not the requested one, so
// the size is checked once more: asking for 100 x 50 when the frame comes out as 200 x 100 costs a
// draw and still returns null.
GlRenderer* RenderSystem::DrawnScreen(int width, int height)
{
    if (!renderer_) return nullptr;
    bool fresh = drawEveryFrame && frameDrawn_ && !framePending_ && renderer_->FrameWidth() == width &&
                 renderer_->FrameHeight() == height;
    if (!fresh) DrawNow();
    if (renderer_->FrameWidth() != width || renderer_->FrameHeight() != height) return nullptr;
    return renderer_.get();
}

void RenderSystem::RefreshTarget(RenderTexture* target)
{
    if (!renderer_ || refreshing_ || !target) return;
    // Guards against re-entry: a read of a target while its cameras are being drawn would come
    // back here and start the draw again.
    refreshing_ = true;
    if (drawEveryFrame) {
        if (framePending_ || !frameDrawn_) DrawNow();
    } else if (target->GetDrawnFrame() != Time::FrameCount()) {
        // Drawn already this frame (a camera rendered into it by hand): read what is there.
        for (Camera* c : Camera::AllCameras())
            if (c->GetTargetTexture().get() == target) renderer_->DrawCameraToTarget(*c);
    }
    refreshing_ = false;
}

void RenderSystem::OnEndOfFrame()
{
    if (renderer_ && drawEveryFrame && framePending_) DrawNow();
}

std::vector<Camera*> RenderSystem::Cameras() const
{
    std::vector<Camera*> out;
    for (auto& r : cameras_)
        if (Camera* c = r.Get(); c && c->IsActiveAndEnabled()) out.push_back(c);
    return out;
}

// Both loops go by index and read the size anew each time, so items added during Simulate or
// Advance are reached in the same update and growth of the vector cannot invalidate an iterator.
// Empty entries are erased only after both loops.
void RenderSystem::OnUpdate()
{
    for (size_t i = 0; i < particles_.size(); ++i)
        if (ParticleSystem* p = particles_[i].Get()) p->Simulate();
    for (size_t i = 0; i < videos_.size(); ++i)
        if (VideoPlayer* v = videos_[i].Get()) v->Advance(Time::UnscaledDeltaTime(), Time::DeltaTime());
    std::erase_if(particles_, [](const Ref<ParticleSystem>& r) { return !r; });
    std::erase_if(videos_, [](const Ref<VideoPlayer>& r) { return !r; });
}

bool RenderSystem::SeenBy(const Renderer& r, const std::vector<Camera*>& cams)
{
    if (!r.IsActiveAndEnabled()) return false;
    Bounds b = r.GetBounds();
    int layer = r.GetGameObject()->GetLayer();
    for (Camera* c : cams)
        if (c->CanSee(b, layer)) return true;
    return false;
}

// Empty entries must be erased before the positions are collected, since erasing afterwards would
// shift them and make receivers_ point at other renderers. The stamp ties the list to the state of
// the objects it was made from.
void RenderSystem::ListReceivers()
{
    if (renderersGone_) {
        std::erase_if(renderers_, [](const Ref<Renderer>& r) { return !r; });
        renderersGone_ = false;
    }
    receivers_.clear();
    for (size_t i = 0; i < renderers_.size(); ++i) {
        Renderer* r = renderers_[i].Get();
        if (!r)
            renderersGone_ = true;
        else if (r->HasVisibilityReceivers())
            receivers_.push_back(uint32_t(i));
    }
    receiversStamp_ = ChangeStamp::Now();
    receiversListed_ = true;
}

// SetVisibleAt runs callbacks of behaviours, which may add renderers or empty entries, so the loop
// reads the size and the entry afresh at each step. The caller owns cams and listed, so the whole
// pass shares one camera list.
void RenderSystem::PassFrom(size_t from, bool everyRenderer, std::vector<Camera*>& cams, bool& listed)
{
    for (size_t i = from; i < renderers_.size(); ++i) {
        Renderer* r = renderers_[i].Get();
        if (!r) {
            renderersGone_ = true;
            continue;
        }
        if (!everyRenderer && !r->HasVisibilityReceivers()) continue;
        if (!listed) {
            cams = Cameras();
            listed = true;
        }
        r->SetVisibleAt(SeenBy(*r, cams), visibilityPass_);
    }
}

void RenderSystem::UpdateVisibility()
{
    // Every renderer's answer from the last pass is now out of date: those the pass does not reach
    // work theirs out when read.
    ++visibilityPass_;
    // The cameras are listed when the first renderer needs them (no receiver has been told anything
    // before that, so the list is the one the pass starts with).
    std::vector<Camera*> cams;
    bool listed = false;
    // Unless frames are drawn every frame, only behaviours listening for changes need the pass every
    // frame, so plain renderers cost nothing while nothing draws (headless, or a renderer that draws
    // only when a picture is taken). Which renderers have listeners is looked up again only after
    // objects, components or activity changed anywhere, or renderers came or went.
    if (renderer_ != nullptr && drawEveryFrame) {
        PassFrom(0, true, cams, listed);
    } else {
        if (!receiversListed_ || receiversStamp_ != ChangeStamp::Now()) ListReceivers();
        for (size_t k = 0; k < receivers_.size(); ++k) {
            size_t i = receivers_[k];
            Renderer* r = renderers_[i].Get();
            if (!r) {
                renderersGone_ = true;
                continue;
            }
            if (!r->HasVisibilityReceivers()) continue;
            if (!listed) {
                cams = Cameras();
                listed = true;
            }
            r->SetVisibleAt(SeenBy(*r, cams), visibilityPass_);
            // While the stamp and the list still hold, the remaining positions are good. If
            // receivers_ is 2, 5, 9 and the callback at 2 adds a component, the pass goes on from
            // 3 instead of jumping to 5, as renderer 3 may have a receiver now.
            if (receiversListed_ && receiversStamp_ == ChangeStamp::Now()) continue;
            // A receiver changed objects or components: the rest of the pass asks every renderer.
            PassFrom(i + 1, false, cams, listed);
            receiversListed_ = false;
            break;
        }
    }
    // A receiver may have removed renderers already passed.
    if (renderersGone_) {
        // Erasing shifts the positions stored in receivers_, so a changed size forces them to be
        // listed again.
        size_t count = renderers_.size();
        std::erase_if(renderers_, [](const Ref<Renderer>& r) { return !r; });
        renderersGone_ = false;
        if (renderers_.size() != count) receiversListed_ = false;
    }
    std::erase_if(cameras_, [](const Ref<Camera>& r) { return !r; });
}

void RenderSystem::OnRender()
{
    UpdateVisibility();
    double now = Time::UnscaledTime();
    // Old lines expire before the pending ones are added, so a line whose until is 0 is still
    // listed for this frame and goes at the next OnRender.
    std::erase_if(drawnLines, [now](const Line& l) { return l.until <= now; });
    for (auto& l : pendingLines) drawnLines.push_back(l);
    pendingLines.clear();
    if (renderer_ && drawEveryFrame) framePending_ = true;
}

std::vector<Color32> RenderSystem::ComposeScreen(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (RenderSystem* sys = Current())
        if (const std::vector<Color32>* drawn = sys->ReadScreen(width, height)) return *drawn;
    return ClearColours(width, height);
}

std::vector<Color32> RenderSystem::ClearColours(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    std::vector<Color32> screen(size_t(width) * size_t(height), Color32(0, 0, 0, 255));
    for (Camera* c : Camera::AllCameras()) {
        if (c->GetTargetTexture()) continue;
        Color fill;
        if (c->GetClearFlags() == CameraClearFlags::SolidColor)
            fill = c->GetBackgroundColor();
        else if (c->GetClearFlags() == CameraClearFlags::Skybox)
            fill = RenderSettings::SkyColor(c->GetBackgroundColor());
        else
            continue;
        Color32 px = fill.ToColor32();
        px.a = 255;
        Rect r = c->GetPixelRect();
        // Both edges are rounded, not the width, so viewports that meet leave no gap or overlap: a
        // left one ending at 50.5 and a right one starting there both use 51, giving columns up to
        // 50 and from 51. Clipping to the screen keeps the writes in range.
        int x0 = std::max(0, int(std::lround(r.x))), y0 = std::max(0, int(std::lround(r.y)));
        int x1 = std::min(width, int(std::lround(r.x + r.width))),
            y1 = std::min(height, int(std::lround(r.y + r.height)));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) screen[size_t(y) * size_t(width) + size_t(x)] = px;
    }
    return screen;
}

// Made on first use and kept, so each call returns the same texture and a change one caller makes
// to it shows for all its users.
std::shared_ptr<Texture2D> RenderSystem::SharedTexture(bool white)
{
    auto& slot = white ? white_ : black_;
    if (!slot) {
        slot = Texture2D::Create(4, 4, TextureFormat::RGBA32, false);
        slot->name = white ? "White" : "Black";
        slot->Fill(white ? Color::White() : Color::Black());
        slot->Apply();
    }
    return slot;
}

}  // namespace engine
