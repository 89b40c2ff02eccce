#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;
class Graphic;
class Selectable;

/// The UI room's frame work: layout of every canvas, placement of every element, the list of
/// graphics in draw order and the pointer's ray test over them.
///
/// Layout (layout groups and content size fitters) is computed when asked (UpdateLayout,
/// Canvas::ForceUpdateCanvases, LayoutRebuilder) and twice per frame: in OnUpdate, before the event
/// system delivers the frame's pointer events, and in OnLateUpdate, after LateUpdate and before
/// rendering. Each pass first does the horizontal axis for the whole tree (sizes bottom-up, then
/// placement top-down), then the vertical axis. Selectables re-check their canvas groups in OnUpdate.
class UiSystem : public EngineSystem {
public:
    /// The UI system of the running engine, or null.
    static UiSystem* Current();

    /// Canvases and selectables register themselves while enabled.
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    void AddSelectable(Selectable* selectable);
    void RemoveSelectable(Selectable* selectable);
    /// Enabled selectables, in the order they were enabled.
    std::vector<Selectable*> Selectables() const;

    /// Lays out every canvas now.
    void UpdateLayout();
    /// Lays out the tree of the root canvas (or topmost rectangle) above `element`.
    void UpdateLayout(RectTransform* element);
    /// Enabled root canvases in draw order (lowest first).
    std::vector<Canvas*> RootCanvases() const;

    /// One drawable element of the last walk.
    struct Element {
        Graphic* graphic = nullptr;
        Rect rect;                        ///< local rectangle
        float m[6] = {1, 0, 0, 1, 0, 0};  ///< local to screen: x' = m0 x + m2 y + m4, y' = m1 x + m3 y + m5
        Rect clip;                        ///< screen-space clip rectangle when clipped
        bool clipped = false;
        bool blocked = false;  ///< a canvas group above lets the pointer through
        int sortingOrder = 0;
        Rect bounds;               ///< screen-space bounds of the rectangle, a little wide: what the pointer can reach
        bool boundsStale = false;  ///< placed again since `bounds` was worked out (never in CurrentWalk's list)
    };
    /// Places every element and lists the graphics in draw order (lowest first); the list is valid
    /// until the next walk.
    const std::vector<Element>& Walk();
    /// The last walk's list brought up to date: walked afresh when the hierarchy, a canvas, group or
    /// mask setting or the screen changed since; else only the elements whose placement or rectangle
    /// changed are placed again, with their subtrees, and their entries updated in place.
    const std::vector<Element>& CurrentWalk();
    /// Work done by the walks so far: whole walks, and elements placed by whole or partial walks.
    struct WalkCounts {
        uint64_t walks = 0;
        uint64_t placed = 0;
    };
    const WalkCounts& Counts() const { return counts_; }
    /// Every graphic the pointer reaches at `screenPoint`, topmost first: enabled graphics with
    /// raycastTarget whose rectangle holds the point, inside every mask above them, not under a
    /// canvas group that lets the pointer through. World-space canvases are not reached.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    /// The topmost hit at `screenPoint`, or an invalid result.
    RaycastResult Raycast(Vector2 screenPoint);

    UiSystem() = default;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;
    ~UiSystem() override;

    /// Layout and selectable states before the pointer events; layout and placement before rendering.
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    struct Group {
        int sortingOrder = 0;
        int index = 0;
        std::vector<Element> elements;
    };
    using WalkState = RectTransform::WalkRecord;
    // Public settings of the canvases, groups and masks a walk read, which change without a setter;
    // compared with the live values before a walk is reused.
    // A canvas that places its own rectangle (a screen-space root) also records its scale factor;
    // a nested or world-space one places nothing from it.
    enum class SettingKind : uint8_t { Canvas, PlacingCanvas, Group, RectMask, Mask };
    // Flags and orders are kept as integers and compared as such; floats only where the setting is
    // one (a scale factor, a mask's padding).
    struct Setting {
        const Behaviour* owner;
        SettingKind kind;
        bool enabled;
        bool flags[2];    // overrideSorting; blocksRaycasts and ignoreParentGroups
        int32_t ints[2];  // render mode and sorting order
        float values[4];  // a placing canvas's scale factor; a rectangle mask's padding
    };
    // The kind is known where a setting is recorded, so reading it back needs no casts.
    static Setting ReadSetting(const Behaviour* owner, SettingKind kind);
    // Whether ReadSetting would give the same values now.
    // `screen` is ScreenSize() as the caller read it.
    static bool SettingHolds(const Setting& s, Vector2 screen);
    // The sorted root canvases (see RootCanvases), without a copy.
    const std::vector<Canvas*>& Roots() const;
    static bool Hits(const Element& e, Vector2 p);
    void Record(const Behaviour* owner, SettingKind kind);
    bool WalkIsCurrent() const;

    // The last whole walk's shape: every element it reached, in order, with its depth below its root
    // canvas and the graphic it listed (null for none), and the root canvases it went through. When
    // the change stamp moved for something that left all of these and every setting as they were (a
    // 3D object enabled or created, a panel hidden and shown again), the walk's list still holds and
    // only the elements queued since are placed again.
    struct Reached {
        const RectTransform* rt;
        const Graphic* graphic;
        uint32_t depth;
    };
    std::vector<Reached> reached_;
    std::vector<const Canvas*> walkRoots_;
    uint32_t walkDepth_ = 0;
    // Whether a whole walk now would reach what the last one did, with the same settings.
    bool ShapeHolds();
    bool NodeHolds(const RectTransform* rt, uint32_t depth, size_t& at, size_t& setting, Vector2 screen) const;
    bool SettingMatches(const Behaviour* owner, SettingKind kind, size_t& setting, Vector2 screen) const;

    // Places `rt` and its subtree under `parent`; with `groups` the elements are listed anew, without
    // them the existing entries of a walk whose structure still holds are updated.
    // `parentHeld`: in a partial walk, the parent's rectangle came out as it was.
    void WalkNode(RectTransform* rt, const WalkState& parent, std::vector<Group>* groups, bool parentHeld = false);
    // A partial walk below an element whose rectangle and turn held: the unchanged follow by the
    // offset alone, the changed are placed by WalkNode.
    void ShiftChildren(const RectTransform* rt, const WalkState& s);
    void ShiftNode(RectTransform* rt, const WalkState& parent);
    // A partial walk's update of the entry of `graphic`, when it has one.
    void UpdateEntry(const Graphic* graphic, const Rect& rect, const float m[6], const Rect& clip);
    // Places again the elements of the last walk that changed since (see CurrentWalk).
    void Replace();
    // CurrentWalk without the bounds brought up to date: the late update's, which no ray reads.
    void Refresh();
    // Entries placed again while no ray memo was kept get their bounds when a ray or a reader of
    // the list next asks (a memo, once kept, needs every entry's bounds: it is dropped by them).
    std::vector<size_t> staleBounds_;
    void SettleBounds();
    void LayoutTree(RectTransform* root);

    std::vector<Ref<Canvas>> canvases_;
    // The sorted root canvases, kept while the change stamp, the canvas list and every canvas's
    // enabled flag and sorting order stay as they were (both layout passes and the walk ask).
    struct CanvasSeen {
        Canvas* canvas;
        bool enabled;
        int sortingOrder;
    };
    mutable std::vector<Canvas*> roots_;
    mutable std::vector<CanvasSeen> rootsSeen_;
    mutable uint64_t rootsStamp_ = 0;
    // Moved by every change of canvases_; rootsCount_ is its value when rootsSeen_ was taken.
    uint64_t canvasesCount_ = 0;
    mutable uint64_t rootsCount_ = UINT64_MAX;
    std::vector<Ref<Selectable>> selectables_;
    // The selectables OnUpdate goes through, taken from selectables_ when it or the change stamp
    // last moved, with their targets as they were then.
    std::vector<Ref<Selectable>> refreshing_;
    std::vector<Selectable*> refreshTargets_;
    uint64_t refreshStamp_ = 0;
    bool refreshStale_ = true;
    std::vector<Element> elements_;
    std::vector<Setting> settings_;
    uint64_t walkStamp_ = 0;
    bool walked_ = false;
    Vector2 walkScreen_;
    // The last whole walk's number, unique in the process: elements it reached carry it.
    uint64_t walkId_ = 0;
    static inline uint64_t lastWalkId_ = 0;
    // The UI systems alive in the process: a queued element that none of their last walks reached
    // leaves the queue (reaching it takes a change that makes a whole walk).
    static inline std::vector<const UiSystem*> live_;
    bool InLiveWalk(uint64_t walk) const;
    std::vector<RectTransform*> pending_;
    uint64_t replaceRound_ = 0;
    WalkCounts counts_;

    // The last topmost hits, kept for a pointer that holds still: a hit stays what a new scan would
    // find while no element whose bounds hold the point was placed again (a whole walk forgets them
    // all) and the raycastTarget flags it read are as they were.
    struct RayMemo {
        Vector2 point;
        bool valid = false;
        size_t hit = 0;      // index into elements_, or kNoHit
        uint8_t passed = 0;  // elements above the hit that held the point but were not targets
        size_t passedOver[4] = {};
    };
    static constexpr size_t kNoHit = size_t(-1);
    RayMemo memos_[2];
    size_t nextMemo_ = 0;
    // An entry placed again from `before` to `after`: memos whose point either holds are dropped.
    void ForgetRaysAt(const Rect& before, const Rect& after);
    bool MemoHolds(const RayMemo& m) const;
};

}  // namespace engine
