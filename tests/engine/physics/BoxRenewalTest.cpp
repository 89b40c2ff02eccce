#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/PhysicsSystem.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using physics_test::ContactProbe;
using physics_test::PhysicsTest;

namespace {

std::string Bits(float v)
{
    uint32_t u = 0;
    std::memcpy(&u, &v, sizeof u);
    char text[16];
    std::snprintf(text, sizeof text, "%08x", u);
    return text;
}

std::string Bits(const Vector3& v)
{
    return Bits(v.x) + Bits(v.y) + Bits(v.z);
}

class BoxRenewal : public PhysicsTest {
protected:
    void TearDown() override
    {
        PhysicsSystem::SetRenewalFiltersPairsForTesting(true);
        PhysicsSystem::SetOwnLeafMovesForTesting(true);
        PhysicsTest::TearDown();
    }

    // A step's contact events (taken from the probes) and the crates' poses and speeds to the bit.
    static void LogStep(std::string& log, const std::vector<ContactProbe*>& probes,
                        const std::vector<GameObject*>& probed, const std::vector<GameObject*>& crates)
    {
        for (size_t i = 0; i < probes.size(); ++i) {
            for (const std::string& e : probes[i]->events) log += " " + probed[i]->Name() + "<" + e;
            probes[i]->events.clear();
        }
        for (GameObject* c : crates)
            log += " " + Bits(c->GetTransform()->GetPosition()) + Bits(c->GetComponent<Rigidbody>()->GetVelocity());
    }

    // A kinematic box of `half` extents named `name` at `at`, in `movers` and `probed`.
    void Mover(const std::string& name, const Vector3& at, const Vector3& half, std::vector<GameObject*>& movers,
               std::vector<GameObject*>& probed)
    {
        GameObject* m = Box(name, at, half, 1.0f);
        m->GetComponent<Rigidbody>()->SetIsKinematic(true);
        movers.push_back(m);
        probed.push_back(m);
    }

    // `steps` steps of `movers` each moved by `by(i)` (every third by move targets, the others by their
    // transforms): each step's contact events, crates and broadphase digest, a line a step.
    std::string DriveMovers(const std::vector<GameObject*>& movers, const std::vector<GameObject*>& probed,
                            const std::vector<GameObject*>& crates, int steps, Vector3 (*by)(size_t))
    {
        std::vector<ContactProbe*> probes;
        for (GameObject* go : probed) probes.push_back(go->AddComponent<ContactProbe>());
        std::string log;
        for (int step = 1; step <= steps; ++step) {
            for (size_t i = 0; i < movers.size(); ++i) {
                Transform* t = movers[i]->GetTransform();
                const Vector3 to = t->GetPosition() + by(i);
                if (i % 3 == 0)
                    movers[i]->GetComponent<Rigidbody>()->MovePosition(to);
                else
                    t->SetPosition(to);
            }
            Step(1, kStep);
            log += "step " + std::to_string(step) + ":";
            LogStep(log, probes, probed, crates);
            log += " " + std::to_string(PhysicsSystem::Current()->BroadphaseDigestForTesting()) + "\n";
        }
        return log;
    }

    // Kinematic boxes, one moved by its transform and one by move targets, sweep through resting
    // crates, posts, trigger zones and each other; every contact event and the crates' poses, to the
    // bit, step by step.
    std::string Sweep()
    {
        Floor();
        std::vector<GameObject*> crates, probed;
        for (int i = 0; i < 4; ++i) {
            crates.push_back(
                Box("Crate" + std::to_string(i), {2.0f + 2.5f * float(i), 0.5f, 0.3f * float(i)}, {1, 1, 1}, 1.0f));
            Box("Post" + std::to_string(i), {3.0f + 2.5f * float(i), 0.5f, 3.0f}, {0.5f, 1, 0.5f});
        }
        probed.push_back(Box("Zone", {6.0f, 0.5f, 0.0f}, {2, 2, 6}, 0.0f, true));
        GameObject* placed = Box("Placed", {0, 0.5f, 0}, {1, 1, 1}, 1.0f);
        GameObject* targeted = Box("Targeted", {0, 0.5f, 3.0f}, {1, 1, 1}, 1.0f);
        GameObject* against = Box("Against", {14.0f, 0.5f, 1.5f}, {1, 1, 1}, 1.0f);
        for (GameObject* k : {placed, targeted, against}) {
            k->GetComponent<Rigidbody>()->SetIsKinematic(true);
            probed.push_back(k);
        }
        for (GameObject* c : crates) probed.push_back(c);
        std::vector<ContactProbe*> probes;
        for (GameObject* go : probed) probes.push_back(go->AddComponent<ContactProbe>());

        std::string log;
        for (int step = 1; step <= 120; ++step) {
            const float s = float(step);
            placed->GetTransform()->SetPosition({0.1f * s, 0.5f, 0.01f * s});
            targeted->GetComponent<Rigidbody>()->MovePosition({0.12f * s, 0.5f, 3.0f - 0.02f * s});
            against->GetTransform()->SetPosition({14.0f - 0.1f * s, 0.5f, 1.5f});
            Step(1, kStep);
            log += "step " + std::to_string(step) + ":";
            LogStep(log, probes, probed, crates);
            log += "\n";
        }
        return log;
    }
};

// A renewed box's walk turns away the pairs the layer rules refuse by itself: the same contacts come
// and go at the same steps, and the crates move to the bit as when the pair cache is asked for each.
TEST_F(BoxRenewal, WalkThatAsksTheRulesMakesThePairsTheCacheMakes)
{
    PhysicsSystem::SetRenewalFiltersPairsForTesting(true);
    const std::string asked = Sweep();
    Relaunch();
    PhysicsSystem::SetRenewalFiltersPairsForTesting(false);
    const std::string cached = Sweep();
    EXPECT_EQ(asked, cached);
    // The sweep is one that makes contacts of every kind.
    for (const char* e : {"Zone<trigger-enter:Placed", "Zone<trigger-exit:Targeted", "Placed<collision-enter:Crate0",
                          "Targeted<collision-enter:Crate", "Against<collision-enter:Crate3"})
        EXPECT_NE(asked.find(e), std::string::npos) << e;
}

// The library's broadphase and the world's, fed the same boxes and the same moves. After every move
// and every collide both must hold the same trees (shape, child order, boxes to the bit, and the same
// nodes where the library reuses one), the same stage lists and counts, and the same pairs in order.
class LeafMoves : public ::testing::Test {
protected:
    std::unique_ptr<btDbvtBroadphase> lib = std::make_unique<btDbvtBroadphase>();
    std::unique_ptr<btDbvtBroadphase> own{PhysicsSystem::NewBroadphaseForTesting()};
    std::vector<btBroadphaseProxy*> libProxies, ownProxies;
    // The nodes of both trees before the last move, by a number both share; with `fresh`, none (the
    // library may have freed and made nodes, and a new node may sit where a freed one was).
    std::map<const btDbvtNode*, int> libNodes, ownNodes;
    int nodes = 0;
    bool fresh = true;

    void SetUp() override
    {
        // Deferred, as the world's renewals ask: the pair search is the caller's.
        lib->m_deferedcollide = own->m_deferedcollide = true;
    }
    void TearDown() override
    {
        PhysicsSystem::SetOwnLeafMovesForTesting(true);
        // A broadphase frees its trees but not the proxies it handed out.
        for (btBroadphaseProxy* p : libProxies) lib->destroyProxy(p, nullptr);
        for (btBroadphaseProxy* p : ownProxies) own->destroyProxy(p, nullptr);
    }

    void Add(btVector3 lo, btVector3 hi)
    {
        libProxies.push_back(lib->createProxy(lo, hi, BOX_SHAPE_PROXYTYPE, nullptr, 1, -1, nullptr));
        ownProxies.push_back(own->createProxy(lo, hi, BOX_SHAPE_PROXYTYPE, nullptr, 1, -1, nullptr));
    }
    void Move(size_t i, btVector3 lo, btVector3 hi)
    {
        // A resting box is moved by the library's own code on both sides.
        fresh = static_cast<btDbvtProxy*>(libProxies[i])->stage == btDbvtBroadphase::STAGECOUNT;
        if (!fresh) {
            libNodes.clear();
            ownNodes.clear();
            std::string ignored;
            Trees(ignored);
        }
        lib->setAabb(libProxies[i], lo, hi, nullptr);
        own->setAabb(ownProxies[i], lo, hi, nullptr);
    }
    // Every box set to the box it has: the boxes stay in the moving set, where the engine moves them.
    void Touch()
    {
        for (size_t i = 0; i < libProxies.size(); ++i) {
            auto* p = static_cast<btDbvtProxy*>(libProxies[i]);
            const btVector3 lo = p->m_aabbMin, hi = p->m_aabbMax;
            Move(i, lo, hi);
        }
    }
    void Collide()
    {
        fresh = true;
        lib->calculateOverlappingPairs(nullptr);
        own->calculateOverlappingPairs(nullptr);
    }

    static void Box(std::string& out, const btDbvtVolume& v)
    {
        for (int i = 0; i < 3; ++i) out += Bits(v.Mins()[i]) + Bits(v.Maxs()[i]);
    }
    // Both nodes as one description, or a mismatch noted in it; a node met for the first time in both
    // gets a new shared number.
    void Same(std::string& out, const btDbvtNode* a, const btDbvtNode* b)
    {
        if (!a || !b) {
            out += a || b ? " MISSING" : " -";
            return;
        }
        auto ia = libNodes.find(a);
        auto ib = ownNodes.find(b);
        if ((ia == libNodes.end()) != (ib == ownNodes.end()) || (ia != libNodes.end() && ia->second != ib->second))
            out += " OTHER-NODE";
        if (ia == libNodes.end() && ib == ownNodes.end()) libNodes[a] = ownNodes[b] = ++nodes;
        out += " n" + std::to_string(libNodes[a]);
        if (a->isleaf() != b->isleaf()) {
            out += " LEAF-VS-NODE";
            return;
        }
        std::string va, vb;
        Box(va, a->volume);
        Box(vb, b->volume);
        out += va == vb ? "" : " OTHER-BOX";
        if (a->isleaf()) {
            auto* pa = static_cast<btBroadphaseProxy*>(a->data);
            auto* pb = static_cast<btBroadphaseProxy*>(b->data);
            out += " p" + std::to_string(pa->m_uniqueId) + (pa->m_uniqueId == pb->m_uniqueId ? "" : " OTHER-PROXY");
            return;
        }
        if (a->childs[0]->parent != a || a->childs[1]->parent != a || b->childs[0]->parent != b ||
            b->childs[1]->parent != b)
            out += " BAD-PARENT";
        out += " (";
        Same(out, a->childs[0], b->childs[0]);
        Same(out, a->childs[1], b->childs[1]);
        out += " )";
    }
    // Empty when both broadphases agree; otherwise the first place they part.
    void Trees(std::string& out)
    {
        for (int s = 0; s < 2; ++s) {
            out += "set" + std::to_string(s);
            Same(out, lib->m_sets[s].m_root, own->m_sets[s].m_root);
            out += " spare";
            Same(out, lib->m_sets[s].m_free, own->m_sets[s].m_free);
            if (lib->m_sets[s].m_leaves != own->m_sets[s].m_leaves) out += " LEAVES";
        }
    }
    std::string Differences()
    {
        std::string out;
        if (fresh) {
            libNodes.clear();
            ownNodes.clear();
        }
        Trees(out);
        for (int s = 0; s <= btDbvtBroadphase::STAGECOUNT; ++s) {
            const btDbvtProxy* a = lib->m_stageRoots[s];
            const btDbvtProxy* b = own->m_stageRoots[s];
            for (; a && b; a = a->links[1], b = b->links[1])
                if (a->m_uniqueId != b->m_uniqueId || a->stage != b->stage) out += " STAGE";
            if (a || b) out += " STAGE-LENGTH";
        }
        for (size_t i = 0; i < libProxies.size(); ++i) {
            auto* a = static_cast<btDbvtProxy*>(libProxies[i]);
            auto* b = static_cast<btDbvtProxy*>(ownProxies[i]);
            auto la = libNodes.find(a->leaf);
            auto lb = ownNodes.find(b->leaf);
            if (la == libNodes.end() || lb == ownNodes.end() || la->second != lb->second || a->stage != b->stage)
                out += " PROXY" + std::to_string(i);
            for (int k = 0; k < 3; ++k)
                if (Bits(a->m_aabbMin[k]) != Bits(b->m_aabbMin[k]) || Bits(a->m_aabbMax[k]) != Bits(b->m_aabbMax[k]))
                    out += " PROXY-BOX" + std::to_string(i);
        }
        if (lib->m_updates_call != own->m_updates_call || lib->m_updates_done != own->m_updates_done ||
            lib->m_needcleanup != own->m_needcleanup || lib->m_newpairs != own->m_newpairs ||
            lib->m_fixedleft != own->m_fixedleft || lib->m_cid != own->m_cid)
            out += " COUNTS";
        const btBroadphasePairArray& pa = lib->getOverlappingPairCache()->getOverlappingPairArray();
        const btBroadphasePairArray& pb = own->getOverlappingPairCache()->getOverlappingPairArray();
        if (pa.size() != pb.size()) {
            out += " PAIR-COUNT";
        } else {
            for (int i = 0; i < pa.size(); ++i)
                if (pa[i].m_pProxy0->m_uniqueId != pb[i].m_pProxy0->m_uniqueId ||
                    pa[i].m_pProxy1->m_uniqueId != pb[i].m_pProxy1->m_uniqueId)
                    out += " PAIR" + std::to_string(i);
        }
        const bool differ = out.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos;
        return differ ? out : std::string();
    }
};

// A table of moves over a row of boxes: inside the fattened box, just out of it, far out, onto
// another leaf, up and down through the tree, and a box left to rest (the library's own path).
TEST_F(LeafMoves, EachMoveLeavesTheTreeTheLibraryLeaves)
{
    const btVector3 size(1, 1, 1);
    for (int i = 0; i < 12; ++i) {
        const btVector3 lo(1.5f * float(i % 4), 0.0f, 1.5f * float(i / 4));
        Add(lo, lo + size);
    }
    Collide();
    ASSERT_EQ(Differences(), "");
    struct Case {
        const char* what;
        size_t box;
        btVector3 lo;
    };
    const Case cases[] = {
        {"inside the fattened box", 0, {0.02f, 0.0f, 0.01f}},
        {"just out of it", 0, {0.09f, 0.0f, 0.01f}},
        {"just out, backwards", 5, {1.5f - 0.08f, -0.07f, 1.5f}},
        {"far out", 3, {60.0f, 10.0f, -40.0f}},
        {"onto another leaf", 7, {1.5f, 0.0f, 0.0f}},
        {"back among the others", 3, {4.5f, 0.0f, 0.0f}},
        {"to the far side of the row", 11, {-3.0f, 0.0f, -3.0f}},
        {"onto the same box again", 7, {1.5f, 0.0f, 0.0f}},
        {"inside, after a move", 11, {-3.01f, 0.0f, -3.0f}},
        {"a thin box", 2, {3.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        Touch();
        const btVector3 hi = c.lo + (std::string(c.what) == "a thin box" ? btVector3(1, 0, 1) : size);
        Move(c.box, c.lo, hi);
        EXPECT_EQ(Differences(), "") << c.what;
        Collide();
        EXPECT_EQ(Differences(), "") << c.what << ", after collide";
    }
    // Every box but one rests until the broadphase moves it to its resting set; that one then moves in
    // and out of the others' way.
    for (int step = 0; step < btDbvtBroadphase::STAGECOUNT + 1; ++step) {
        Move(4, {0.2f * float(step), 2.0f, 0.0f}, btVector3(0.2f * float(step), 2.0f, 0.0f) + size);
        Collide();
    }
    EXPECT_EQ(Differences(), "") << "after the rest";
    EXPECT_GT(own->m_sets[1].m_leaves, 0);
    Move(0, {4.5f, 0.0f, 3.0f}, btVector3(4.5f, 0.0f, 3.0f) + size);
    EXPECT_EQ(Differences(), "") << "a resting box moved";
    // Deterministic wandering: small steps, jumps and returns, collides between.
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1u << 24);
    };
    for (int k = 0; k < 400; ++k) {
        // Now and then the boxes are left to rest a while; otherwise they are kept moving.
        if (k % 40 >= 6) Touch();
        const size_t i = size_t(next() * 12.0f) % 12;
        const btVector3 at = static_cast<btDbvtProxy*>(libProxies[i])->m_aabbMin;
        const float reach = next() < 0.8f ? 0.12f : 8.0f;
        const btVector3 lo = at + btVector3(reach * (next() - 0.5f), reach * (next() - 0.5f), reach * (next() - 0.5f));
        Move(i, lo, lo + size * (0.5f + next()));
        if (k % 3 == 0) Collide();
        ASSERT_EQ(Differences(), "") << "move " << k;
    }
}

// The last leaves of a tree: a tree of one leaf and one of two, each leaf moved in and out.
TEST_F(LeafMoves, TheLastLeavesOfATree)
{
    Add({0, 0, 0}, {1, 1, 1});
    for (float x : {0.01f, 0.3f, 40.0f, 40.02f}) {
        Move(0, {x, 0, 0}, {x + 1, 1, 1});
        EXPECT_EQ(Differences(), "") << "one leaf at " << x;
        EXPECT_EQ(own->m_sets[0].m_root, static_cast<btDbvtProxy*>(ownProxies[0])->leaf);
    }
    Add({3, 0, 0}, {4, 1, 1});
    for (float x : {0.3f, 3.2f, -20.0f, 3.0f}) {
        Move(0, {x, 0, 0}, {x + 1, 1, 1});
        EXPECT_EQ(Differences(), "") << "first of two at " << x;
        Move(1, {x + 0.5f, 0.1f, 0}, {x + 1.5f, 1.1f, 1});
        EXPECT_EQ(Differences(), "") << "second of two at " << x;
        Collide();
        EXPECT_EQ(Differences(), "") << "two, after collide, at " << x;
    }
}

// The same world through both: the library's moves give the engine's contacts to the bit.
TEST_F(BoxRenewal, OwnLeafMovesMakeTheLibrarysContacts)
{
    PhysicsSystem::SetOwnLeafMovesForTesting(true);
    const std::string own = Sweep();
    Relaunch();
    PhysicsSystem::SetOwnLeafMovesForTesting(false);
    const std::string lib = Sweep();
    EXPECT_EQ(own, lib);
}

// A column of kinematic boxes drives through a zone that holds them all, past posts, into pairs of
// small zones that overlap (two new pairs in one search) and through dynamic crates. Once the boxes
// met outnumber the pairs, a search tests the zones and crates alone; the broadphase (trees, pairs in
// order, clean-up place), every contact event and the crates' poses must be those of the walks.
class OpenPairSearch : public BoxRenewal {
protected:
    void TearDown() override
    {
        PhysicsSystem::SetOpenPairSearchForTesting(true);
        BoxRenewal::TearDown();
    }

    std::string Convoy(uint64_t& tested, uint64_t& walked)
    {
        Floor(200.0f);
        std::vector<GameObject*> probed;
        probed.push_back(Box("Yard", {-10, 1, 0}, {40, 4, 12}, 0.0f, true));
        for (int i = 0; i < 2; ++i) {
            probed.push_back(Box("Gate" + std::to_string(i), {-12.0f + 9.0f * float(i), 1, 0}, {2, 2, 8}, 0.0f, true));
            // Met in the same search as the gate: two pairs begin at once.
            probed.push_back(Box("Arch" + std::to_string(i), {-12.0f + 9.0f * float(i), 1, 0}, {2, 3, 6}, 0.0f, true));
            Box("Post" + std::to_string(i), {-10.0f + 9.0f * float(i), 0.5f, 5.0f}, {0.5f, 1, 0.5f});
        }
        std::vector<GameObject*> crates;
        for (int i = 0; i < 3; ++i) {
            crates.push_back(Box("Crate" + std::to_string(i), {-4.0f + 12.0f * float(i), 0.5f, 1.5f * float(i - 1)},
                                 {1, 1, 1}, 1.0f));
            probed.push_back(crates.back());
        }
        std::vector<GameObject*> movers;
        for (int i = 0; i < 24; ++i)
            Mover("Mover" + std::to_string(i), {-28.0f + 1.5f * float(i % 12), 0.5f, i < 12 ? -1.5f : 1.5f}, {1, 1, 1},
                  movers, probed);

        uint64_t tested0 = 0, walked0 = 0;
        PhysicsSystem::OpenPairSearchesForTesting(tested0, walked0);
        const std::string log = DriveMovers(movers, probed, crates, 200, [](size_t i) {
            return Vector3{0.15f + 0.01f * float(i % 5), 0, 0};
        });
        PhysicsSystem::OpenPairSearchesForTesting(tested, walked);
        tested -= tested0;
        walked -= walked0;
        return log;
    }
};

TEST_F(OpenPairSearch, TestingTheOpenBodiesAloneMakesTheWalksPairs)
{
    uint64_t tested = 0, walked = 0;
    const std::string open = Convoy(tested, walked);
    Relaunch();
    PhysicsSystem::SetOpenPairSearchForTesting(false);
    uint64_t offTested = 0, offWalked = 0;
    const std::string walks = Convoy(offTested, offWalked);
    EXPECT_EQ(open, walks);
    // Both ways were taken: the open bodies alone, and the walk where two pairs began in one search.
    EXPECT_GT(tested, walked);
    EXPECT_GT(walked, 0u);
    EXPECT_EQ(offTested, 0u);
    for (const char* e : {"Yard<trigger-enter:Mover", "Gate1<trigger-enter:Mover", "Arch1<trigger-exit:Mover",
                          "Crate0<collision-enter:Mover", "Yard<trigger-exit:Mover"})
        EXPECT_NE(open.find(e), std::string::npos) << e;
}

// Kinematic boxes drive across a field of zones (some wider than most, one wider than the field,
// pairs of zones met at once so that two pairs begin in one search) between posts and dynamic
// crates. Every search of the resting set meets the leaves filed near it; the broadphase (trees,
// pairs in order, clean-up place), every contact event and the crates' poses must be the walks'.
class RestingLeafCells : public BoxRenewal {
protected:
    void TearDown() override
    {
        PhysicsSystem::SetRestingLeafCellsForTesting(true);
        BoxRenewal::TearDown();
    }

    std::string Field(uint64_t& filed, uint64_t& walked)
    {
        Floor(200.0f);
        std::vector<GameObject*> probed;
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 4; ++j) {
                const Vector3 at{-20.0f + 8.0f * float(i), 1.0f, -12.0f + 8.0f * float(j)};
                const std::string name = "Zone" + std::to_string(i) + std::to_string(j);
                probed.push_back(
                    Box(name, at, {3.0f + float((i + j) % 3), 2.0f, 3.0f + float(i * j % 2) * 2.0f}, 0.0f, true));
                // The same reach along x: a box driving along x enters both in one step.
                if (i == 2)
                    probed.push_back(
                        Box("Twin" + std::to_string(j), at, {3.0f + float((i + j) % 3), 3.0f, 2.0f}, 0.0f, true));
            }
        probed.push_back(Box("Strip", {0.0f, 1.0f, -4.0f}, {70.0f, 2.0f, 1.0f}, 0.0f, true));
        for (int i = 0; i < 5; ++i)
            Box("Post" + std::to_string(i), {-16.0f + 8.0f * float(i), 0.5f, 0.0f}, {0.5f, 1, 0.5f});
        std::vector<GameObject*> crates;
        for (int i = 0; i < 2; ++i) {
            crates.push_back(Box("Crate" + std::to_string(i), {-8.0f + 16.0f * float(i), 0.5f, 2.0f}, {1, 1, 1}, 1.0f));
            probed.push_back(crates.back());
        }
        std::vector<GameObject*> movers;
        for (int i = 0; i < 16; ++i)
            Mover("Mover" + std::to_string(i), {-30.0f - 2.0f * float(i % 4), 0.5f, -12.0f + 2.0f * float(i)},
                  {1, 1, 2}, movers, probed);

        uint64_t filed0 = 0, walked0 = 0;
        PhysicsSystem::RestingLeafSearchesForTesting(filed0, walked0);
        // Along x, some drifting across the rows.
        const std::string log = DriveMovers(movers, probed, crates, 240, [](size_t i) {
            return Vector3{0.25f + 0.01f * float(i % 5), 0.0f, i % 4 == 1 ? 0.05f : i % 4 == 2 ? -0.04f : 0.0f};
        });
        PhysicsSystem::RestingLeafSearchesForTesting(filed, walked);
        filed -= filed0;
        walked -= walked0;
        return log;
    }
};

TEST_F(RestingLeafCells, FiledLeavesMakeTheWalksPairs)
{
    uint64_t filed = 0, walked = 0;
    const std::string cells = Field(filed, walked);
    Relaunch();
    PhysicsSystem::SetRestingLeafCellsForTesting(false);
    uint64_t offFiled = 0, offWalked = 0;
    const std::string walks = Field(offFiled, offWalked);
    EXPECT_EQ(cells, walks);
    // Both ways were taken: the filed leaves, and the walk where two pairs began in one search.
    EXPECT_GT(filed, walked);
    EXPECT_GT(walked, 0u);
    EXPECT_EQ(offFiled, 0u);
    for (const char* e : {"Zone21<trigger-enter:Mover", "Twin1<trigger-enter:Mover", "Strip<trigger-exit:Mover",
                          "Zone53<trigger-exit:Mover", "Crate1<collision-enter:Mover"})
        EXPECT_NE(cells.find(e), std::string::npos) << e;
}

// Kinematic boxes that drive straight, stand turned, turn steadily, turn and then go straight, by
// their transforms and by move targets, into crates: the speeds the world works out of their poses,
// and the crates they push, to the bit, whether a repeated turn keeps its angular velocity or has it
// worked out again.
class TurnReuse : public BoxRenewal {
protected:
    void TearDown() override
    {
        PhysicsSystem::SetTurnReuseForTesting(true);
        BoxRenewal::TearDown();
    }

    std::string Drive(uint64_t& reused)
    {
        Floor(200.0f);
        std::vector<GameObject*> crates;
        for (int i = 0; i < 4; ++i)
            crates.push_back(Box("Crate" + std::to_string(i), {6.0f, 0.5f, -6.0f + 4.0f * float(i)}, {1, 1, 1}, 1.0f));
        struct Drive {
            const char* what;
            float yaw0, yawPerStep;  // degrees
            int turnSteps;           // after these, straight on (0: turning throughout)
            bool targets;
        };
        const Drive drives[] = {
            {"straight", 0.0f, 0.0f, 0, false},
            {"turned, straight", 37.0f, 0.0f, 0, true},
            {"turning", 0.0f, 1.5f, 0, false},
            {"turning by targets", 10.0f, -2.0f, 0, true},
            {"turn, then straight", 0.0f, 3.0f, 40, false},
        };
        std::vector<GameObject*> cars;
        for (size_t i = 0; i < std::size(drives); ++i) {
            GameObject* car = Box(drives[i].what, {0.0f, 0.5f, -6.0f + 3.0f * float(i)}, {1, 1, 2}, 1.0f);
            car->GetComponent<Rigidbody>()->SetIsKinematic(true);
            car->GetTransform()->SetRotation(Quaternion::Euler(0.0f, drives[i].yaw0, 0.0f));
            cars.push_back(car);
        }
        const uint64_t reused0 = PhysicsSystem::TurnsReusedForTesting();
        std::string log;
        for (int step = 1; step <= 150; ++step) {
            for (size_t i = 0; i < cars.size(); ++i) {
                const Drive& d = drives[i];
                Transform* t = cars[i]->GetTransform();
                const int turned = d.turnSteps > 0 ? std::min(step, d.turnSteps) : step;
                const Quaternion rot = Quaternion::Euler(0.0f, d.yaw0 + d.yawPerStep * float(turned), 0.0f);
                const Vector3 at = t->GetPosition() + rot * Vector3{0.0f, 0.0f, 0.08f};
                if (d.targets) {
                    cars[i]->GetComponent<Rigidbody>()->MovePosition(at);
                    cars[i]->GetComponent<Rigidbody>()->MoveRotation(rot);
                } else {
                    t->SetPosition(at);
                    t->SetRotation(rot);
                }
            }
            Step(1, kStep);
            log += "step " + std::to_string(step) + ":";
            for (GameObject* car : cars) {
                auto* rb = car->GetComponent<Rigidbody>();
                log += " " + Bits(rb->GetVelocity()) + Bits(rb->GetAngularVelocity());
            }
            std::vector<ContactProbe*> none;
            LogStep(log, none, {}, crates);
            log += "\n";
        }
        reused = PhysicsSystem::TurnsReusedForTesting() - reused0;
        return log;
    }
};

TEST_F(TurnReuse, RepeatedTurnsKeepTheLibrarysSpeeds)
{
    uint64_t reused = 0;
    const std::string kept = Drive(reused);
    Relaunch();
    PhysicsSystem::SetTurnReuseForTesting(false);
    uint64_t offReused = 0;
    const std::string worked = Drive(offReused);
    EXPECT_EQ(kept, worked);
    EXPECT_GT(reused, 100u);
    EXPECT_EQ(offReused, 0u);
}

}  // namespace
