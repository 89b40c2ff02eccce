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

    /// True for a Behaviour (its constructor says so): the engine's per-component checks test this
    /// instead of a dynamic_cast.
    bool IsBehaviour() const { return kind_ == Kind::Behaviour; }
    /// True for a Transform or a type derived from it.
    bool IsTransform() const { return kind_ == Kind::Transform; }

protected:
    enum class Kind : unsigned char { Plain, Behaviour, Transform };
    Component() = default;
    explicit Component(Kind kind) : kind_(kind) {}

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool awakened_ = false;
    Kind kind_ = Kind::Plain;
};

}  // namespace engine
