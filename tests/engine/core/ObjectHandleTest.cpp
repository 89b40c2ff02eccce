#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

using namespace engine;

namespace {

class Thing : public Object {
public:
    std::string GetName() const override { return "thing"; }
    void Kill() { MarkDestroyed(); }
};

// What a handle must resolve to, kept apart from the slot table.
struct Seen {
    uint64_t handle;
    Thing* object;  // null once freed
    bool destroyed;
};

void ExpectResolves(const std::vector<Seen>& seen)
{
    for (const Seen& s : seen) {
        SCOPED_TRACE(s.handle);
        Object* live = s.object && !s.destroyed ? s.object : nullptr;
        EXPECT_EQ(Object::Resolve(s.handle), live);
        EXPECT_EQ(Object::ResolveUntilFreed(s.handle), s.object);
        // A handle one generation off, or pointing one slot off, never reaches this object.
        const uint64_t nextGeneration = s.handle + (uint64_t(1) << 32);
        if (Object* other = Object::Resolve(nextGeneration)) {
            EXPECT_NE(other, s.object);
        }
        if (Object* other = Object::Resolve(s.handle ^ 1)) {
            EXPECT_NE(other, s.object);
        }
    }
    // Handle 0 and every slot-0 handle read empty; so does an index past the table.
    for (uint64_t generation : {0u, 1u, 2u, 7u, 0xffffffffu}) {
        EXPECT_EQ(Object::Resolve(generation << 32), nullptr);
        EXPECT_EQ(Object::ResolveUntilFreed(generation << 32), nullptr);
        EXPECT_EQ(Object::Resolve((generation << 32) | 0xfffffff0u), nullptr);
    }
}

}  // namespace

// Objects made, destroyed, freed and their slots taken again in turns: every handle ever handed
// out resolves as its object's state says, before and after each turn.
TEST(ObjectHandleTest, HandlesFollowLifeDestroyAndSlotReuse)
{
    std::vector<std::unique_ptr<Thing>> owned;
    std::vector<Seen> seen;
    auto make = [&] {
        owned.push_back(std::make_unique<Thing>());
        Thing* t = owned.back().get();
        EXPECT_NE(t->GetHandle(), 0u);
        seen.push_back({t->GetHandle(), t, false});
    };
    auto find = [&](const Thing* t) -> Seen& {
        for (Seen& s : seen)
            if (s.object == t) return s;
        ADD_FAILURE() << "unknown object";
        return seen.front();
    };
    for (int i = 0; i < 12; ++i) make();
    ExpectResolves(seen);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        // Destroy every third, free every other destroyed one, then make as many again.
        for (size_t i = size_t(round) % 3; i < owned.size(); i += 3) {
            if (!owned[i]) continue;
            owned[i]->Kill();
            find(owned[i].get()).destroyed = true;
        }
        ExpectResolves(seen);
        for (size_t i = 0; i < owned.size(); i += 2) {
            if (!owned[i] || !owned[i]->IsDestroyed()) continue;
            find(owned[i].get()).object = nullptr;
            owned[i].reset();
        }
        ExpectResolves(seen);
        for (int i = 0; i < 5; ++i) make();
        ExpectResolves(seen);
    }
    // Freed without being destroyed first (an engine's teardown frees live objects too).
    for (auto& t : owned)
        if (t) {
            find(t.get()).object = nullptr;
            t.reset();
        }
    ExpectResolves(seen);
}
