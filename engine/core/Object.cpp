/*
 * Gives each object a slot in a shared table and a handle made of that slot's index and
 * generation. Destruction happens in two steps: MarkDestroyed stops Resolve from finding the
 * object, and the destructor then ends ResolveUntilFreed as well and frees the slot for reuse.
 */
#include "engine/core/Object.h"

namespace engine {

namespace {
uint32_t IndexOf(uint64_t h)
{
    return uint32_t(h & 0xffffffffu);
}
uint32_t GenerationOf(uint64_t h)
{
    return uint32_t(h >> 32);
}
}  // namespace

Object::Object()
{
    if (slots_.empty()) slots_.emplace_back();  // slot 0: the empty handle
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = uint32_t(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    s.object = this;
    // Slot 5 in generation 1 gives 0x100000005.
    handle_ = (uint64_t(s.Generation()) << 32) | index;
    s.key = handle_;
}

Object::~Object()
{
    uint32_t index = IndexOf(handle_);
    Slot& s = slots_[index];
    s.object = nullptr;
    // The next generation with an index part of 0: old handles fail both lookups, and the next
    // occupant gets a different handle.
    s.key = uint64_t(s.Generation() + 1u) << 32;
    ++deaths_;
    free_.push_back(index);
}

void Object::MarkDestroyed()
{
    destroyed_ = true;
    Slot& s = slots_[IndexOf(handle_)];
    // Clears only the index part, so 0x100000005 becomes 0x100000000: the full compare in Resolve
    // fails, while the generation compare in ResolveUntilFreed still matches.
    s.key = uint64_t(s.Generation()) << 32;
    ++deaths_;
}

Object* Object::ResolveUntilFreed(uint64_t handle)
{
    uint32_t index = IndexOf(handle);
    if (index == 0 || index >= slots_.size()) return nullptr;
    const Slot& s = slots_[index];
    if (s.Generation() != GenerationOf(handle)) return nullptr;
    return s.object;
}

}  // namespace engine
