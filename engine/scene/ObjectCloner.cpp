/*
 * Copies a live object tree in two passes, because a field may refer to an object that is copied
 * later than the one holding it. CopyTree first makes the new objects and components and notes
 * which copy belongs to which original handle. SortMap then orders those notes so that Find can
 * search them, and CopyFields carries the field values over, turning links into the tree towards
 * the copies. CloneImpl runs these steps, names and places the new root, and wraps it all in one
 * BeginBuild and EndBuild pair.
 */
#include "engine/scene/ObjectCloner.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/detail/ValueKinds.h"

namespace engine {

namespace {

struct Cloner {
    // Original handle -> copy, gathered while the tree is copied and sorted once before the fields
    // are: a template has tens of entries, and a node each in a hash map cost more than the search.
    std::vector<std::pair<uint64_t, Object*>> map;
    // Source and copy of each component whose fields are to be copied, transforms included; game
    // objects appear only in `map`.
    std::vector<std::pair<Component*, Component*>> pairs;
    std::vector<Component*> components;

    void SortMap()
    {
        std::sort(map.begin(), map.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    }

    Object* Find(uint64_t handle) const
    {
        // Needs SortMap to have run, as the search relies on the order. With handles 7 and 12 in
        // the map, 12 returns its copy, while 9 also stops at the entry for 12, fails the equality
        // test and gives null.
        auto it = std::lower_bound(map.begin(), map.end(), handle,
                                   [](const auto& entry, uint64_t h) { return entry.first < h; });
        return it != map.end() && it->first == handle ? it->second : nullptr;
    }

    GameObject* CopyTree(GameObject* src, Transform* parent, int scene)
    {
        Engine* e = Engine::Current();
        Transform* st = src->GetTransform();
        std::unique_ptr<Transform> transform;
        // Going through the registered factory keeps the type of a transform derived from
        // Transform. Without a factory, NewObject receives a null pointer.
        if (st->GetType() && st->GetType()->factory) {
            std::unique_ptr<Component> c = st->GetType()->factory();
            transform.reset(static_cast<Transform*>(c.release()));
        }
        GameObject* dst = e->NewObject(src->Name(), std::move(transform), scene);
        if (parent) dst->GetTransform()->SetParent(parent, false);
        dst->SetTag(src->GetTag());
        dst->SetLayer(src->GetLayer());
        dst->SetActive(src->ActiveSelf());
        // An object with two further components adds four entries to `map` (object, transform, two
        // components) but only three to `pairs`.
        map.emplace_back(src->GetHandle(), dst);
        map.emplace_back(st->GetHandle(), dst->GetTransform());
        pairs.emplace_back(st, dst->GetTransform());
        // The original's components as they stand, in one list kept across the tree: the children
        // are copied once this object's list has been used.
        components.clear();
        src->AppendComponents(components);
        for (Component* c : components) {
            if (c == st) continue;
            const TypeInfo* type = c->GetType();
            if (!type || !type->factory) {
                Log::Warning("A component of '" + src->Name() + "' has no registered type and was not copied.", src);
                continue;
            }
            Component* copy = dst->AddComponent(type->name);
            if (!copy) continue;
            // The enabled flag is carried over directly, so it does not depend on being a
            // registered field.
            if (auto* b = AsBehaviour(c)) static_cast<Behaviour*>(copy)->SetEnabled(b->IsEnabled());
            map.emplace_back(c->GetHandle(), copy);
            pairs.emplace_back(c, copy);
        }
        for (Transform* child : st->Children())
            if (!child->GetGameObject()->IsDestroyed()) CopyTree(child->GetGameObject(), dst->GetTransform(), scene);
        return dst;
    }

    // Lists and maps are rebuilt element by element, so links nested inside them are reached too.
    // A link whose handle has no copy passes through unchanged.
    Value Remap(const Value& v)
    {
        switch (v.GetKind()) {
            case Value::Kind::Link: {
                ObjectLink link = *v.As<ObjectLink>();
                if (Object* copy = Find(link.handle)) link.handle = copy->GetHandle();
                return Value(link);
            }
            case Value::Kind::List: {
                ValueList list;
                for (auto& e : v.List()) list.push_back(Remap(e));
                return Value(std::move(list));
            }
            case Value::Kind::Map: {
                ValueMap m;
                for (auto& [k, e] : v.Map()) m.emplace_back(k, Remap(e));
                return Value(std::move(m));
            }
            default:
                return v;
        }
    }

    void CopyFields()
    {
        for (auto& [src, dst] : pairs) {
            const TypeInfo* type = src->GetType();
            if (!type) continue;
            CopyFieldsOf(type, src, dst);
        }
    }

    // Static form of Find for CloneMap, which carries the cloner as an untyped pointer.
    static Object* FindCopy(const void* cloner, uint64_t handle)
    {
        return static_cast<const Cloner*>(cloner)->Find(handle);
    }

    // Base types' fields first, as TypeInfo::AllFields lists them, without building that list per pair.
    void CopyFieldsOf(const TypeInfo* type, Component* src, Component* dst)
    {
        if (!type) return;
        CopyFieldsOf(type->base, src, dst);
        if (type->fields.empty()) return;
        // Accessors work on the type that declares the field, so both pointers are converted anew
        // at each level of the base chain.
        void* from = type->fromComponent(src);
        void* to = type->fromComponent(dst);
        const CloneMap copies{this, &FindCopy};
        for (const FieldInfo& f : type->fields) {
            // A field with its own copy function bypasses Value and gets the handle lookup to
            // redirect references itself.
            if (f.copy) {
                f.copy(from, to, copies);
                continue;
            }
            Value v = f.get(from);
            if (detail::HoldsKind(v, Value::Kind::Link)) v = Remap(v);  // else set as read
            f.set(to, v);
        }
    }
};

GameObject* CloneImpl(GameObject* original, Transform* parent, bool worldPositionStays, const Vector3* pos,
                      const Quaternion* rot)
{
    Engine* e = Engine::Current();
    // Returns before BeginBuild, so a refused call leaves no build open.
    if (!original || original->IsDestroyed() || !e) {
        Log::Error("The object to instantiate is null or destroyed.");
        return nullptr;
    }
    int scene = parent ? parent->GetGameObject()->GetSceneHandle() : e->ActiveSceneHandle();
    Cloner cloner;
    e->BeginBuild();
    cloner.map.reserve(32);
    cloner.pairs.reserve(16);
    cloner.components.reserve(8);
    // The root is copied without a parent and attached further down, once its fields are in.
    GameObject* copy = cloner.CopyTree(original, nullptr, scene);
    cloner.SortMap();
    cloner.CopyFields();
    copy->SetName(original->Name() + "(Clone)");
    // Placement has to follow CopyFields: the transform is among the copied pairs, and its field
    // values could overwrite what is set here.
    Transform* t = copy->GetTransform();
    if (pos) {
        if (parent) t->SetParent(parent, false);
        t->SetPosition(*pos);
        t->SetRotation(*rot);
    } else if (parent) {
        if (worldPositionStays) {
            // Still parentless, the copy takes the original's world placement first, which
            // SetParent is then told to preserve.
            t->SetPosition(original->GetTransform()->GetPosition());
            t->SetRotation(original->GetTransform()->GetRotation());
        }
        t->SetParent(parent, worldPositionStays);
        if (!worldPositionStays) {
            Transform* ot = original->GetTransform();
            t->SetLocalPosition(ot->GetLocalPosition());
            t->SetLocalRotation(ot->GetLocalRotation());
            t->SetLocalScale(ot->GetLocalScale());
        }
    }
    e->EndBuild({copy});
    return copy;
}

}  // namespace

GameObject* ObjectCloner::Clone(GameObject* original, Transform* parent, bool worldPositionStays)
{
    return CloneImpl(original, parent, worldPositionStays, nullptr, nullptr);
}

GameObject* ObjectCloner::Clone(GameObject* original, const Vector3& position, const Quaternion& rotation,
                                Transform* parent)
{
    // The `true` has no effect here, since CloneImpl takes its position branch before it looks at
    // worldPositionStays.
    return CloneImpl(original, parent, true, &position, &rotation);
}

GameObject* Instantiate(GameObject* original, Transform* parent, bool worldPositionStays)
{
    return ObjectCloner::Clone(original, parent, worldPositionStays);
}

GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation, Transform* parent)
{
    return ObjectCloner::Clone(original, position, rotation, parent);
}

}  // namespace engine
