#pragma once
// Template bodies of GameObject and Component.

namespace engine {

const TypeInfo* RegisteredTypeOf(const std::type_info& type);

namespace detail {

/// What ComponentCastOffset returns for a component that is not of the asked type.
inline constexpr std::ptrdiff_t kNotOfType = PTRDIFF_MIN;

/// The offset from `component` to its part of type `target`, or kNotOfType: the same for every
/// component of the same dynamic type, so `cast` (a dynamic_cast to `target`) runs once per pair of
/// types and thread and a table answers after. Per-frame lookups by type pay a table read instead of
/// a walk of the class chain comparing type names.
std::ptrdiff_t ComponentCastOffset(Component* component, const std::type_info& target, void* (*cast)(Component*));

/// `component` as a T, or null: what dynamic_cast<T*> gives.
template <class T>
T* ComponentAs(Component* component)
{
    if constexpr (std::is_same_v<T, Component>) {
        return component;
    } else {
        std::ptrdiff_t offset = ComponentCastOffset(component, typeid(T), [](Component* c) -> void* {
            return const_cast<std::remove_const_t<T>*>(dynamic_cast<T*>(c));
        });
        if (offset == kNotOfType) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
    }
}

}  // namespace detail

template <class T>
T* GameObject::AddComponent()
{
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(AttachComponent(std::make_unique<T>(), RegisteredTypeOf(typeid(T))));
}

template <class T>
T* GameObject::GetComponent() const
{
    for (auto& c : components_)
        if (!c->IsDestroyed())
            if (auto* t = detail::ComponentAs<T>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const
{
    std::vector<T*> out;
    AppendComponents(out);
    return out;
}

template <class T>
void GameObject::AppendComponents(std::vector<T*>& out) const
{
    for (auto& c : components_)
        if (!c->IsDestroyed())
            if (auto* t = detail::ComponentAs<T>(c.get())) out.push_back(t);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const
{
    std::vector<Component*> all;
    CollectComponentsInChildren(all, includeInactive);
    for (auto* c : all)
        if (auto* t = detail::ComponentAs<T>(c)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<Component*> all;
    CollectComponentsInChildren(all, includeInactive);
    std::vector<T*> out;
    for (auto* c : all)
        if (auto* t = detail::ComponentAs<T>(c)) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const
{
    for (Transform* t = transform_; t; t = t->GetParent()) {
        GameObject* go = t->GetGameObject();
        if (!includeInactive && !go->ActiveInHierarchy()) continue;
        if (auto* c = go->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const
{
    std::vector<T*> out;
    for (Transform* t = transform_; t; t = t->GetParent()) {
        GameObject* go = t->GetGameObject();
        if (!includeInactive && !go->ActiveInHierarchy()) continue;
        for (auto* c : go->GetComponents<T>()) out.push_back(c);
    }
    return out;
}

template <class T>
T* Component::GetComponent() const
{
    return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const
{
    return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const
{
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const
{
    return gameObject_->GetComponentInParent<T>(includeInactive);
}

template <class T>
T* FindObjectOfType(bool includeInactive)
{
    for (GameObject* go : AllGameObjects(includeInactive))
        if (auto* c = go->GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive)
{
    std::vector<T*> out;
    for (GameObject* go : AllGameObjects(includeInactive)) go->AppendComponents(out);
    return out;
}

}  // namespace engine
