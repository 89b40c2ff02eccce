#include "engine/core/Object.h"

#include <vector>

namespace engine {

namespace {
// Slot table for weak handles. A handle is (generation << 32) | index; a slot's generation moves on
// when its object dies, so stale handles never match a newer occupant.
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
    bool alive = false;
};
std::vector<Slot> gSlots(1);  // slot 0 is never used, so handle 0 means none
std::vector<uint32_t> gFree;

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
    uint32_t index;
    if (!gFree.empty()) {
        index = gFree.back();
        gFree.pop_back();
    } else {
        index = uint32_t(gSlots.size());
        gSlots.push_back({});
    }
    Slot& s = gSlots[index];
    s.object = this;
    s.alive = true;
    handle_ = (uint64_t(s.generation) << 32) | index;
}

Object::~Object()
{
    uint32_t index = IndexOf(handle_);
    Slot& s = gSlots[index];
    s.object = nullptr;
    s.alive = false;
    ++s.generation;
    gFree.push_back(index);
}

void Object::MarkDestroyed()
{
    destroyed_ = true;
    gSlots[IndexOf(handle_)].alive = false;
}

Object* Object::Resolve(uint64_t handle)
{
    uint32_t index = IndexOf(handle);
    if (index == 0 || index >= gSlots.size()) return nullptr;
    const Slot& s = gSlots[index];
    if (!s.alive || s.generation != GenerationOf(handle)) return nullptr;
    return s.object;
}

Object* Object::ResolveUntilFreed(uint64_t handle)
{
    uint32_t index = IndexOf(handle);
    if (index == 0 || index >= gSlots.size()) return nullptr;
    const Slot& s = gSlots[index];
    if (s.generation != GenerationOf(handle)) return nullptr;
    return s.object;
}

}  // namespace engine
