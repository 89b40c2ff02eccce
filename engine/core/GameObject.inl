#pragma once
// Template bodies of GameObject and Component.

namespace engine {

const TypeInfo* RegisteredTypeOf(const std::type_info& type);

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
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const
{
    std::vector<T*> out;
    for (auto& c : components_)
        if (!c->IsDestroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const
{
    std::vector<Component*> all;
    CollectComponentsInChildren(all, includeInactive);
    for (auto* c : all)
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<Component*> all;
    CollectComponentsInChildren(all, includeInactive);
    std::vector<T*> out;
    for (auto* c : all)
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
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
    for (GameObject* go : AllGameObjects(includeInactive))
        for (auto* c : go->GetComponents<T>()) out.push_back(c);
    return out;
}

}  // namespace engine
