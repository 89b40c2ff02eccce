/*
 * Checks how scene objects behave from one simulated step to the next and how they share render
 * data. The time-based tests build a component, advance the clock with Step and read its state
 * back, so each expected number follows from the steps taken so far and the order of calls
 * matters. The material and mesh tests change one holder of a shared object and look at the others
 * to see who is affected. The last test compares built-in geometry with itself, and the video test
 * writes its own small clip.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/VideoPlayer.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class RenderStateTest : public testing_support::EngineTest {};

// The few MP4 boxes that describe a video track: 320 x 240, `frames` frames over `seconds`.
std::string Box(const char* type, const std::string& body)
{
    // The size counts the 8 header bytes as well as the body and is stored big-endian: the
    // 100-byte mdat body gives 108, written 00 00 00 6C. Nested boxes must therefore be built from
    // the inside out, since a parent needs its finished body.
    uint32_t size = uint32_t(8 + body.size());
    std::string out{char(size >> 24), char(size >> 16), char(size >> 8), char(size)};
    return out + type + body;
}
std::string U32(uint32_t v)
{
    // The braces build the string from four chars, so zero bytes are kept; going through a C
    // string would cut it at the first one.
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}
std::string FakeVideo(uint32_t frames, uint32_t seconds)
{
    // Each replace below swaps four bytes for four, so the box keeps its length and later offsets
    // stay valid.
    std::string tkhd(84, '\0');
    // Width and height are 16.16 fixed point, hence the shift: 320 is stored as 0x01400000.
    tkhd.replace(76, 4, U32(320u << 16));
    tkhd.replace(80, 4, U32(240u << 16));
    std::string mdhd(24, '\0');
    // The timescale is 1000 units a second, so the duration that follows is in milliseconds: 2
    // seconds become 2000.
    mdhd.replace(12, 4, U32(1000));
    mdhd.replace(16, 4, U32(seconds * 1000));
    std::string hdlr(24, '\0');
    hdlr.replace(8, 4, "vide");
    // After version and flags, a zero common sample size, then the sample count, which serves as
    // the frame count.
    std::string stsz = U32(0) + U32(0) + U32(frames);
    std::string trak = Box("tkhd", tkhd) +
                       Box("mdia", Box("mdhd", mdhd) + Box("hdlr", hdlr) + Box("minf", Box("stbl", Box("stsz", stsz))));
    return Box("ftyp", "isom") + Box("moov", Box("trak", trak)) + Box("mdat", std::string(100, 'x'));
}

TEST_F(RenderStateTest, VideoPlayerPreparesFromTheFilePlaysOnTheClockAndReachesItsEnd)
{
    std::string path = DataDir() + "/clip.mp4";
    std::string bytes = FakeVideo(60, 2);
    // The temporary stream closes at the end of this statement, so the whole clip is on disk
    // before the player opens it.
    std::ofstream(path, std::ios::binary) << bytes;

    auto* vp = GameObject::Create("Video")->AddComponent<VideoPlayer>();
    int prepared = 0, started = 0, ends = 0;
    vp->prepareCompleted.Add([&](VideoPlayer*) { ++prepared; });
    vp->started.Add([&](VideoPlayer*) { ++started; });
    vp->loopPointReached.Add([&](VideoPlayer*) { ++ends; });
    vp->SetUrl("file://" + path);
    vp->Play();
    // Play on an unprepared player counts as playing at once, but preparation and both callbacks
    // wait for the next step.
    EXPECT_FALSE(vp->IsPrepared());
    EXPECT_TRUE(vp->IsPlaying());
    Step();
    EXPECT_TRUE(vp->IsPrepared());
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(vp->GetWidth(), 320);
    EXPECT_EQ(vp->GetHeight(), 240);
    EXPECT_EQ(vp->GetFrameCount(), 60u);
    // Derived from the boxes: 60 frames over 2 seconds.
    EXPECT_EQ(vp->GetFrameRate(), 30.0f);
    EXPECT_EQ(vp->GetFileSize(), bytes.size());
    ASSERT_NE(vp->GetTexture(), nullptr);
    EXPECT_EQ(vp->GetTexture()->GetWidth(), 320);

    vp->SetPlaybackSpeed(2.0f);
    // Five steps of 0.1 s at double speed cover 1 s of video, which is frame 30 at 30 frames a
    // second.
    Step(5, 0.1);
    EXPECT_EQ(vp->GetFrame(), 30);
    vp->Pause();
    Step(5, 0.1);
    EXPECT_EQ(vp->GetFrame(), 30);
    EXPECT_TRUE(vp->IsPaused());
    vp->Play();
    // One second of video is left and these steps cover 1.2 s, so the end is passed with room for
    // rounding, and reported once.
    Step(6, 0.1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(vp->IsPlaying());

    auto* missing = GameObject::Create("Missing")->AddComponent<VideoPlayer>();
    std::string error;
    missing->errorReceived.Add([&](VideoPlayer*, const std::string& e) { error = e; });
    missing->SetUrl(DataDir() + "/none.mp4");
    // Unlike a missing clip's success path above, the failure is expected straight from Prepare,
    // with no step in between.
    missing->Prepare();
    EXPECT_NE(error.find("none.mp4"), std::string::npos);
    EXPECT_FALSE(missing->IsPrepared());
    EXPECT_TRUE(log.Contains("cannot read the video file", LogLevel::Error));
}

TEST_F(RenderStateTest, ParticleSystemEmitsStopsAndPauses)
{
    auto* ps = GameObject::Create("Smoke")->AddComponent<ParticleSystem>();  // plays on awake
    // Set before the first step, so every particle emitted below lives 2 s.
    ps->Main().startLifetime = 2.0f;
    EXPECT_TRUE(ps->IsPlaying());
    Step(10, 0.1);
    EXPECT_EQ(ps->GetParticleCount(), 10);
    // With emission off no particle is added, and after this second none has yet outlived its 2 s,
    // so the count holds at 10.
    ps->Emission().enabled = false;
    Step(10, 0.1);
    EXPECT_EQ(ps->GetParticleCount(), 10);
    EXPECT_FALSE(ps->IsEmitting());
    ps->Pause();
    // These 2 s would outlast every particle if pausing did not also stop their ageing.
    Step(20, 0.1);
    EXPECT_TRUE(ps->IsPaused());
    EXPECT_EQ(ps->GetParticleCount(), 10);
    // Stop ends emission but leaves the living particles, so the system is stopped and still alive
    // until they expire; 2.1 s is longer than any has left.
    ps->Stop();
    EXPECT_TRUE(ps->IsStopped());
    EXPECT_TRUE(ps->IsAlive());
    Step(21, 0.1);
    EXPECT_EQ(ps->GetParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(RenderStateTest, MaterialsByNameAndPerRendererCopies)
{
    auto shared = std::make_shared<Material>("Custom/Water");
    shared->name = "Water";
    shared->SetColor("_horizonColor", Color(0.1f, 0.2f, 0.3f, 1));
    GameObject* a = CreatePrimitive(PrimitiveType::Plane);
    GameObject* b = CreatePrimitive(PrimitiveType::Sphere);
    auto* ra = a->GetComponent<MeshRenderer>();
    auto* rb = b->GetComponent<MeshRenderer>();
    ra->SetSharedMaterial(shared);
    rb->SetSharedMaterial(shared);

    // Asking for the material gives this renderer its own copy and makes it the renderer's shared
    // material too, while the other renderer keeps the original.
    auto own = ra->GetMaterial();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->GetShader(), "Custom/Water");
    own->SetColor("_horizonColor", Color::Red());
    own->SetTextureOffset("_MainTex", {0, 0.3f});
    EXPECT_EQ(shared->GetColor("_horizonColor"), Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(rb->GetSharedMaterial(), shared);
    EXPECT_EQ(ra->GetSharedMaterial(), own);
    EXPECT_EQ(ra->GetMaterial(), own);  // made once
    EXPECT_EQ(own->GetMainTextureOffset(), Vector2(0, 0.3f));
    // Setting _horizonColor leaves the main colour at its white default.
    EXPECT_EQ(shared->GetColor(), Color::White());
    EXPECT_FALSE(shared->HasProperty("_Exposure"));

    EXPECT_EQ(a->GetComponent<MeshFilter>()->GetSharedMesh()->name, "Plane");
    EXPECT_EQ(ra->GetBounds().Size(), Vector3(10, 0, 10));
    EXPECT_EQ(rb->GetBounds().Size(), Vector3(1, 1, 1));
    EXPECT_EQ(b->GetComponent<MeshFilter>()->GetSharedMesh()->GetSubMeshCount(), 1);
}

// Filters given a shape share its one mesh; a shared mesh edited through a filter stays with the
// filters holding it, and the next filter given the shape gets it as built.
TEST_F(RenderStateTest, FiltersOfAShapeShareItsMeshUntilItIsEdited)
{
    auto* a = CreatePrimitive(PrimitiveType::Cube)->GetComponent<MeshFilter>();
    auto* b = CreatePrimitive(PrimitiveType::Cube)->GetComponent<MeshFilter>();
    auto* sphere = CreatePrimitive(PrimitiveType::Sphere)->GetComponent<MeshFilter>();
    EXPECT_EQ(a->GetSharedMesh(), b->GetSharedMesh());
    EXPECT_NE(a->GetSharedMesh(), sphere->GetSharedMesh());
    EXPECT_NE(Mesh::CreatePrimitive(PrimitiveType::Cube), a->GetSharedMesh());  // a new one, the caller's own

    // Copied by value, so the edit below cannot change the reference the later filters are
    // compared with.
    const std::vector<Vector3> built = a->GetSharedMesh()->GetVertices();
    std::vector<Vector3> moved = built;
    for (Vector3& v : moved) v = v + Vector3(5, 0, 0);
    a->GetSharedMesh()->SetVertices(moved);
    auto* c = CreatePrimitive(PrimitiveType::Cube)->GetComponent<MeshFilter>();
    EXPECT_EQ(b->GetSharedMesh()->GetVertices(), moved);
    EXPECT_NE(c->GetSharedMesh(), a->GetSharedMesh());
    EXPECT_EQ(c->GetSharedMesh()->GetVertices(), built);

    // A rename counts as an edit as well, though no vertex changes: the next cube must not inherit
    // the name.
    c->GetSharedMesh()->name = "Renamed";
    auto* d = CreatePrimitive(PrimitiveType::Cube)->GetComponent<MeshFilter>();
    EXPECT_EQ(d->GetSharedMesh()->name, "Cube");
    EXPECT_EQ(d->GetSharedMesh()->GetVertices(), built);
}

// Every built-in shape's normals are of unit length and lean the way the faces around them turn
// (round ends included: a sphere's or capsule's pole faces up or down, not sideways).
TEST_F(RenderStateTest, BuiltInShapesHaveNormalsAlongTheirFaces)
{
    for (PrimitiveType type : {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder,
                               PrimitiveType::Cube, PrimitiveType::Plane, PrimitiveType::Quad}) {
        auto mesh = Mesh::CreatePrimitive(type);
        const auto& v = mesh->GetVertices();
        const auto& n = mesh->GetNormals();
        ASSERT_EQ(n.size(), v.size()) << Mesh::PrimitiveName(type);
        const std::vector<int>& tris = mesh->GetTriangles(0);
        // Starts at the best possible value, the cosine for a normal exactly along its face, and
        // only falls.
        float worst = 1;
        for (size_t t = 0; t + 2 < tris.size(); t += 3) {
            const size_t a = size_t(tris[t]), b = size_t(tris[t + 1]), c = size_t(tris[t + 2]);
            Vector3 face = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
            // Triangles collapsed to a line or point have no direction to normalise or compare.
            if (face.Magnitude() < 1e-6f) continue;  // no area
            // The side the normals take is checked by the drawing tests; here only that they agree.
            face = face.Normalized() * (Vector3::Dot(face, n[a]) < 0 ? -1.0f : 1.0f);
            for (size_t k : {a, b, c}) {
                EXPECT_NEAR(n[k].Magnitude(), 1.0f, 1e-4f) << Mesh::PrimitiveName(type) << " vertex " << k;
                worst = std::min(worst, Vector3::Dot(face, n[k]));
            }
        }
        // A cosine of 0.9 allows about 25 degrees, enough for smooth normals on curved shapes but
        // not for a sideways one at a pole.
        EXPECT_GT(worst, 0.9f) << Mesh::PrimitiveName(type);
    }
}

}  // namespace
