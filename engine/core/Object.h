#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/SlabPool.h"

namespace engine {

/// Common base of game objects and components: a name that logs can point at, and a weak handle
/// (index plus generation) through which `Ref<T>` finds it while it lives. Objects are allocated
/// from size-class pools, so the components a frame walks lie close together.
class Object : public SlabPooled {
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
    [[gnu::always_inline]] static Object* Resolve(uint64_t handle)
    {
        // Inline: every Ref read and every tween's target check comes through here. A slot's key
        // equals the handle exactly while its object lives, so one compare covers the generation and
        // the destroyed flag, and handle 0 (or any slot-0 handle) finds slot 0's null object.
        const size_t index = uint32_t(handle & 0xffffffffu);
        if (index >= slots_.size()) return nullptr;
        const Slot& s = slots_[index];
        return s.key == handle ? s.object : nullptr;
    }
    /// Moves on whenever a handle stops resolving (an object destroyed or freed), so a record that
    /// resolved its handle at some count knows the handle still resolves while the count stands.
    static uint64_t Deaths() { return deaths_; }
    /// As Resolve, but also after destroy was asked for, until the object's memory goes at teardown:
    /// for systems finishing their records of a dying object. Everything else uses Resolve.
    static Object* ResolveUntilFreed(uint64_t handle);

protected:
    friend class Engine;
    /// Marks the object destroyed: handles read empty from now on, memory stays until teardown.
    void MarkDestroyed();

private:
    // Slot table for weak handles. A handle is (generation << 32) | index; a slot's generation moves
    // on when its object dies, so stale handles never match a newer occupant. Slot 0 is never used,
    // so handle 0 means none. Main thread only.
    // `key` is the slot's generation in its upper half and, while the object lives (not destroyed),
    // the slot's index in its lower half: the live object's handle; the index part is 0 otherwise.
    struct Slot {
        Object* object = nullptr;
        uint64_t key = uint64_t(1) << 32;
        uint32_t Generation() const { return uint32_t(key >> 32); }
    };
    static inline std::vector<Slot> slots_;
    static inline std::vector<uint32_t> free_;
    static inline uint64_t deaths_ = 0;

    uint64_t handle_ = 0;
    bool destroyed_ = false;
};

}  // namespace engine
