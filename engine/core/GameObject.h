#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Value;
class Engine;
enum class CallStatus;

/// A thing in a scene: name, tag, layer, own active flag, a transform, ordered components.
class GameObject : public Object {
public:
    /// A new active object named `name` at the root of the active scene (Awake-free: no components yet).
    static GameObject* Create(std::string name = "GameObject");
    /// As Create, with a transform of the registered type `transformType` (e.g. a UI rectangle).
    static GameObject* CreateWithTransform(std::string name, std::string_view transformType);

    std::string GetName() const override { return name_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& GetTag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    /// Layer index, 0 to 31.
    int GetLayer() const { return layer_; }
    void SetLayer(int layer);

    /// The object's own active flag.
    bool ActiveSelf() const { return activeSelf_; }
    /// Active itself and every parent active.
    bool ActiveInHierarchy() const;
    /// Sets the own active flag; Awake/OnEnable/OnDisable of the affected subtree run inside this call.
    void SetActive(bool active);

    Transform* GetTransform() const { return transform_; }
    /// The scene this object belongs to (its root's scene).
    int GetSceneHandle() const;

    /// Adds a component of type T; on an active object its Awake and OnEnable run inside this call.
    template <class T>
    T* AddComponent();
    /// Adds a component of the registered type `typeName`; null (with an error log) when unknown.
    Component* AddComponent(std::string_view typeName);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    /// Appends this object's live T components to `out`, in order.
    template <class T>
    void AppendComponents(std::vector<T*>& out) const;
    /// The first T on this object or a descendant (depth first); inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// The first T on this object or an ancestor.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;
    /// The first component whose registered type is or derives from `typeName`, or null.
    Component* GetComponent(std::string_view typeName) const;
    /// Every live component, in order (the transform first).
    std::vector<Component*> GetAllComponents() const;
    /// Changes whenever a component is attached or freed, so systems may keep lists of components.
    uint64_t ComponentsVersion() const { return componentsVersion_; }

    /// Asks every component of this object to run `method` with no argument. With a required
    /// receiver, finding none is an error log naming the object and the method. Inactive objects
    /// receive nothing.
    CallStatus SendMessage(std::string_view method, SendMessageOptions options = SendMessageOptions::RequireReceiver);
    /// As SendMessage, with one argument.
    CallStatus SendMessage(std::string_view method, const Value& arg,
                           SendMessageOptions options = SendMessageOptions::RequireReceiver);
    /// As SendMessage on this object and then each parent.
    CallStatus SendMessageUpwards(std::string_view method, const Value* arg = nullptr,
                                  SendMessageOptions options = SendMessageOptions::RequireReceiver);
    /// As SendMessage on this object and every active descendant.
    CallStatus BroadcastMessage(std::string_view method, const Value* arg = nullptr,
                                SendMessageOptions options = SendMessageOptions::RequireReceiver);

    /// The active object named `name`, or null. A name with '/' is a path from a root object.
    static GameObject* Find(std::string_view name);
    /// The first active object with `tag`, or null.
    static GameObject* FindWithTag(std::string_view tag);
    /// Every active object with `tag`.
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    ~GameObject() override;

private:
    friend class Engine;
    friend class Transform;
    explicit GameObject(std::string name);
    Component* AttachComponent(std::unique_ptr<Component> component, const TypeInfo* type);
    CallStatus SendMessageImpl(std::string_view method, const Value* arg, bool& anyReceiver);
    void CollectComponentsInChildren(std::vector<Component*>& out, bool includeInactive) const;

    // What every frame's walks and lookups read comes first, beside the handle; the name and tag,
    // read by finds and logs, last.
    int layer_ = 0;
    bool activeSelf_ = true;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    uint64_t componentsVersion_ = 0;
    int sceneHandle_ = 0;  // meaningful on root objects
    size_t engineIndex_ = 0;
    std::string name_;
    std::string tag_ = "Untagged";
};

/// Destroys an object or component at the end of this frame (after `delay` seconds when given).
/// From this call on it reads as destroyed through every handle and is invisible to finds.
void Destroy(Object* target, float delay = 0.0f);
/// Destroys at once, running OnDisable/OnDestroy inside the call. For tools and tests.
void DestroyImmediate(Object* target);
/// Moves the object's root into the long-lived scene, kept across scene loads.
void DontDestroyOnLoad(GameObject* target);
/// Every live object of the loaded scenes (and the long-lived one), roots first, depth first.
std::vector<GameObject*> AllGameObjects(bool includeInactive);

/// The first live component of type T in the loaded scenes, or null.
template <class T>
T* FindObjectOfType(bool includeInactive = false);
/// Every live component of type T in the loaded scenes.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
/// Every live component whose registered type is or derives from `typeName`.
std::vector<Component*> FindObjectsOfTypeName(std::string_view typeName, bool includeInactive = false);

}  // namespace engine

#include "engine/core/GameObject.inl"
