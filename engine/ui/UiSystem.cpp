#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/ChangeStamp.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

UiSystem::~UiSystem()
{
    std::erase(live_, this);
}

bool UiSystem::InLiveWalk(uint64_t walk) const
{
    for (const UiSystem* ui : live_)
        if (ui != this && walk != 0 && ui->walkId_ == walk) return true;
    return false;
}

UiSystem* UiSystem::Current()
{
    Engine* e = Engine::Current();
    return e ? e->GetSystem<UiSystem>() : nullptr;
}

void UiSystem::AddCanvas(Canvas* canvas)
{
    for (auto& c : canvases_)
        if (c.Get() == canvas) return;
    canvases_.emplace_back(canvas);
    ++canvasesCount_;
}

void UiSystem::RemoveCanvas(Canvas* canvas)
{
    std::erase_if(canvases_, [canvas](const Ref<Canvas>& c) { return !c || c.Get() == canvas; });
    ++canvasesCount_;
}

void UiSystem::AddSelectable(Selectable* selectable)
{
    for (auto& s : selectables_)
        if (s.Get() == selectable) return;
    selectables_.emplace_back(selectable);
    refreshStale_ = true;
}

void UiSystem::RemoveSelectable(Selectable* selectable)
{
    std::erase_if(selectables_, [selectable](const Ref<Selectable>& s) { return !s || s.Get() == selectable; });
    refreshStale_ = true;
}

std::vector<Selectable*> UiSystem::Selectables() const
{
    std::vector<Selectable*> out;
    for (auto& s : selectables_)
        if (Selectable* p = s.Get(); p && p->IsActiveAndEnabled()) out.push_back(p);
    return out;
}

namespace {
// Scene order, then sibling indices from the root: the order in which a hierarchy is drawn.
std::vector<int> HierarchyKey(const GameObject* go, const std::vector<SceneRecord*>& scenes)
{
    std::vector<int> key;
    for (Transform* t = go->GetTransform(); t; t = t->GetParent()) key.push_back(t->GetSiblingIndex());
    int sceneIndex = 0;
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i]->handle == go->GetSceneHandle()) sceneIndex = int(i);
    key.push_back(sceneIndex);
    std::reverse(key.begin(), key.end());
    return key;
}
}  // namespace

std::vector<Canvas*> UiSystem::RootCanvases() const
{
    return Roots();
}

const std::vector<Canvas*>& UiSystem::Roots() const
{
    // While the stamp holds nothing was destroyed, and while the list's count holds no canvas came
    // or went: the canvases seen are the live ones, read without their handles.
    if (rootsStamp_ == ChangeStamp::Now() && rootsCount_ == canvasesCount_) {
        bool same = true;
        for (size_t i = 0; i < rootsSeen_.size() && same; ++i) {
            const CanvasSeen& seen = rootsSeen_[i];
            const Canvas* c = seen.canvas;
            same = c && c->IsEnabled() == seen.enabled && c->sortingOrder == seen.sortingOrder;
        }
        if (same) return roots_;
    }
    rootsCount_ = canvasesCount_;
    rootsSeen_.clear();
    for (auto& ref : canvases_) {
        Canvas* c = ref.Get();
        rootsSeen_.push_back({c, c && c->IsEnabled(), c ? c->sortingOrder : 0});
    }
    rootsStamp_ = ChangeStamp::Now();
    std::vector<std::pair<Canvas*, std::vector<int>>> roots;
    Engine* e = Engine::Current();
    const std::vector<SceneRecord*> scenes = e ? e->LoadedScenes() : std::vector<SceneRecord*>();
    for (auto& ref : canvases_) {
        Canvas* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled() || !c->IsRootCanvas() || !c->GetRectTransform()) continue;
        roots.emplace_back(c, HierarchyKey(c->GetGameObject(), scenes));
    }
    std::stable_sort(roots.begin(), roots.end(), [](const auto& a, const auto& b) {
        if (a.first->sortingOrder != b.first->sortingOrder) return a.first->sortingOrder < b.first->sortingOrder;
        return a.second < b.second;
    });
    roots_.clear();
    for (auto& r : roots) roots_.push_back(r.first);
    return roots_;
}

void UiSystem::UpdateLayout()
{
    // Without a layout group or fitter anywhere, a pass over every root would find nothing to do.
    if (!LayoutRebuilder::HasWork()) return;
    for (Canvas* c : Roots()) LayoutTree(c->GetRectTransform());
}

void UiSystem::UpdateLayout(RectTransform* element)
{
    if (!element) return;
    RectTransform* top = element;
    while (RectTransform* p = top->GetParentRect()) top = p;
    LayoutTree(top);
}

void UiSystem::LayoutTree(RectTransform* root)
{
    LayoutRebuilder::Rebuild(root);
}

// ---------------------------------------------------------------- walk and ray test

namespace {
void LocalMatrix(const Transform* t, float out[6])
{
    Vector3 p = t->GetLocalPosition();
    Quaternion q = t->GetLocalRotation();
    Vector3 s = t->GetLocalScale();
    float r00 = 1, r01 = 0, r10 = 0, r11 = 1;
    if (!(q.x == 0 && q.y == 0 && q.z == 0)) {
        r00 = 1 - 2 * (q.y * q.y + q.z * q.z);
        r01 = 2 * (q.x * q.y - q.z * q.w);
        r10 = 2 * (q.x * q.y + q.z * q.w);
        r11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    }
    out[0] = r00 * s.x;
    out[1] = r10 * s.x;
    out[2] = r01 * s.y;
    out[3] = r11 * s.y;
    out[4] = p.x;
    out[5] = p.y;
}

// out = a * b; `lin` takes the offset's sums before a's offset is added (the same sums, in the same
// order, as the whole expression).
void Multiply(const float a[6], const float b[6], float out[6], float lin[2])
{
    float r[6];
    r[0] = a[0] * b[0] + a[2] * b[1];
    r[1] = a[1] * b[0] + a[3] * b[1];
    r[2] = a[0] * b[2] + a[2] * b[3];
    r[3] = a[1] * b[2] + a[3] * b[3];
    lin[0] = a[0] * b[4] + a[2] * b[5];
    lin[1] = a[1] * b[4] + a[3] * b[5];
    r[4] = lin[0] + a[4];
    r[5] = lin[1] + a[5];
    std::copy(r, r + 6, out);
}

// Bit for bit: the turn and scale parts of two matrices.
bool SameTurn(const float a[4], const float b[6])
{
    uint32_t x[4], y[4];
    std::memcpy(x, a, sizeof x);
    std::memcpy(y, b, sizeof y);
    return ((x[0] ^ y[0]) | (x[1] ^ y[1]) | (x[2] ^ y[2]) | (x[3] ^ y[3])) == 0;
}

// ScreenBounds' general sums, kept out of line: the compiler otherwise began them before the test
// for the common case without a turn.
[[gnu::noinline]] Rect TurnedBounds(const float m[6], float x0, float x1, float y0, float y1)
{
    const float ax0 = m[0] * x0, ax1 = m[0] * x1, ay0 = m[2] * y0, ay1 = m[2] * y1;
    const float bx0 = m[1] * x0, bx1 = m[1] * x1, by0 = m[3] * y0, by1 = m[3] * y1;
    const float xs[4] = {ax0 + ay0 + m[4], ax0 + ay1 + m[4], ax1 + ay1 + m[4], ax1 + ay0 + m[4]};
    const float ys[4] = {bx0 + by0 + m[5], bx0 + by1 + m[5], bx1 + by1 + m[5], bx1 + by0 + m[5]};
    float minX = xs[0], maxX = xs[0], minY = ys[0], maxY = ys[0];
    for (int i = 1; i < 4; ++i) {
        minX = xs[i] < minX ? xs[i] : minX;
        maxX = xs[i] > maxX ? xs[i] : maxX;
        minY = ys[i] < minY ? ys[i] : minY;
        maxY = ys[i] > maxY ? ys[i] : maxY;
    }
    return Rect::MinMaxRect(minX, minY, maxX, maxY);
}

Rect ScreenBounds(const float m[6], const Rect& r)
{
    // The corners in the order lower-left, upper-left, upper-right, lower-right; each coordinate is
    // the same sum as m applied to the corner, and the extremes are kept as a strict comparison would.
    const float x0 = r.XMin(), x1 = r.XMax(), y0 = r.YMin(), y1 = r.YMax();
    if (m[1] == 0 && m[2] == 0 && m[4] != 0 && m[5] != 0 && std::isfinite(x0) && std::isfinite(x1) &&
        std::isfinite(y0) && std::isfinite(y1)) {
        // No turn: the cross terms are zeros, and a zero added before a non-zero offset changes no
        // bit of the sum, so each corner is one product and the offset. The corners repeat two x
        // and two y values, and the extremes a strict comparison keeps are these.
        const float ax0 = m[0] * x0 + m[4], ax1 = m[0] * x1 + m[4];
        const float by0 = m[3] * y0 + m[5], by1 = m[3] * y1 + m[5];
        return Rect::MinMaxRect(ax1 < ax0 ? ax1 : ax0, by1 < by0 ? by1 : by0, ax1 > ax0 ? ax1 : ax0,
                                by1 > by0 ? by1 : by0);
    }
    return TurnedBounds(m, x0, x1, y0, y1);
}

// The screen bounds of `r` under `m`, widened by more than the rounding of the exact test, so that
// what they leave out the pointer cannot reach.
Rect ReachBounds(const float m[6], const Rect& r)
{
    const Rect b = ScreenBounds(m, r);
    const float x0 = b.XMin(), y0 = b.YMin(), x1 = b.XMax(), y1 = b.YMax();
    const float a = std::fabs(x0), c = std::fabs(x1), d = std::fabs(y0), e = std::fabs(y1);
    const float ac = a < c ? c : a, de = d < e ? e : d;
    const float slack = 1e-3f + 1e-5f * (ac < de ? de : ac);
    return Rect::MinMaxRect(x0 - slack, y0 - slack, x1 + slack, y1 + slack);
}

Rect Intersect(const Rect& a, const Rect& b)
{
    float x0 = std::max(a.XMin(), b.XMin()), y0 = std::max(a.YMin(), b.YMin());
    float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    if (x1 < x0) x1 = x0;
    if (y1 < y0) y1 = y0;
    return Rect::MinMaxRect(x0, y0, x1, y1);
}
}  // namespace

UiSystem::Setting UiSystem::ReadSetting(const Behaviour* owner, SettingKind kind)
{
    Setting s{owner, kind, owner->IsEnabled(), {false, false}, {0, 0}, {0, 0, 0, 0}};
    switch (kind) {
        case SettingKind::Canvas:
        case SettingKind::PlacingCanvas: {
            auto* c = static_cast<const Canvas*>(owner);
            s.ints[0] = int32_t(c->renderMode);
            s.ints[1] = c->sortingOrder;
            s.flags[0] = c->overrideSorting;
            if (kind == SettingKind::PlacingCanvas) s.values[0] = c->GetScaleFactor();
            break;
        }
        case SettingKind::Group: {
            auto* g = static_cast<const CanvasGroup*>(owner);
            s.flags[0] = g->blocksRaycasts;
            s.flags[1] = g->ignoreParentGroups;
            break;
        }
        case SettingKind::RectMask: {
            auto* m = static_cast<const RectMask2D*>(owner);
            s.values[0] = m->padding.x;
            s.values[1] = m->padding.y;
            s.values[2] = m->padding.z;
            s.values[3] = m->padding.w;
            break;
        }
        case SettingKind::Mask:
            break;
    }
    return s;
}

void UiSystem::Record(const Behaviour* owner, SettingKind kind)
{
    if (owner) settings_.push_back(ReadSetting(owner, kind));
}

[[gnu::always_inline]] inline bool UiSystem::SettingHolds(const Setting& s, Vector2 screen)
{
    // What ReadSetting would record now, compared value by value without building a record.
    if (s.enabled != s.owner->IsEnabled()) return false;
    switch (s.kind) {
        case SettingKind::Canvas:
        case SettingKind::PlacingCanvas: {
            auto* c = static_cast<const Canvas*>(s.owner);
            return s.ints[0] == int32_t(c->renderMode) && s.ints[1] == c->sortingOrder &&
                   s.flags[0] == c->overrideSorting &&
                   (s.kind == SettingKind::Canvas || s.values[0] == c->GetScaleFactor(screen));
        }
        case SettingKind::Group: {
            auto* g = static_cast<const CanvasGroup*>(s.owner);
            return s.flags[0] == g->blocksRaycasts && s.flags[1] == g->ignoreParentGroups;
        }
        case SettingKind::RectMask: {
            const float* v = s.values;
            auto* m = static_cast<const RectMask2D*>(s.owner);
            return v[0] == m->padding.x && v[1] == m->padding.y && v[2] == m->padding.z && v[3] == m->padding.w;
        }
        case SettingKind::Mask:
            return true;
    }
    return false;
}

bool UiSystem::WalkIsCurrent() const
{
    if (!walked_ || walkStamp_ != ChangeStamp::Now()) return false;
    const Vector2 screen = Canvas::ScreenSize();
    if (!(walkScreen_ == screen)) return false;
    // Nothing was destroyed since the walk (that moves the stamp), so the owners are still alive.
    for (const Setting& s : settings_)
        if (!SettingHolds(s, screen)) return false;
    return true;
}

bool UiSystem::SettingMatches(const Behaviour* owner, SettingKind kind, size_t& setting, Vector2 screen) const
{
    if (setting == settings_.size()) return false;
    const Setting& s = settings_[setting++];
    return s.owner == owner && s.kind == kind && SettingHolds(s, screen);
}

bool UiSystem::NodeHolds(const RectTransform* rt, uint32_t depth, size_t& at, size_t& setting, Vector2 screen) const
{
    // The same order of questions as WalkNode's whole walk, against what it noted.
    const GameObject* go = rt->GetGameObject();
    if (!go->ActiveSelf() || go->IsDestroyed()) return true;
    if (at == reached_.size()) return false;
    const Reached& r = reached_[at++];
    // An element made since carries no walk of this system's, even at a freed one's address.
    if (r.rt != rt || r.depth != depth || rt->record_.walk != walkId_) return false;
    const RectTransform::Parts& parts = rt->UiParts();
    if (parts.canvas &&
        !SettingMatches(parts.canvas, parts.canvas->DrivesItsRect() ? SettingKind::PlacingCanvas : SettingKind::Canvas,
                        setting, screen))
        return false;
    if (parts.group && !SettingMatches(parts.group, SettingKind::Group, setting, screen)) return false;
    if (parts.rectMask && !SettingMatches(parts.rectMask, SettingKind::RectMask, setting, screen)) return false;
    if (parts.mask && !SettingMatches(parts.mask, SettingKind::Mask, setting, screen)) return false;
    const Graphic* g = parts.graphic && parts.graphic->IsEnabled() ? parts.graphic : nullptr;
    if (g != r.graphic) return false;
    // A graphic made since at a freed one's address has not been given its entry.
    if (g && (size_t(g->depth_) >= elements_.size() || elements_[size_t(g->depth_)].graphic != g)) return false;
    for (Transform* child : rt->Children())
        if (const RectTransform* crt = RectTransform::Cast(child);
            crt && !NodeHolds(crt, depth + 1, at, setting, screen))
            return false;
    return true;
}

bool UiSystem::ShapeHolds()
{
    const Vector2 screen = Canvas::ScreenSize();
    if (!walked_ || !(walkScreen_ == screen)) return false;
    const std::vector<Canvas*>& roots = Roots();
    if (roots.size() != walkRoots_.size()) return false;
    size_t at = 0, setting = 0;
    for (size_t i = 0; i < roots.size(); ++i) {
        const Canvas* c = roots[i];
        if (c != walkRoots_[i]) return false;
        if (c->renderMode == RenderMode::WorldSpace) {
            if (!SettingMatches(c, SettingKind::Canvas, setting, screen)) return false;
            continue;
        }
        if (!NodeHolds(c->GetRectTransform(), 0, at, setting, screen)) return false;
    }
    return at == reached_.size() && setting == settings_.size();
}

[[gnu::always_inline]] inline void UiSystem::UpdateEntry(const Graphic* graphic, const Rect& rect, const float m[6],
                                                         const Rect& clip)
{
    const size_t i = size_t(graphic->depth_);
    if (i >= elements_.size() || elements_[i].graphic != graphic) return;
    Element& e = elements_[i];
    e.rect = rect;
    std::memcpy(e.m, m, sizeof e.m);
    e.clip = clip;
    if (memos_[0].valid || memos_[1].valid) {
        const Rect before = e.bounds;
        e.bounds = ReachBounds(m, rect);
        ForgetRaysAt(before, e.bounds);
    } else if (!e.boundsStale) {
        e.boundsStale = true;
        staleBounds_.push_back(i);
    }
}

void UiSystem::WalkNode(RectTransform* rt, const WalkState& parent, std::vector<Group>* groups, bool parentHeld)
{
    GameObject* go = rt->GetGameObject();
    if (!go->ActiveSelf() || go->IsDestroyed()) return;
    const RectTransform::Parts& parts = rt->UiParts();
    WalkState& s = rt->record_;
    if (groups) {
        // Whether a canvas places its rectangle turns only with its render mode and enabled flag
        // (recorded) or with the hierarchy and activity (the change stamp).
        Record(parts.canvas,
               parts.canvas && parts.canvas->DrivesItsRect() ? SettingKind::PlacingCanvas : SettingKind::Canvas);
        Record(parts.group, SettingKind::Group);
        Record(parts.rectMask, SettingKind::RectMask);
        Record(parts.mask, SettingKind::Mask);
        s = parent;
        s.walk = walkId_;
        if (parts.canvas && parts.canvas->IsEnabled() && parts.canvas->overrideSorting &&
            !parts.canvas->DrivesItsRect()) {
            groups->push_back({parts.canvas->sortingOrder, int(groups->size()), {}});
            s.group = groups->size() - 1;
            s.sortingOrder = parts.canvas->sortingOrder;
        }
        if (parts.group && parts.group->IsEnabled())
            s.blocked = (parts.group->ignoreParentGroups ? false : parent.blocked) || !parts.group->blocksRaycasts;
        reached_.push_back({rt, parts.graphic && parts.graphic->IsEnabled() ? parts.graphic : nullptr, walkDepth_});
    }
    // Under a parent whose rectangle held, an element that did not change itself (every change
    // queues it) keeps its placement and rectangle: only its matrix moves.
    Rect rect;
    if (!groups && parentHeld && rt->queued_ < 0 && rt->record_.pending != replaceRound_) {
        rect = s.parentRect;
    } else {
        rt->PlaceIn(parent.parentRect);
        // Placing it is what a change asked for; a change from here on asks again.
        rt->Unqueue();
        rect = rt->ComputeRect(parent.parentRect.Size());
    }
    ++counts_.placed;
    // A partial walk compares the turn it had with the new one (see below).
    float was[4] = {};
    if (!groups) std::copy(s.m, s.m + 4, was);
    LocalMatrix(rt, s.m);
    Multiply(parent.m, s.m, s.m, s.lin);
    if (parts.graphic && parts.graphic->IsEnabled()) {
        if (groups) {
            Element e;
            e.graphic = parts.graphic;
            e.rect = rect;
            std::copy(s.m, s.m + 6, e.m);
            e.clip = parent.clip;
            e.clipped = parent.clipped;
            e.blocked = s.blocked;
            e.sortingOrder = s.sortingOrder;
            e.bounds = ReachBounds(s.m, rect);
            (*groups)[s.group].elements.push_back(e);
        } else {
            UpdateEntry(parts.graphic, rect, s.m, parent.clip);
        }
    }
    s.clip = parent.clip;
    bool rectMask = parts.rectMask && parts.rectMask->IsEnabled();
    if (rectMask || (parts.mask && parts.mask->IsEnabled())) {
        Rect area = rect;
        if (rectMask) {
            const Vector4& pad = parts.rectMask->padding;  // left, bottom, right, top
            area = Rect::MinMaxRect(rect.XMin() + pad.x, rect.YMin() + pad.y, rect.XMax() - pad.z, rect.YMax() - pad.w);
        }
        Rect bounds = ScreenBounds(s.m, area);
        s.clip = parent.clipped ? Intersect(parent.clip, bounds) : bounds;
        s.clipped = true;
    }
    const bool held = !groups && std::memcmp(&s.parentRect, &rect, sizeof rect) == 0;
    s.parentRect = rect;
    if (held && SameTurn(was, s.m)) {
        // Moved only: what did not change below follows by its offset.
        ShiftChildren(rt, s);
        return;
    }
    ++walkDepth_;
    for (Transform* child : rt->Children()) {
        RectTransform* crt = RectTransform::Cast(child);
        // A partial walk keeps to the elements the whole walk reached: the structure is unchanged.
        if (crt && (groups || crt->record_.walk == walkId_)) WalkNode(crt, s, groups, held);
    }
    --walkDepth_;
}

void UiSystem::ShiftChildren(const RectTransform* rt, const WalkState& s)
{
    for (Transform* child : rt->Children()) {
        RectTransform* crt = RectTransform::Cast(child);
        if (!crt || crt->record_.walk != walkId_) continue;
        if (crt->queued_ < 0 && crt->record_.pending != replaceRound_)
            ShiftNode(crt, s);
        else
            WalkNode(crt, s, nullptr, true);
    }
}

void UiSystem::ShiftNode(RectTransform* rt, const WalkState& parent)
{
    // Below a parent whose rectangle and turn held, an element that did not change itself keeps its
    // rectangle, its turn and its offset's sums (every change queues it): its placement is WalkNode's
    // with only the parent's offset new.
    const GameObject* go = rt->GetGameObject();
    if (!go->ActiveSelf() || go->IsDestroyed()) return;
    const RectTransform::Parts& parts = rt->UiParts();
    if ((parts.rectMask && parts.rectMask->IsEnabled()) || (parts.mask && parts.mask->IsEnabled())) {
        // A mask's clip moves with it.
        WalkNode(rt, parent, nullptr, true);
        return;
    }
    WalkState& s = rt->record_;
    ++counts_.placed;
    s.m[4] = s.lin[0] + parent.m[4];
    s.m[5] = s.lin[1] + parent.m[5];
    s.clip = parent.clip;
    if (parts.graphic && parts.graphic->IsEnabled()) UpdateEntry(parts.graphic, s.parentRect, s.m, parent.clip);
    ShiftChildren(rt, s);
}

void UiSystem::Replace()
{
    // This walk's elements come out of the queue, and those no walk reached (under a world-space
    // canvas, an inactive object or no canvas); another engine's stay for its own walk.
    std::vector<RectTransform*>& queue = RectTransform::placed_;
    pending_.clear();
    size_t kept = 0;
    for (RectTransform* rt : queue) {
        if (!rt) continue;
        if (rt->record_.walk == walkId_) {
            rt->queued_ = -1;
            pending_.push_back(rt);
        } else if (InLiveWalk(rt->record_.walk)) {
            rt->queued_ = int(kept);
            queue[kept++] = rt;
        } else {
            rt->queued_ = -1;
        }
    }
    queue.resize(kept);
    if (pending_.empty()) return;
    ++replaceRound_;
    for (RectTransform* rt : pending_) rt->record_.pending = replaceRound_;
    const WalkState root{};
    for (RectTransform* rt : pending_) {
        RectTransform* parent = rt->GetParentRect();
        bool nested = parent && parent->record_.walk == walkId_;
        // An element below another changed one is placed with that one's subtree.
        bool covered = false;
        for (RectTransform* p = parent; p && p->record_.walk == walkId_ && !covered; p = p->GetParentRect())
            covered = p->record_.pending == replaceRound_;
        if (!covered) WalkNode(rt, nested ? parent->record_ : root, nullptr);
    }
}
const std::vector<UiSystem::Element>& UiSystem::Walk()
{
    for (RayMemo& m : memos_) m.valid = false;
    staleBounds_.clear();
    std::vector<Group> groups;
    settings_.clear();
    reached_.clear();
    walkRoots_.clear();
    walkDepth_ = 0;
    walkId_ = ++lastWalkId_;
    ++counts_.walks;
    if (std::find(live_.begin(), live_.end(), this) == live_.end()) live_.push_back(this);
    for (Canvas* c : Roots()) {
        walkRoots_.push_back(c);
        if (c->renderMode == RenderMode::WorldSpace) {
            Record(c, SettingKind::Canvas);
            continue;
        }
        groups.push_back({c->sortingOrder, int(groups.size()), {}});
        groups.back().elements.reserve(elements_.size());
        WalkState s;
        s.sortingOrder = c->sortingOrder;
        s.group = groups.size() - 1;
        WalkNode(c->GetRectTransform(), s, &groups);
    }
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Group& a, const Group& b) { return a.sortingOrder < b.sortingOrder; });
    elements_.clear();
    if (groups.size() == 1) {
        elements_.swap(groups.front().elements);
        for (size_t i = 0; i < elements_.size(); ++i) elements_[i].graphic->depth_ = int(i);
    } else {
        for (auto& g : groups)
            for (auto& e : g.elements) {
                e.graphic->depth_ = int(elements_.size());
                elements_.push_back(e);
            }
    }
    walkStamp_ = ChangeStamp::Now();
    walkScreen_ = Canvas::ScreenSize();
    walked_ = true;
    return elements_;
}

void UiSystem::Refresh()
{
    if (!WalkIsCurrent()) {
        // A moved stamp whose change left the walk's shape: the list holds, as after the walk; what
        // was queued since is placed below. Rays are scanned afresh, as after a walk.
        if (!walked_ || walkStamp_ == ChangeStamp::Now() || !ShapeHolds()) {
            Walk();
            return;
        }
        for (RayMemo& m : memos_) m.valid = false;
        walkStamp_ = ChangeStamp::Now();
    }
    if (!RectTransform::placed_.empty()) Replace();
}

void UiSystem::SettleBounds()
{
    for (size_t i : staleBounds_) {
        Element& e = elements_[i];
        e.bounds = ReachBounds(e.m, e.rect);
        e.boundsStale = false;
    }
    staleBounds_.clear();
}

const std::vector<UiSystem::Element>& UiSystem::CurrentWalk()
{
    Refresh();
    if (!staleBounds_.empty()) SettleBounds();
    return elements_;
}

namespace {
// Whether the pointer can reach `p` within bounds `b` (the first test of a hit).
bool InBounds(const Rect& b, Vector2 p)
{
    return !(p.x < b.x || p.y < b.y || p.x > b.x + b.width || p.y > b.y + b.height);
}
}  // namespace

bool UiSystem::Hits(const Element& e, Vector2 p)
{
    if (e.blocked || !InBounds(e.bounds, p)) return false;
    if (e.clipped && !e.clip.Contains(p)) return false;
    float det = e.m[0] * e.m[3] - e.m[2] * e.m[1];
    if (det == 0) return false;
    float dx = p.x - e.m[4], dy = p.y - e.m[5];
    Vector2 local((e.m[3] * dx - e.m[2] * dy) / det, (e.m[0] * dy - e.m[1] * dx) / det);
    // The graphic itself is read last: the walk's list is contiguous, the graphics are not.
    return e.rect.Contains(local) && e.graphic->raycastTarget;
}

namespace {

RaycastResult HitAt(const UiSystem::Element& e, size_t index, Vector2 p)
{
    RaycastResult r;
    r.gameObject = e.graphic->GetGameObject();
    r.graphic = e.graphic;
    r.depth = int(index);
    r.sortingOrder = e.sortingOrder;
    r.screenPosition = p;
    return r;
}

}  // namespace

std::vector<RaycastResult> UiSystem::RaycastAll(Vector2 p)
{
    CurrentWalk();
    std::vector<RaycastResult> hits;
    for (size_t i = elements_.size(); i-- > 0;) {
        const Element& e = elements_[i];
        if (Hits(e, p)) hits.push_back(HitAt(e, i, p));
    }
    return hits;
}

void UiSystem::ForgetRaysAt(const Rect& before, const Rect& after)
{
    for (RayMemo& m : memos_)
        if (m.valid && (InBounds(before, m.point) || InBounds(after, m.point))) m.valid = false;
}

bool UiSystem::MemoHolds(const RayMemo& m) const
{
    if (m.hit != kNoHit && !elements_[m.hit].graphic->raycastTarget) return false;
    for (uint8_t k = 0; k < m.passed; ++k)
        if (elements_[m.passedOver[k]].graphic->raycastTarget) return false;
    return true;
}

RaycastResult UiSystem::Raycast(Vector2 p)
{
    CurrentWalk();
    for (RayMemo& m : memos_)
        if (m.valid && m.point.x == p.x && m.point.y == p.y) {
            if (MemoHolds(m)) return m.hit == kNoHit ? RaycastResult{} : HitAt(elements_[m.hit], m.hit, p);
            m.valid = false;
        }
    // The scan, noting what a later ray at the same point must see unchanged.
    RayMemo& memo = memos_[nextMemo_];
    nextMemo_ = (nextMemo_ + 1) % std::size(memos_);
    memo.point = p;
    memo.valid = true;
    memo.passed = 0;
    memo.hit = kNoHit;
    for (size_t i = elements_.size(); i-- > 0;) {
        const Element& e = elements_[i];
        if (Hits(e, p)) {
            memo.hit = i;
            return HitAt(e, i, p);
        }
        // Only the graphic's own flag kept it out: remember to check that flag next time.
        if (!e.graphic->raycastTarget && !e.blocked && InBounds(e.bounds, p)) {
            if (memo.passed == std::size(memo.passedOver)) {
                memo.valid = false;
            } else {
                memo.passedOver[memo.passed++] = i;
            }
        }
    }
    return RaycastResult{};
}

void UiSystem::OnUpdate()
{
    UpdateLayout();
    // A state change may enable or disable selectables: go through the list as it was. While the
    // change stamp holds nothing was destroyed, so the targets found when it was last taken are
    // still the live ones; once a refresh moves the stamp the rest are looked up again.
    if (refreshStale_ || refreshStamp_ != ChangeStamp::Now()) {
        refreshing_.assign(selectables_.begin(), selectables_.end());
        refreshTargets_.clear();
        for (auto& s : refreshing_) refreshTargets_.push_back(s.Get());
        refreshStamp_ = ChangeStamp::Now();
        refreshStale_ = false;
    }
    const uint64_t stamp = refreshStamp_;
    for (size_t i = 0, n = refreshTargets_.size(); i < n; ++i) {
        Selectable* p = ChangeStamp::Now() == stamp ? refreshTargets_[i] : refreshing_[i].Get();
        if (p) p->RefreshIfActive();
    }
}

void UiSystem::OnLateUpdate()
{
    UpdateLayout();
    // A frame that changed nothing keeps the walk the pointer rays already used.
    Refresh();
}

}  // namespace engine
