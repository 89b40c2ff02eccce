/*
 * Turns a transform and lens settings into matrices, point conversions, rays and a visibility
 * test, and keeps the enabled camera registered with the RenderSystem. Points pass from world to
 * view space, where the camera looks along +z, then to the viewport (0 to 1 across the camera's
 * rectangle) and to screen pixels; z stays the distance along the view axis. Rectangle and aspect
 * are worked out at each call, so a new target or screen size counts at once. Project updates a
 * cache although it is const, so one camera's conversions must not run on two threads together.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"

namespace engine {

// fieldOfView and layerCullDistances go through their setters, which clamp the angle and fit the
// list to the fixed array; the fields are bound directly to their members.
void Camera::Reflect(TypeBuilder<Camera>& t)
{
    t.Property("fieldOfView", &Camera::GetFieldOfView, &Camera::SetFieldOfView)
        .Field("nearClipPlane", &Camera::nearClip_)
        .Field("farClipPlane", &Camera::farClip_)
        .Field("orthographic", &Camera::orthographic_)
        .Field("orthographicSize", &Camera::orthographicSize_)
        .Field("rect", &Camera::rect_)
        .Field("depth", &Camera::depth_)
        .Field("cullingMask", &Camera::cullingMask_)
        .Property("layerCullDistances", &Camera::GetLayerCullDistanceList, &Camera::SetLayerCullDistances)
        .Field("layerCullSpherical", &Camera::layerCullSpherical_)
        .Field("targetTexture", &Camera::targetTexture_)
        .Field("clearFlags", &Camera::clearFlags_)
        .Field("backgroundColor", &Camera::background_)
        .Method("Render", &Camera::Render)
        .Method("ResetAspect", &Camera::ResetAspect);
}

// Covers a camera destroyed while still registered. The render system may already be gone, hence
// the check.
Camera::~Camera()
{
    if (RenderSystem* sys = RenderSystem::Current()) sys->RemoveCamera(this);
}

void Camera::OnEnable()
{
    if (RenderSystem* sys = RenderSystem::Current()) sys->AddCamera(this);
}

void Camera::OnDisable()
{
    if (RenderSystem* sys = RenderSystem::Current()) sys->RemoveCamera(this);
}

Camera* Camera::Main()
{
    // AllCameras' first tagged camera without sorting a copy: the least depth, the earliest of equals.
    RenderSystem* sys = RenderSystem::Current();
    if (!sys) return nullptr;
    Camera* best = nullptr;
    for (const Ref<Camera>& ref : sys->CameraList()) {
        Camera* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;  // as Cameras() leaves them out
        // Tested before the tag, because even an untagged camera's NaN can change where the sort
        // puts the tagged ones.
        if (std::isnan(c->depth_)) {                   // no order to take the least of: as the sort leaves them
            for (Camera* sorted : AllCameras())
                if (sorted->CompareTag("MainCamera")) return sorted;
            return nullptr;
        }
        // The strict comparison keeps the earlier of equals: tagged cameras of depths 1, 0, 0 give
        // the second.
        if (c->CompareTag("MainCamera") && (!best || c->depth_ < best->depth_)) best = c;
    }
    return best;
}

// Draws the order by ascending depth; equal depths stay in the render system's own order. Empty
// without a render system.
std::vector<Camera*> Camera::AllCameras()
{
    RenderSystem* sys = RenderSystem::Current();
    std::vector<Camera*> out = sys ? sys->Cameras() : std::vector<Camera*>{};
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth_ < b->depth_; });
    return out;
}

void Camera::SetFieldOfView(float degrees)
{
    // Keeps the tangent of the half angle above zero and finite: the projection divides by it, and
    // it grows without bound towards 180 degrees.
    fieldOfView_ = std::clamp(degrees, 1e-5f, 179.0f);
}

void Camera::SetLayerCullDistances(const std::vector<float>& distances)
{
    // Layers past the end of a short list get 0, which CanSee takes as no limit of their own;
    // surplus entries are ignored.
    layerCullDistances_.fill(0.0f);
    for (size_t i = 0; i < distances.size() && i < layerCullDistances_.size(); ++i)
        layerCullDistances_[i] = distances[i];
}

std::vector<float> Camera::GetLayerCullDistanceList() const
{
    return std::vector<float>(layerCullDistances_.begin(), layerCullDistances_.end());
}

// The corners are clamped, not the size, so a rectangle over the edge is cut and not shifted: x
// -0.25 with width 0.5 on 800 pixels gives x 0 and width 200.
Rect Camera::GetPixelRect() const
{
    float w = targetTexture_ ? float(targetTexture_->GetWidth()) : float(Screen::Width());
    float h = targetTexture_ ? float(targetTexture_->GetHeight()) : float(Screen::Height());
    float x0 = std::clamp(rect_.x, 0.0f, 1.0f), y0 = std::clamp(rect_.y, 0.0f, 1.0f);
    float x1 = std::clamp(rect_.x + rect_.width, 0.0f, 1.0f), y1 = std::clamp(rect_.y + rect_.height, 0.0f, 1.0f);
    return Rect(x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h);
}

int Camera::GetPixelWidth() const
{
    return int(std::lround(GetPixelRect().width));
}
int Camera::GetPixelHeight() const
{
    return int(std::lround(GetPixelRect().height));
}

float Camera::GetAspect() const
{
    // A positive aspect_ overrides the rectangle's shape; a rectangle without height gives 1
    // instead of a division by zero.
    if (aspect_ > 0) return aspect_;
    Rect r = GetPixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::GetWorldToCameraMatrix() const
{
    Transform* t = GetTransform();
    // Unit scale replaces the transform's own, so a scaled object does not distort view distances.
    return Matrix4x4::TRS(t->GetPosition(), t->GetRotation(), Vector3::One()).Inverse();
}

Matrix4x4 Camera::GetProjectionMatrix() const
{
    float aspect = GetAspect();
    if (orthographic_) {
        // The size is half the height: 5 at aspect 2 covers 10 units upwards and 20 across.
        float h = orthographicSize_, w = orthographicSize_ * aspect;
        return Matrix4x4::Ortho(-w, w, -h, h, nearClip_, farClip_);
    }
    return Matrix4x4::Perspective(fieldOfView_, aspect, nearClip_, farClip_);
}

Vector3 Camera::ViewToWorld(const Vector3& view) const
{
    Transform* t = GetTransform();
    return t->GetPosition() + t->GetRotation() * view;
}

// Takes the aspect from the caller, so that WorldToScreenPoint can reuse its rectangle. Position
// and inverse rotation are kept until the transform is placed again, and the tangent until the
// field of view changes, which makes repeated calls cheap.
Vector3 Camera::Project(const Vector3& world, float aspect) const
{
    Transform* t = GetTransform();
    if (t->PlacedSince(kept_.placedAt)) {
        kept_.position = t->GetPosition();
        kept_.inverseRotation = Quaternion::Inverse(t->GetRotation());
        kept_.placedAt = Transform::PlacementCount();
    }
    Vector3 v = kept_.inverseRotation * (world - kept_.position);
    float nx, ny;
    if (orthographic_) {
        nx = v.x / (orthographicSize_ * aspect);
        ny = v.y / orthographicSize_;
    } else {
        uint32_t fovBits;
        // Compared as bits so that a NaN angle also matches itself; as floats it would be
        // recomputed at every call.
        std::memcpy(&fovBits, &fieldOfView_, sizeof fovBits);
        if (!kept_.tanKnown || kept_.fovBits != fovBits) {
            kept_.tanHalf = std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
            kept_.fovBits = fovBits;
            kept_.tanKnown = true;
        }
        const float tanHalf = kept_.tanHalf;
        // A point in the camera's plane projects to infinity; keep it finite and on its side.
        float z = std::fabs(v.z) < 1e-7f ? (v.z < 0 ? -1e-7f : 1e-7f) : v.z;
        // With a 90 degree field of view, aspect 2 and v = (5, 0, 10), nx is 5 / (10 * 1 * 2) =
        // 0.25, which becomes viewport x 0.625.
        nx = v.x / (z * tanHalf * aspect);
        ny = v.y / (z * tanHalf);
    }
    // A point behind the camera still gets an x and y, mirrored in perspective; only the negative
    // z tells it apart.
    return {(nx + 1.0f) * 0.5f, (ny + 1.0f) * 0.5f, v.z};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const
{
    return Project(world, GetAspect());
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const
{
    Rect r = GetPixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const
{
    Rect r = GetPixelRect();
    // An empty rectangle gives 0 on that axis instead of a division by zero.
    return {r.width != 0 ? (screen.x - r.x) / r.width : 0.0f, r.height != 0 ? (screen.y - r.y) / r.height : 0.0f,
            screen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const
{
    // The pixel rectangle once for the aspect and the screen point both.
    const Rect r = GetPixelRect();
    // The same rule as GetAspect, applied to the rectangle at hand. Change both together, or this
    // result parts from WorldToViewportPoint followed by ViewportToScreenPoint.
    const float aspect = aspect_ > 0 ? aspect_ : (r.height > 0 ? r.width / r.height : 1.0f);
    const Vector3 viewport = Project(world, aspect);
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

// The inverse of Project, with z as the distance along the view axis and not a depth-buffer value.
// At 90 degrees and aspect 2, viewport (0.625, 0.5, 10) goes back to view (5, 0, 10). In
// perspective, z 0 gives the camera's position whatever x and y are.
Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const
{
    float aspect = GetAspect();
    float nx = viewport.x * 2.0f - 1.0f, ny = viewport.y * 2.0f - 1.0f, z = viewport.z;
    Vector3 view;
    if (orthographic_) {
        view = {nx * orthographicSize_ * aspect, ny * orthographicSize_, z};
    } else {
        float tanHalf = std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
        view = {nx * tanHalf * aspect * z, ny * tanHalf * z, z};
    }
    return ViewToWorld(view);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const
{
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// The ray starts on the near plane, not at the camera, and the z passed in is ignored. In
// perspective its direction runs to the same viewport point one unit deeper.
Ray Camera::ViewportPointToRay(const Vector3& viewport) const
{
    Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClip_});
    // Orthographic rays are parallel: the start point varies and the direction does not.
    if (orthographic_) return Ray(nearPoint, GetTransform()->Forward());
    Vector3 farPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClip_ + 1.0f});
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const
{
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

// Past the mask and layer distance, a box is rejected only when it lies wholly beyond one side of
// the view volume. A box near an edge of the volume can therefore pass without being visible.
bool Camera::CanSee(const Bounds& bounds, int layer) const
{
    // The range is checked first because shifting by a negative count, or by 32 and more, is
    // undefined.
    if (layer < 0 || layer > 31 || !(static_cast<uint32_t>(cullingMask_) & (1u << layer))) return false;
    float farDistance = farClip_;
    float layerDistance = layerCullDistances_[size_t(layer)];
    Transform* t = GetTransform();
    // Zero means no limit for this layer. A spherical limit is measured from the camera's
    // position; otherwise the limit pulls the far plane in, so 50 under a far clip of 1000 tests
    // against 50.
    if (layerDistance > 0) {
        if (layerCullSpherical_) {
            if (bounds.SqrDistance(t->GetPosition()) > layerDistance * layerDistance) return false;
        } else {
            farDistance = std::min(farDistance, layerDistance);
        }
    }
    // The eight corners in view space against the six sides of the view volume.
    Quaternion inv = Quaternion::Inverse(t->GetRotation());
    Vector3 pos = t->GetPosition();
    Vector3 mn = bounds.Min(), mx = bounds.Max();
    float aspect = GetAspect();
    float tanHalf = std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
    bool allLeft = true, allRight = true, allBelow = true, allAbove = true, allNear = true, allFar = true;
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose min or max on each axis: i = 5 takes the max x, min y and max z.
        Vector3 c{(i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z};
        Vector3 v = inv * (c - pos);
        // In perspective the half width grows with depth and is negative behind the camera. That
        // is still the same side plane continued, so the comparisons hold for boxes reaching
        // behind the camera.
        float halfW = orthographic_ ? orthographicSize_ * aspect : v.z * tanHalf * aspect;
        float halfH = orthographic_ ? orthographicSize_ : v.z * tanHalf;
        // A flag survives only if all eight corners are beyond that one side. A box around the
        // whole view has corners beyond opposite sides, which clears the flags and keeps it
        // visible.
        allLeft = allLeft && v.x < -halfW;
        allRight = allRight && v.x > halfW;
        allBelow = allBelow && v.y < -halfH;
        allAbove = allAbove && v.y > halfH;
        allNear = allNear && v.z < nearClip_;
        allFar = allFar && v.z > farDistance;
    }
    return !(allLeft || allRight || allBelow || allAbove || allNear || allFar);
}

// Does nothing without a target texture. With a renderer the camera is drawn into it; without one
// only the background is cleared, within the camera's own rectangle.
void Camera::Render()
{
    RenderTexture* target = targetTexture_.get();
    if (!target) return;
    if (RenderSystem* sys = RenderSystem::Current(); sys && sys->GetRenderer()) {
        sys->GetRenderer()->DrawCameraToTarget(*this);
        return;
    }
    Rect r = GetPixelRect();
    int x = int(std::lround(r.x)), y = int(std::lround(r.y));
    int w = int(std::lround(r.width)), h = int(std::lround(r.height));
    if (clearFlags_ == CameraClearFlags::SolidColor)
        target->Clear(x, y, w, h, background_);
    else if (clearFlags_ == CameraClearFlags::Skybox)
        target->Clear(x, y, w, h, RenderSettings::SkyColor(background_));
    else
        target->Create();
}

}  // namespace engine
