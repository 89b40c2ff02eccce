/*
 * Builds game objects out of components, carries messages to them and looks them up by name, tag
 * or type, leaving object creation, destruction and the object lists to the current Engine. A
 * component joins its object in AttachComponent, which fills in its owner and type before the
 * engine is told. Message sends first collect their receivers as weak references and only then
 * call them, because a handler may change the hierarchy or the component list. Whether an object
 * is active is worked out by walking up its transforms at each question, not stored.
 */
#include "engine/core/GameObject.h"

#include <unordered_map>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/LayerStamp.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace detail {

namespace {

// Both types are needed: where the target part sits inside a component depends on the component's
// most derived type, so one target can have different offsets.
struct CastKey {
    const std::type_info* dynamic;
    const std::type_info* target;
    bool operator==(const CastKey& o) const { return dynamic == o.dynamic && target == o.target; }
};
// The factor makes the order of the pair count; a plain xor would give 0 for every key whose two
// pointers are equal.
struct CastKeyHash {
    size_t operator()(const CastKey& k) const
    {
        return std::hash<const void*>()(k.dynamic) * 31u ^ std::hash<const void*>()(k.target);
    }
};

// Type identities compare by address here: two records of one type (one per shared library) only
// cost a second entry.
thread_local std::unordered_map<CastKey, std::ptrdiff_t, CastKeyHash> castOffsets;

}  // namespace

// Runs the real cast once per pair of types and thread, then answers from the table. The result is
// the byte distance from the component to its target part, so a part 16 bytes in gives 16, and it
// holds for other instances of the same dynamic type. A failed cast is stored too, as kNotOfType,
// so repeated misses are cheap. `component` must not be null, since its dynamic type is read
// first.
std::ptrdiff_t ComponentCastOffset(Component* component, const std::type_info& target, void* (*cast)(Component*))
{
    CastKey key{&typeid(*component), &target};
    auto it = castOffsets.find(key);
    if (it != castOffsets.end()) return it->second;
    void* part = cast(component);
    std::ptrdiff_t offset = part ? static_cast<char*>(part) - reinterpret_cast<char*>(component) : kNotOfType;
    castOffsets.emplace(key, offset);
    return offset;
}

}  // namespace detail

const TypeInfo* RegisteredTypeOf(const std::type_info& type)
{
    TypeRegistry* r = TypeRegistry::Current();
    return r ? r->Get(std::type_index(type)) : nullptr;
}

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

// The explicit loop is what fixes the order; the vector's own destructor does not promise one.
GameObject::~GameObject()
{
    // Components go in reverse order, the transform last.
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name)
{
    Engine* e = Engine::Current();
    if (!e) {
        Log::Error("GameObject::Create called with no engine running.");
        return nullptr;
    }
    return e->NewObject(std::move(name));
}

GameObject* GameObject::CreateWithTransform(std::string name, std::string_view transformType)
{
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    std::unique_ptr<Component> c = e->Types().Create(transformType);
    if (c && !c->IsTransform()) {
        Log::Error("'" + std::string(transformType) + "' is not a transform type; using a plain transform.");
        c.reset();
    }
    // The downcast relies on the IsTransform check above. When `c` is empty, a null transform is
    // passed on.
    return e->NewObject(std::move(name), std::unique_ptr<Transform>(static_cast<Transform*>(c.release())));
}

void GameObject::SetLayer(int layer)
{
    if (layer < 0 || layer > 31) {
        Log::Error("A game object's layer must be in 0..31; got " + std::to_string(layer) + ".", this);
        return;
    }
    // Setting the layer the object already has raises nothing.
    if (layer != layer_) LayerStamp::Raise();
    layer_ = layer;
}

// The walk starts at the object's own transform, so its own flag counts as well as its ancestors'.
// An object whose own flag is on still reads as inactive below a parent that is off.
bool GameObject::ActiveInHierarchy() const
{
    if (IsDestroyed()) return false;
    for (const Transform* t = transform_; t; t = t->GetParent())
        if (!t->GetGameObject()->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active)
{
    if (activeSelf_ == active || IsDestroyed()) return;
    // Must be read before the flag changes: the engine is given the old effective state. Below an
    // inactive parent, for example, `was` is false and switching the flag on leaves the object
    // inactive.
    bool was = ActiveInHierarchy();
    activeSelf_ = active;
    if (Engine* e = Engine::Current()) e->OnActiveChanged(this, was);
}

int GameObject::GetSceneHandle() const
{
    // Going through the root means a reparented child reports its new root's scene with no update
    // to its own handle.
    return transform_ ? transform_->GetRoot()->GetGameObject()->sceneHandle_ : sceneHandle_;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component, const TypeInfo* type)
{
    ENGINE_ASSERT(component, "AttachComponent needs a component");
    // Taken before the move empties `component`. The pointer survives growth of the vector, which
    // moves the owners and not the components.
    Component* raw = component.get();
    raw->gameObject_ = this;
    raw->type_ = type;
    components_.push_back(std::move(component));
    ++componentsVersion_;
    // Comes last, so code run by the engine here finds the component listed, with its owner, type
    // and version already set.
    if (Engine* e = Engine::Current()) e->OnComponentAttached(this, raw);
    return raw;
}

Component* GameObject::AddComponent(std::string_view typeName)
{
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    const TypeInfo* type = e->Types().Find(typeName);
    // The type is at hand: make it as Create would, leaving Create (and its log lines) the rest.
    std::unique_ptr<Component> c =
        type && type->isComponent && type->factory ? type->factory() : e->Types().Create(typeName);
    if (!c) return nullptr;
    // Returning here also frees the rejected component, which `c` still owns.
    if (c->IsTransform()) {
        Log::Error("A game object has exactly one transform; '" + std::string(typeName) + "' was not added.", this);
        return nullptr;
    }
    return AttachComponent(std::move(c), type);
}

// Attachment order decides between several matches. Components without a registered type can't
// match.
Component* GameObject::GetComponent(std::string_view typeName) const
{
    TypeRegistry* r = TypeRegistry::Current();
    const TypeInfo* wanted = r ? r->Find(typeName) : nullptr;
    if (!wanted) return nullptr;
    for (auto& c : components_)
        if (!c->IsDestroyed() && c->GetType() && c->GetType()->IsA(wanted)) return c.get();
    return nullptr;
}

std::vector<Component*> GameObject::GetAllComponents() const
{
    std::vector<Component*> out;
    out.reserve(components_.size());
    for (auto& c : components_)
        if (!c->IsDestroyed()) out.push_back(c.get());
    return out;
}

// Parents come before their children. A destroyed object, or an inactive one when those are not
// wanted, cuts off its whole subtree.
void GameObject::CollectComponentsInChildren(std::vector<Component*>& out, bool includeInactive) const
{
    if (IsDestroyed() || (!includeInactive && !ActiveInHierarchy())) return;
    for (auto& c : components_)
        if (!c->IsDestroyed()) out.push_back(c.get());
    for (Transform* t : transform_->Children()) t->GetGameObject()->CollectComponentsInChildren(out, includeInactive);
}

CallStatus GameObject::SendMessageImpl(std::string_view method, const Value* arg, bool& anyReceiver)
{
    if (IsDestroyed()) return CallStatus::TargetGone;
    if (!ActiveInHierarchy()) return CallStatus::NoSuchMethod;
    // The strongest outcome wins whatever the order: WrongArgument, Called, WrongArgument gives
    // Called. `anyReceiver` is only ever set to true, so callers can gather it over several
    // objects.
    CallStatus result = CallStatus::NoSuchMethod;
    // A handler may add components, which can reallocate `components_`, or destroy some. The weak
    // references skip those gone by their turn, and components added meanwhile don't get this
    // message.
    std::vector<Ref<Component>> comps;
    for (auto& c : components_) comps.emplace_back(c.get());
    for (auto& ref : comps) {
        Component* c = ref.Get();
        if (!c) continue;
        CallStatus st = TypeRegistry::Call(c, method, arg);
        if (st == CallStatus::Called) {
            anyReceiver = true;
            result = CallStatus::Called;
        } else if (st == CallStatus::WrongArgument && result != CallStatus::Called) {
            result = CallStatus::WrongArgument;
        }
    }
    return result;
}

namespace {
// A method that exists but refuses the argument doesn't count as a receiver, so it is reported as
// missing too.
void ReportMissing(const GameObject* go, std::string_view method, SendMessageOptions options, bool any)
{
    if (!any && options == SendMessageOptions::RequireReceiver)
        Log::Error("SendMessage " + std::string(method) + " has no receiver! (object '" + go->Name() + "')", go);
}
}  // namespace

CallStatus GameObject::SendMessage(std::string_view method, SendMessageOptions options)
{
    bool any = false;
    CallStatus st = SendMessageImpl(method, nullptr, any);
    if (st != CallStatus::TargetGone) ReportMissing(this, method, options, any);
    return st;
}

CallStatus GameObject::SendMessage(std::string_view method, const Value& arg, SendMessageOptions options)
{
    bool any = false;
    CallStatus st = SendMessageImpl(method, &arg, any);
    if (st != CallStatus::TargetGone) ReportMissing(this, method, options, any);
    return st;
}

// The chain is fixed before the first call, so a handler that reparents an object doesn't change
// the route. Per-object statuses are dropped: if the only match refuses its argument, the result
// is NoSuchMethod, not WrongArgument.
CallStatus GameObject::SendMessageUpwards(std::string_view method, const Value* arg, SendMessageOptions options)
{
    if (IsDestroyed()) return CallStatus::TargetGone;
    bool any = false;
    std::vector<Ref<GameObject>> chain;
    for (Transform* t = transform_; t; t = t->GetParent()) chain.emplace_back(t->GetGameObject());
    for (auto& r : chain)
        if (GameObject* go = r.Get()) go->SendMessageImpl(method, arg, any);
    ReportMissing(this, method, options, any);
    return any ? CallStatus::Called : CallStatus::NoSuchMethod;
}

CallStatus GameObject::BroadcastMessage(std::string_view method, const Value* arg, SendMessageOptions options)
{
    if (IsDestroyed()) return CallStatus::TargetGone;
    bool any = false;
    std::vector<Ref<GameObject>> all;
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        if (!g->ActiveInHierarchy()) continue;
        all.emplace_back(g);
        auto& ch = g->transform_->Children();
        // Pushed in reverse so the first child is popped first: for children A and B, B goes in,
        // then A, and A's subtree is finished before B.
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->GetGameObject());
    }
    for (auto& r : all)
        if (GameObject* go = r.Get()) go->SendMessageImpl(method, arg, any);
    ReportMissing(this, method, options, any);
    return any ? CallStatus::Called : CallStatus::NoSuchMethod;
}

GameObject* GameObject::Find(std::string_view name)
{
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    if (name.find('/') != std::string_view::npos) {
        // The slash found above guarantees the name is not empty. "/Root/Arm/Hand" gives `first`
        // "Root" and `rest` "Arm/Hand".
        bool absolute = name.front() == '/';
        std::string_view path = absolute ? name.substr(1) : name;
        size_t slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        // Without the npos test, slash + 1 would wrap to 0 and `rest` would be the whole path
        // again.
        std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        for (SceneRecord* scene : e->LoadedScenes())
            for (GameObject* root : scene->roots) {
                // A root with the right name but no matching active descendant doesn't end the
                // search; a later root of the same name still gets its turn.
                if (root->IsDestroyed() || root->name_ != first) continue;
                Transform* t = rest.empty() ? root->transform_ : root->transform_->Find(rest);
                if (t && t->GetGameObject()->ActiveInHierarchy()) return t->GetGameObject();
            }
        if (absolute) return nullptr;
        // A relative path may start below the roots too.
        for (GameObject* go : e->AllObjects(false)) {
            if (go->name_ != first) continue;
            Transform* t = rest.empty() ? go->transform_ : go->transform_->Find(rest);
            if (t && t->GetGameObject()->ActiveInHierarchy()) return t->GetGameObject();
        }
        return nullptr;
    }
    for (GameObject* go : e->AllObjects(false))
        if (go->name_ == name) return go;
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag)
{
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    for (GameObject* go : e->AllObjects(false))
        if (go->tag_ == tag) return go;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag)
{
    std::vector<GameObject*> out;
    Engine* e = Engine::Current();
    if (!e) return out;
    for (GameObject* go : e->AllObjects(false))
        if (go->tag_ == tag) out.push_back(go);
    return out;
}

void Destroy(Object* target, float delay)
{
    if (Engine* e = Engine::Current()) e->Destroy(target, delay);
}

void DestroyImmediate(Object* target)
{
    if (Engine* e = Engine::Current()) e->DestroyImmediate(target);
}

void DontDestroyOnLoad(GameObject* target)
{
    if (Engine* e = Engine::Current()) e->DontDestroyOnLoad(target);
}

std::vector<GameObject*> AllGameObjects(bool includeInactive)
{
    Engine* e = Engine::Current();
    return e ? e->AllObjects(includeInactive) : std::vector<GameObject*>();
}

// The name is resolved once, before the walk, and an unknown one gives an empty list. Results
// follow the object order, then attachment order within an object.
std::vector<Component*> FindObjectsOfTypeName(std::string_view typeName, bool includeInactive)
{
    std::vector<Component*> out;
    TypeRegistry* r = TypeRegistry::Current();
    const TypeInfo* wanted = r ? r->Find(typeName) : nullptr;
    if (!wanted) return out;
    for (GameObject* go : AllGameObjects(includeInactive))
        for (Component* c : go->GetAllComponents())
            if (c->GetType() && c->GetType()->IsA(wanted)) out.push_back(c);
    return out;
}

}  // namespace engine
