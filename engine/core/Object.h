#pragma once
#include <cstdint>
#include <string>

namespace engine {

/// Common base of game objects and components: a name that logs can point at, and a weak handle
/// (index plus generation) through which `Ref<T>` finds it while it lives.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// The object's name (a component answers with its game object's name).
    virtual std::string GetName() const = 0;
    /// The packed weak handle; never 0 for a constructed object.
    uint64_t GetHandle() const { return handle_; }
    /// True once destroy was asked for; the object then reads as gone through every handle.
    bool IsDestroyed() const { return destroyed_; }

    /// The live object behind a handle, or null when it is destroyed or never existed.
    static Object* Resolve(uint64_t handle);
    /// As Resolve, but also after destroy was asked for, until the object's memory goes at teardown:
    /// for systems finishing their records of a dying object. Everything else uses Resolve.
    static Object* ResolveUntilFreed(uint64_t handle);

protected:
    friend class Engine;
    /// Marks the object destroyed: handles read empty from now on, memory stays until teardown.
    void MarkDestroyed();

private:
    uint64_t handle_ = 0;
    bool destroyed_ = false;
};

}  // namespace engine
