#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/Ray.h"

namespace engine {

class RenderTexture;
template <class T>
class TypeBuilder;

/// What a camera does with its viewport before it draws.
enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

/// A view into the scene from the object's placement, looking along its forward (+z) axis.
///
/// Spaces: viewport coordinates run 0..1 across the camera's rect; screen coordinates are pixels of the
/// screen (or of the target texture), with (0, 0) at the bottom-left; the z of a projected point is its
/// distance in front of the camera along the forward axis, in world units. The view matrix is the
/// inverse of the camera's position and rotation (scale ignored); view space looks along +z.
class Camera : public Behaviour {
public:
    static void Reflect(TypeBuilder<Camera>& t);
    ~Camera() override;

    /// The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* Main();
    /// Every enabled camera on an active object, in order of depth (then creation).
    static std::vector<Camera*> AllCameras();

    /// Vertical field of view in degrees (perspective), clamped to 1e-5..179.
    float GetFieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    float GetNearClipPlane() const { return nearClip_; }
    void SetNearClipPlane(float d) { nearClip_ = d; }
    float GetFarClipPlane() const { return farClip_; }
    void SetFarClipPlane(float d) { farClip_ = d; }
    bool GetOrthographic() const { return orthographic_; }
    void SetOrthographic(bool on) { orthographic_ = on; }
    /// Half the vertical extent of an orthographic view in world units.
    float GetOrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    /// The normalised viewport rectangle on the screen (0..1).
    Rect GetRect() const { return rect_; }
    void SetRect(const Rect& r) { rect_ = r; }
    /// The viewport in pixels of the screen or of the target texture.
    Rect GetPixelRect() const;
    int GetPixelWidth() const;
    int GetPixelHeight() const;
    /// Width over height: the viewport's unless set; ResetAspect goes back to the viewport's.
    float GetAspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_ = 0; }
    /// Drawing order: lower depth draws first.
    float GetDepth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    /// Layers the camera draws, as a bit mask (bit i = layer i); -1 is every layer.
    int GetCullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }
    /// Per-layer cull distances (32 entries); 0 means the far clip plane.
    const std::array<float, 32>& GetLayerCullDistances() const { return layerCullDistances_; }
    /// Sets the per-layer distances from up to 32 values (missing entries become 0).
    void SetLayerCullDistances(const std::vector<float>& distances);
    /// The 32 per-layer distances as a list.
    std::vector<float> GetLayerCullDistanceList() const;
    /// Measure the layer distances from the camera position (true) or along the view axis (false).
    bool GetLayerCullSpherical() const { return layerCullSpherical_; }
    void SetLayerCullSpherical(bool on) { layerCullSpherical_ = on; }
    /// The render texture this camera draws into, or null for the screen.
    const std::shared_ptr<RenderTexture>& GetTargetTexture() const { return targetTexture_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> target) { targetTexture_ = std::move(target); }
    CameraClearFlags GetClearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    const Color& GetBackgroundColor() const { return background_; }
    void SetBackgroundColor(const Color& c) { background_ = c; }

    /// World to view space (see the class comment).
    Matrix4x4 GetWorldToCameraMatrix() const;
    /// View to clip space for the current projection settings.
    Matrix4x4 GetProjectionMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    /// The world point at viewport (x, y) and distance z in front of the camera.
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    /// The ray from the near plane through a viewport point (through the camera for perspective).
    Ray ViewportPointToRay(const Vector3& viewport) const;
    /// The ray through a screen pixel; z of `screen` is ignored.
    Ray ScreenPointToRay(const Vector3& screen) const;

    /// True when a renderer on `layer` with world bounds `bounds` is inside this camera's view: in the
    /// culling mask, inside the frustum, and within the layer's cull distance.
    bool CanSee(const Bounds& bounds, int layer) const;
    /// Draws once into the target texture (without a renderer attached: clears the viewport by the
    /// clear flags). Without a target texture this does nothing; the screen is drawn on read-back.
    void Render();

    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 ViewToWorld(const Vector3& view) const;
    /// The viewport point of `world` for the given aspect.
    Vector3 Project(const Vector3& world, float aspect) const;

    // The camera's world pose and the tangent of half its field of view, kept between projections
    // while the camera and its parents stay where they are and the field of view holds.
    struct KeptView {
        uint64_t placedAt = 0;
        Vector3 position;
        Quaternion inverseRotation;
        uint32_t fovBits = 0;
        bool tanKnown = false;
        float tanHalf = 0;
    };
    mutable KeptView kept_;

    float fieldOfView_ = 60.0f;
    float nearClip_ = 0.3f;
    float farClip_ = 1000.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    Rect rect_{0, 0, 1, 1};
    float aspect_ = 0.0f;
    float depth_ = 0.0f;
    int cullingMask_ = -1;
    std::array<float, 32> layerCullDistances_{};
    bool layerCullSpherical_ = false;
    std::shared_ptr<RenderTexture> targetTexture_;
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    Color background_{0.19f, 0.30f, 0.47f, 0.0f};
};

}  // namespace engine
