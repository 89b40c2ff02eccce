/*
 * Projects world x and z onto a map panel, with one icon per registered marker and static tiles
 * beneath. AddPoint and RemovePoint keep the marker list and each marker's link to its icon in
 * step; FreashPoints, run from LateUpdate, then moves, turns and clamps the icons and drops
 * markers that are gone. Clamping works in world space, so the parent's matrix and the four edges
 * are cached and checked against handles and placement counts before reuse.
 */
#include "game/minimap/MiniMap.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/minimap/MiniMapKuai.h"
#include "game/minimap/MiniMapPoint.h"

using namespace engine;

Ref<MiniMap> MiniMap::single;

namespace {

Image* MakeImage(const std::string& name, RectTransform* parent, std::shared_ptr<Sprite> sprite, Color color)
{
    GameObject* go = GameObject::CreateWithTransform(name, "RectTransform");
    go->GetTransform()->SetParent(parent, false);
    auto* image = go->AddComponent<Image>();
    image->SetSprite(std::move(sprite));
    image->SetColor(color);
    go->GetTransform()->SetLocalScale(Vector3::One());
    return image;
}

// Exact on purpose: with a tolerance, slow turning could go unnoticed. Opposite quaternions stand
// for the same turn yet compare unequal, which costs only one needless update.
bool SameBits(const Quaternion& a, const Quaternion& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

}  // namespace

void MiniMap::Awake()
{
    single = this;
}

void MiniMap::Start()
{
    // Runs even with autoFreshRange off, so a configured range is replaced whenever the top and
    // bottom limits are set.
    FreshRange();
    StartCoroutine(Move());
}

void MiniMap::FreshRange()
{
    if (limits.size() < 2 || !limits[0] || !limits[1]) {
        Log::Warning("MiniMap: " + GetGameObject()->Name() + " needs its top and bottom limits; the range stays.",
                     this);
        return;
    }
    // Half the world-space height between the edges serves as the circle's radius: top 500 and
    // bottom 300 give 100.
    range = (limits[0]->GetPosition().y - limits[1]->GetPosition().y) * 0.5f;
}

Routine MiniMap::Move()
{
    // Switching the flag off ends the coroutine at its next pass. Switching it on again does not
    // revive it, since in this class only Start launches it.
    while (autoFreshRange) {
        FreshRange();
        co_await WaitForSeconds{2.0f};
    }
}

GameObject* MiniMap::AddPoint(MiniMapPoint* miniPoint)
{
    if (!miniPoint || !map) return nullptr;
    if (std::find(points.begin(), points.end(), miniPoint) != points.end()) return nullptr;
    Image* icon = MakeImage(miniPoint->GetGameObject()->Name(), map.Get(), miniPoint->pointSptite, miniPoint->uiColor);
    RectTransform::Of(icon)->SetSizeDelta({miniPoint->width, miniPoint->height});
    // The alpha swings between its starting value and 0, one second each way, without end.
    if (miniPoint->flashPoint) {
        Tween::To(
            icon, [icon] { return icon->GetColor().a; },
            [icon](float a) {
                Color c = icon->GetColor();
                c.a = a;
                icon->SetColor(c);
            },
            0.0f, 1.0f)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    }
    // FreashPoints and RemovePoint find the icon through this link, not through the points list.
    miniPoint->inMiniMapUI = icon;
    points.emplace_back(miniPoint);
    if (miniPoint->type == MiniMapPoint::MiniPointType::Player) {
        // First among the marker icons, so the others are drawn over it.
        int index = map->ChildCount() - int(points.size());
        // Both the icon and its list entry are already counted: 2 tiles and 3 markers make 5 - 3 =
        // 2, the first place above the tiles. The max covers a list with more entries than the map
        // has children.
        icon->GetTransform()->SetSiblingIndex(std::max(0, index));
    }
    return icon->GetGameObject();
}

void MiniMap::AddMapKuai(MiniMapKuai* kuai)
{
    if (!kuai || !map) return;
    Image* tile = MakeImage(kuai->GetGameObject()->Name(), map.Get(), kuai->mapSprite, kuai->uiColor);
    auto* rect = RectTransform::Of(tile);
    rect->SetSizeDelta(kuai->size);
    Vector3 world = kuai->GetTransform()->GetPosition();
    // World x and z become map x and y directly; scale and centeroffset apply to markers only. The
    // tile's own offset is added afterwards, in anchored units.
    rect->SetLocalPosition({world.x, world.z, 0.0f});
    rect->SetAnchoredPosition(rect->GetAnchoredPosition() + kuai->offset);
    // A turn about the world's y axis becomes one about the map's z axis with the opposite sign,
    // as for the marker icons.
    rect->SetLocalEulerAngles({0.0f, 0.0f, -kuai->GetTransform()->GetEulerAngles().y});
    // Siblings are drawn in order, so each new tile also goes beneath the tiles added before it.
    rect->SetAsFirstSibling();
    kuai->inMiniMapUI = tile;
}

void MiniMap::RemovePoint(MiniMapPoint* miniPoint)
{
    if (!miniPoint) return;
    // By handle: a marker being destroyed already reads as gone through its handles.
    uint64_t handle = Ref<MiniMapPoint>(miniPoint).GetHandle();
    auto it = std::remove_if(points.begin(), points.end(),
                             [handle](const Ref<MiniMapPoint>& p) { return p.GetHandle() == handle; });
    // A marker that is not registered here keeps its icon link untouched.
    if (it == points.end()) return;
    points.erase(it, points.end());
    if (Image* icon = miniPoint->inMiniMapUI.Get()) Destroy(icon->GetGameObject());
    miniPoint->inMiniMapUI = nullptr;
}

void MiniMap::LateUpdate()
{
    FreashPoints();
}

Vector3 MiniMap::IconPosition(RectTransform* icon)
{
    Transform* parent = icon->GetParent();
    if (!parent) return icon->GetLocalPosition();
    // The matrix is reused only for the same parent and only while nothing has placed it since
    // parentAt_. When following the player, FreashPoints moves the map, so the next lookup has to
    // rebuild it.
    if (parent->GetHandle() != parentHandle_ || parent->PlacedSince(parentAt_)) {
        parentMatrix_ = parent->LocalToWorldMatrix();
        parentHandle_ = parent->GetHandle();
        parentAt_ = Transform::PlacementCount();
    }
    return parentMatrix_.MultiplyPoint3x4(icon->GetLocalPosition());
}

bool MiniMap::ReadEdges()
{
    // Too few limits, or one that is gone, means no edge clamping for this icon.
    if (limits.size() < 4) return false;
    // Each edge's handle resolved once a call.
    RectTransform* edge[4];
    for (int i = 0; i < 4; ++i)
        if (!(edge[i] = limits[i].Get())) return false;
    // Zero marks a cache never filled. Handles are compared as well, so swapping an object in
    // limits refreshes the values even if nothing moved.
    bool fresh = edgesAt_ != 0;
    for (int i = 0; fresh && i < 4; ++i)
        fresh = limits[i].GetHandle() == edgeHandles_[i] && !edge[i]->PlacedSince(edgesAt_);
    if (!fresh) {
        edges_[0] = edge[0]->GetPosition().y;
        edges_[1] = edge[1]->GetPosition().y;
        edges_[2] = edge[2]->GetPosition().x;
        edges_[3] = edge[3]->GetPosition().x;
        for (int i = 0; i < 4; ++i) edgeHandles_[i] = limits[i].GetHandle();
        edgesAt_ = Transform::PlacementCount();
    }
    return true;
}

void MiniMap::FreashPoints()
{
    // Markers that are gone leave the list as it is walked, so each handle is resolved once; the
    // work below destroys nothing, so the list left is the one a sweep first would leave.
    size_t kept = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        MiniMapPoint* m = points[i].Get();
        if (!m) continue;
        // Live entries slide down over dead ones: if the second of three is gone, the third moves
        // to slot 1 and the final resize leaves 2.
        if (kept != i) points[kept] = points[i];
        // Counted before the icon check, so a marker without an icon stays registered.
        ++kept;
        Image* image = m->inMiniMapUI.Get();
        if (!image) continue;
        auto* icon = RectTransform::Of(image);
        Transform* marker = m->GetTransform();
        Vector3 world = marker->GetPosition();
        // With scale 2 and centeroffset (10, 0), a marker at x 30, z 5 lands at (70, 10).
        icon->SetAnchoredPosition(centeroffset + Vector2(world.x, world.z) * scale);
        // A marker that has not turned leaves its icon as it is (the same angles give the same turn).
        const Quaternion heading = marker->GetRotation();
        // The icon's own rotation is checked too, so a turn made to it elsewhere is put right even
        // when the marker stands still.
        if (!SameBits(heading, m->turnedFor) || !SameBits(icon->GetLocalRotation(), m->turnedTo)) {
            icon->SetLocalEulerAngles({0.0f, 0.0f, -marker->GetEulerAngles().y});
            m->turnedFor = heading;
            // Read back from the icon, because the next comparison needs the exact value it holds.
            m->turnedTo = icon->GetLocalRotation();
        }
        if (m->alwaysShow) {
            const Vector3 was = IconPosition(icon);
            Vector3 p = was;
            if (useRange) {
                if (center) {
                    Vector3 c = center->GetPosition();
                    // Pulled back along its own direction: with range 100, an icon 250 from the
                    // centre ends up 100 from it, on the same side.
                    if (Vector3::Distance(p, c) > range) p = c + (p - c).Normalized() * range;
                }
            } else if (ReadEdges()) {
                if (p.y > edges_[0]) p.y = edges_[0];
                if (p.y < edges_[1]) p.y = edges_[1];
                if (p.x < edges_[2]) p.x = edges_[2];
                if (p.x > edges_[3]) p.x = edges_[3];
            }
            // Inside the edges the icon already stands where it should.
            if (p.x != was.x || p.y != was.y || p.z != was.z) icon->SetPosition(p);
        }
        bool player = m->type == MiniMapPoint::MiniPointType::Player;
        // The map takes the opposite of the icon's position after any clamping: an icon at (70,
        // 10) puts the map at (-70, -10).
        if (followPlayer && player && map) map->SetAnchoredPosition(-icon->GetAnchoredPosition());
        if (isAngleFollowPlayer && player && center) center->SetLocalEulerAngles(-icon->GetLocalEulerAngles());
    }
    points.resize(kept);
}

// The caches and the static single are left out, being filled at run time.
void MiniMap::Reflect(TypeBuilder<MiniMap>& t)
{
    t.Field("points", &MiniMap::points)
        .Field("limits", &MiniMap::limits)
        .Field("map", &MiniMap::map)
        .Field("center", &MiniMap::center)
        .Field("scale", &MiniMap::scale)
        .Field("centeroffset", &MiniMap::centeroffset)
        .Field("followPlayer", &MiniMap::followPlayer)
        .Field("isAngleFollowPlayer", &MiniMap::isAngleFollowPlayer)
        .Field("useRange", &MiniMap::useRange)
        .Field("range", &MiniMap::range)
        .Field("autoFreshRange", &MiniMap::autoFreshRange)
        .Method("FreashPoints", &MiniMap::FreashPoints);
}
