#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class TypeInfo;
class Value;
enum class CallStatus;

/// Whether a message by method name must find a receiver (a missing one is then an error log).
enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

/// A part of a game object. Created through the object (AddComponent), never with new by game code.
class Component : public Object {
public:
    /// The object this component is on (never null while the component lives).
    GameObject* GetGameObject() const { return gameObject_; }
    /// The object's transform.
    Transform* GetTransform() const;
    std::string GetName() const override;
    /// The registered type of this component, or null when its type was not registered.
    const TypeInfo* GetType() const { return type_; }
    /// The registered type name, or "Component" when unregistered.
    std::string GetTypeName() const;
    const std::string& GetTag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    /// Asks every component of this object to run `method` (see GameObject::SendMessage).
    CallStatus SendMessage(std::string_view method, SendMessageOptions options = SendMessageOptions::RequireReceiver);
    CallStatus SendMessage(std::string_view method, const Value& arg,
                           SendMessageOptions options = SendMessageOptions::RequireReceiver);

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool awakened_ = false;
};

}  // namespace engine
