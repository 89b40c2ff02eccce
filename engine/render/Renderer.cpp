/*
 * Holds a renderer's materials and its visibility. Materials are shared until GetMaterial or
 * GetMaterials replaces a slot with a clone, and instanced_ marks the slots that count as private.
 * Visibility is a flag stamped with the RenderSystem pass it was worked out at: the system sets it
 * through SetVisibleAt, which calls the object's VisibilityReceivers on a change, while IsVisible
 * renews an outdated flag on reading without calling them. Renderers join the system in OnEnable
 * and leave it in the destructor.
 */
#include "engine/render/Renderer.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void Renderer::Reflect(TypeBuilder<Renderer>& t)
{
    t.Property("sharedMaterial", &Renderer::GetSharedMaterial, &Renderer::SetSharedMaterial)
        .Property("sharedMaterials", &Renderer::GetSharedMaterials, &Renderer::SetSharedMaterials)
        .Field("sortingOrder", &Renderer::sortingOrder_);
}

Renderer::~Renderer()
{
    if (RenderSystem* sys = RenderSystem::Current()) sys->RemoveRenderer(this);
}

std::shared_ptr<Material> Renderer::GetSharedMaterial() const
{
    return sharedMaterials_.empty() ? nullptr : sharedMaterials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material)
{
    if (sharedMaterials_.empty()) sharedMaterials_.resize(1);
    sharedMaterials_[0] = std::move(material);
    instanced_.resize(sharedMaterials_.size(), false);
    instanced_[0] = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials)
{
    sharedMaterials_ = std::move(materials);
    instanced_.assign(sharedMaterials_.size(), false);
}

std::shared_ptr<Material> Renderer::GetMaterial()
{
    if (sharedMaterials_.empty() || !sharedMaterials_[0]) return nullptr;
    instanced_.resize(sharedMaterials_.size(), false);
    if (!instanced_[0]) {
        // If two renderers share a material, the clone replaces it in this one only, so changes to
        // the result leave the other untouched.
        sharedMaterials_[0] = sharedMaterials_[0]->Clone();
        instanced_[0] = true;
    }
    return sharedMaterials_[0];
}

void Renderer::SetMaterial(std::shared_ptr<Material> material)
{
    SetSharedMaterial(std::move(material));
    // Must follow SetSharedMaterial, which clears the mark; the given material then counts as
    // private and GetMaterial returns it without cloning.
    instanced_[0] = true;
}

std::vector<std::shared_ptr<Material>> Renderer::GetMaterials()
{
    instanced_.resize(sharedMaterials_.size(), false);
    for (size_t i = 0; i < sharedMaterials_.size(); ++i)
        if (sharedMaterials_[i] && !instanced_[i]) {
            sharedMaterials_[i] = sharedMaterials_[i]->Clone();
            instanced_[i] = true;
        }
    return sharedMaterials_;
}

Bounds Renderer::GetBounds() const
{
    return Bounds(GetTransform()->GetPosition(), Vector3::Zero());
}

// Transforms all eight corners, because two are not enough under rotation: a square from (-1, -1)
// to (1, 1) turned 45 degrees about z sends those two corners to x = 0, which would give a box of
// no width. The bits of i choose the corner, so i = 5 takes max x, min y and max z.
Bounds Renderer::LocalToWorldBounds(const Bounds& local) const
{
    Matrix4x4 m = GetTransform()->LocalToWorldMatrix();
    Vector3 mn = local.Min(), mx = local.Max();
    float inf = std::numeric_limits<float>::infinity();
    Vector3 lo(inf, inf, inf), hi(-inf, -inf, -inf);
    for (int i = 0; i < 8; ++i) {
        Vector3 c{(i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z};
        Vector3 w = m.MultiplyPoint3x4(c);
        lo = Vector3::Min(lo, w);
        hi = Vector3::Max(hi, w);
    }
    Bounds out;
    out.SetMinMax(lo, hi);
    return out;
}

bool Renderer::IsVisible() const
{
    if (visibleAt_ == kNoPass) return visible_;
    RenderSystem* sys = RenderSystem::Current();
    if (!sys) return visible_;
    if (visibleAt_ != sys->VisibilityPass()) {
        visibleAt_ = sys->VisibilityPass();
        visible_ = RenderSystem::SeenBy(*this, sys->Cameras());
    }
    return visible_;
}

// Scans the components only when the object's component version has changed, so the system can ask
// in each pass at little cost.
bool Renderer::HasVisibilityReceivers() const
{
    const GameObject* go = GetGameObject();
    if (go->ComponentsVersion() != receiversVersion_) {
        receiversVersion_ = go->ComponentsVersion();
        hasReceivers_ = false;
        for (Component* c : go->GetAllComponents())
            if (dynamic_cast<VisibilityReceiver*>(c)) {
                hasReceivers_ = true;
                break;
            }
    }
    return hasReceivers_;
}

void Renderer::SetVisible(bool visible)
{
    RenderSystem* sys = RenderSystem::Current();
    SetVisibleAt(visible, visibleAt_ == kNoPass || !sys ? visibleAt_ : sys->VisibilityPass());
}

void Renderer::SetVisibleAt(bool visible, uint64_t pass)
{
    // Stored even when the flag stays the same, so that IsVisible does not work it out again in
    // this pass.
    visibleAt_ = pass;
    if (visible == visible_) return;
    visible_ = visible;
    GameObject* go = GetGameObject();
    if (!go->ActiveInHierarchy()) return;
    // The Refs are collected first because a callback may add or destroy components; a destroyed
    // one reads as null and is skipped.
    std::vector<Ref<Component>> comps;
    for (Component* c : go->GetAllComponents()) comps.emplace_back(c);
    for (auto& ref : comps) {
        auto* receiver = dynamic_cast<VisibilityReceiver*>(ref.Get());
        if (!receiver) continue;
        if (visible)
            receiver->OnBecameVisible();
        else
            receiver->OnBecameInvisible();
    }
}

void Renderer::OnEnable()
{
    if (RenderSystem* sys = RenderSystem::Current()) sys->AddRenderer(this);
}

// The renderer stays listed while disabled. Receivers hear of the change only if it was visible
// and its object is still active.
void Renderer::OnDisable()
{
    SetVisible(false);
}

}  // namespace engine
