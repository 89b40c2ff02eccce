#pragma once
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
    /// True when some camera sees it. For a renderer whose object has a VisibilityReceiver this is what
    /// the last visibility pass found; for the others nobody listens, so the pass skips them and this
    /// works it out when asked, from the cameras as they stand.
    bool IsVisible() const;
    /// True when a VisibilityReceiver is on this object (rechecked when its components change), so
    /// the visibility pass must follow it frame by frame.
    bool WatchesVisibility() const;
    /// True when this renderer is active and some active camera sees its bounds now.
    bool SeenByACamera() const;
    /// Sets the visibility, telling the receivers on the object when it changes (used by the system).
    void SetVisible(bool visible);
    int GetSortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// A box in the object's local space turned into a world-space box.
    Bounds LocalToWorldBounds(const Bounds& local) const;

    std::vector<std::shared_ptr<Material>> sharedMaterials_;
    std::vector<bool> instanced_;
    int sortingOrder_ = 0;
    bool visible_ = false;

private:
    mutable uint64_t receiversCheckedAt_ = ~uint64_t(0);
    mutable bool hasReceiver_ = false;
};

}  // namespace engine
