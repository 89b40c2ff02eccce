#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// Records by an ordered pair of object handles (the contact pairs of the physics room). Open
/// addressing over one flat array, so the look-up made for every touching pair every step is one
/// probe as a rule.
template <class T>
class PairIndex {
public:
    /// The record of `a` and `b`, or null.
    T* Find(uint64_t a, uint64_t b) const
    {
        if (slots_.empty()) return nullptr;
        for (size_t i = Home(a, b);; i = Next(i)) {
            const Slot& s = slots_[i];
            if (s.a == 0) return nullptr;
            if (s.a == a && s.b == b) return s.record;
        }
    }
    /// Adds a record whose key is not in the index yet.
    void Insert(uint64_t a, uint64_t b, T* record)
    {
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        size_t i = Home(a, b);
        while (slots_[i].a != 0) i = Next(i);
        slots_[i] = {a, b, record};
        ++count_;
    }
    /// Takes a key out (nothing happens when it is not there).
    void Erase(uint64_t a, uint64_t b)
    {
        if (slots_.empty()) return;
        size_t i = Home(a, b);
        for (;; i = Next(i)) {
            if (slots_[i].a == 0) return;
            if (slots_[i].a == a && slots_[i].b == b) break;
        }
        // Moves later entries of the run back into the hole so that no probe stops short of its key.
        size_t hole = i;
        for (size_t j = Next(i); slots_[j].a != 0; j = Next(j)) {
            size_t home = Home(slots_[j].a, slots_[j].b);
            bool reachable = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
            if (!reachable) {
                slots_[hole] = slots_[j];
                hole = j;
            }
        }
        slots_[hole] = Slot{};
        --count_;
    }
    size_t Size() const { return count_; }

private:
    struct Slot {
        uint64_t a = 0, b = 0;  // a == 0: free (no live object has the empty handle)
        T* record = nullptr;
    };

    size_t Home(uint64_t a, uint64_t b) const
    {
        uint64_t h = a * 0x9E3779B97F4A7C15ull ^ b * 0xC2B2AE3D27D4EB4Full;
        return size_t(h ^ (h >> 31)) & (slots_.size() - 1);
    }
    size_t Next(size_t i) const { return (i + 1) & (slots_.size() - 1); }
    void Grow()
    {
        std::vector<Slot> old(slots_.empty() ? 64 : slots_.size() * 2);
        old.swap(slots_);
        count_ = 0;
        for (const Slot& s : old)
            if (s.a != 0) Insert(s.a, s.b, s.record);
    }

    std::vector<Slot> slots_;  // a power of two long, at most half full
    size_t count_ = 0;
};

}  // namespace engine
