#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"

namespace engine {

class Material;
template <class T>
class TypeBuilder;

/// Implemented by behaviours that want to know when a renderer on their object comes into or goes out
/// of every camera's view. Called by the render system after the frame's visibility pass.
class VisibilityReceiver {
public:
    virtual ~VisibilityReceiver() = default;
    /// The renderer on this object became visible to at least one camera.
    virtual void OnBecameVisible() {}
    /// The renderer on this object is no longer visible to any camera (also when it is disabled).
    virtual void OnBecameInvisible() {}
};

/// The base of everything drawn: enabled flag, materials, world bounds and visibility.
///
/// Materials: `sharedMaterials` are the assets as content set them; GetMaterial(s) gives this renderer
/// its own copies on first use (a copy replaces the shared entry here, so later shared reads see it).
class Renderer : public Behaviour {
public:
    static void Reflect(TypeBuilder<Renderer>& t);
    ~Renderer() override;

    /// The first shared material, or null.
    std::shared_ptr<Material> GetSharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& GetSharedMaterials() const { return sharedMaterials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    /// This renderer's own copy of the first material (made on first call; null without materials).
    std::shared_ptr<Material> GetMaterial();
    void SetMaterial(std::shared_ptr<Material> material);
    /// Own copies of every material.
    std::vector<std::shared_ptr<Material>> GetMaterials();

    /// The world-space box around what this renderer draws.
    virtual Bounds GetBounds() const;
    /// True when some camera saw it at the last visibility pass. While nothing draws, the pass leaves
    /// out renderers whose object has no visibility receiver; such a renderer works it out on the first
    /// call after a pass and keeps that answer until the next pass.
    bool IsVisible() const;
    /// Sets the visibility for the current pass, telling the receivers on the object when it changes.
    void SetVisible(bool visible);
    /// As SetVisible, for the pass numbered `pass` (used by the system's pass).
    void SetVisibleAt(bool visible, uint64_t pass);
    /// True when a component on this object is a VisibilityReceiver (looked up again only when the
    /// object's components change).
    bool HasVisibilityReceivers() const;
    int GetSortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    friend class RenderSystem;
    /// A box in the object's local space turned into a world-space box.
    Bounds LocalToWorldBounds(const Bounds& local) const;

    std::vector<std::shared_ptr<Material>> sharedMaterials_;
    std::vector<bool> instanced_;
    int sortingOrder_ = 0;
    /// Never worked out by a pass: kept as it is until the renderer is registered.
    static constexpr uint64_t kNoPass = ~uint64_t(0);

    mutable bool visible_ = false;
    /// The visibility pass `visible_` holds for; behind the system's count, it is worked out on reading.
    mutable uint64_t visibleAt_ = kNoPass;
    mutable bool hasReceivers_ = false;
    mutable uint64_t receiversVersion_ = ~uint64_t(0);
};

}  // namespace engine
