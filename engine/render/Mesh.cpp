/*
 * Builds the built-in shapes as vertex and index arrays and keeps a mesh's bounds and version in
 * step with its geometry. CreatePrimitive fills a Builder through the Build helpers and moves its
 * arrays into a new mesh; SharedPrimitive keeps one such mesh per shape and compares versions to
 * notice edits. Changes of geometry end in Changed, which takes the next number from a counter
 * shared by the meshes. Vertices have to be set before triangles, because SetTriangles checks
 * indices against the vertices present.
 */
#include "engine/render/Mesh.h"

#include <cmath>
#include <iterator>
#include <limits>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {
// GetTriangles returns a reference, so its empty answer needs an object that outlives the call.
const std::vector<int> kNoTriangles;

// Add grows the three vertex arrays together, so one index addresses position, normal and texture
// coordinate alike.
struct Builder {
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<int> tri;
    int Add(Vector3 p, Vector3 normal, Vector2 t)
    {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back(t);
        return int(v.size()) - 1;
    }
    // Splits along the a-c diagonal, so the corners must be given in order around the edge; the
    // reverse order flips the winding.
    void Quad(int a, int b, int c, int d) { tri.insert(tri.end(), {a, b, c, a, c, d}); }
};

void BuildCube(Builder& b)
{
    const Vector3 normals[6] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}};
    // Faces share no corners: each adds four of its own, 24 in all, to keep a flat normal and a
    // full texture square. For the two faces along y, Up x normal would be zero and collapse the
    // face, so u is the x axis there.
    for (const Vector3& nrm : normals) {
        // Two axes spanning the face, chosen so the winding faces outward.
        Vector3 u = std::fabs(nrm.y) > 0.5f ? Vector3(1, 0, 0) : Vector3::Cross(Vector3::Up(), nrm);
        Vector3 w = Vector3::Cross(nrm, u);
        Vector3 c = nrm * 0.5f;
        int a = b.Add(c - u * 0.5f - w * 0.5f, nrm, {0, 0});
        int bb = b.Add(c - u * 0.5f + w * 0.5f, nrm, {0, 1});
        int cc = b.Add(c + u * 0.5f + w * 0.5f, nrm, {1, 1});
        int d = b.Add(c + u * 0.5f - w * 0.5f, nrm, {1, 0});
        b.Quad(a, bb, cc, d);
    }
}

void BuildGrid(Builder& b, int cells, float size)
{
    // n cells need n + 1 points a side: the 10-cell plane has 121 vertices.
    int row = cells + 1;
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i) {
            float u = float(i) / float(cells), w = float(j) / float(cells);
            b.Add({(u - 0.5f) * size, 0, (w - 0.5f) * size}, Vector3::Up(), {u, w});
        }
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            // Vertex (i, j) sits at j * row + i; with 10 cells, cell (2, 3) uses 35, 46, 47 and
            // 36.
            int a = j * row + i;
            b.Quad(a, a + row, a + row + 1, a + 1);
        }
}

// A point of a profile turned about y: its radius and height, and the normal there as its share
// straight out from the axis and its share along y.
struct ProfilePoint {
    Vector2 at;
    Vector2 normal;
};

// A surface of revolution about y: `profile` runs from bottom to top.
void BuildRevolution(Builder& b, const std::vector<ProfilePoint>& profile, int segments)
{
    // The first and last points of a ring coincide but are both kept, since the texture's u is 0
    // at one and 1 at the other.
    int ring = segments + 1;
    int base = int(b.v.size());
    for (size_t k = 0; k < profile.size(); ++k)
        for (int s = 0; s <= segments; ++s) {
            float a = 2.0f * Mathf::PI * float(s) / float(segments);
            const ProfilePoint& q = profile[k];
            Vector3 p{q.at.x * std::cos(a), q.at.y, q.at.x * std::sin(a)};
            Vector3 nrm{q.normal.x * std::cos(a), q.normal.y, q.normal.x * std::sin(a)};
            // v follows the point's place in the profile, not its height; a profile of one point
            // would divide by zero here.
            b.Add(p, nrm, {float(s) / float(segments), float(k) / float(profile.size() - 1)});
        }
    for (size_t k = 0; k + 1 < profile.size(); ++k)
        for (int s = 0; s < segments; ++s) {
            int a = base + int(k) * ring + s;
            b.Quad(a, a + ring, a + ring + 1, a + 1);
        }
}

// Adds its own rim instead of reusing the side's, whose normals differ at the same points.
void BuildCap(Builder& b, float y, float radius, int segments, bool up)
{
    Vector3 nrm = up ? Vector3::Up() : Vector3::Down();
    int centre = b.Add({0, y, 0}, nrm, {0.5f, 0.5f});
    int first = int(b.v.size());
    for (int s = 0; s <= segments; ++s) {
        float a = 2.0f * Mathf::PI * float(s) / float(segments);
        b.Add({radius * std::cos(a), y, radius * std::sin(a)}, nrm,
              {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int s = 0; s < segments; ++s) {
        // The angle runs the same way for both caps, so the upper one swaps its rim points to face
        // up.
        if (up)
            b.tri.insert(b.tri.end(), {centre, first + s + 1, first + s});
        else
            b.tri.insert(b.tri.end(), {centre, first + s, first + s + 1});
    }
}
}  // namespace

const char* Mesh::PrimitiveName(PrimitiveType type)
{
    switch (type) {
        case PrimitiveType::Sphere:
            return "Sphere";
        case PrimitiveType::Capsule:
            return "Capsule";
        case PrimitiveType::Cylinder:
            return "Cylinder";
        case PrimitiveType::Cube:
            return "Cube";
        case PrimitiveType::Plane:
            return "Plane";
        case PrimitiveType::Quad:
            return "Quad";
    }
    return "Mesh";
}

std::shared_ptr<Mesh> Mesh::CreatePrimitive(PrimitiveType type)
{
    Builder b;
    const int segments = 24;
    switch (type) {
        case PrimitiveType::Cube:
            BuildCube(b);
            break;
        case PrimitiveType::Plane:
            BuildGrid(b, 10, 10.0f);
            break;
        case PrimitiveType::Quad: {
            Vector3 nrm{0, 0, -1};
            int a = b.Add({-0.5f, -0.5f, 0}, nrm, {0, 0});
            int c = b.Add({0.5f, -0.5f, 0}, nrm, {1, 0});
            int d = b.Add({0.5f, 0.5f, 0}, nrm, {1, 1});
            int e = b.Add({-0.5f, 0.5f, 0}, nrm, {0, 1});
            // The corners a, c, d, e passed to Builder::Quad would reverse the winding of both
            // triangles.
            b.tri.insert(b.tri.end(), {a, d, c, a, e, d});
            break;
        }
        case PrimitiveType::Sphere:
        case PrimitiveType::Capsule: {
            std::vector<ProfilePoint> profile;
            const int rings = 16;
            float half = type == PrimitiveType::Capsule ? 0.5f : 0.0f;  // straight part half height
            for (int k = 0; k <= rings; ++k) {
                float phi = -Mathf::PI / 2 + Mathf::PI * float(k) / float(rings);
                float offset = k <= rings / 2 ? -half : half;
                // On the round ends the normal points from the end's centre through the point.
                Vector2 normal{std::cos(phi), std::sin(phi)};
                profile.push_back({{0.5f * std::cos(phi), 0.5f * std::sin(phi) + offset}, normal});
                // k = 8 is the equator. A capsule has it at height -0.5 and repeats it here at
                // 0.5, and the band between is the straight side; this gives 18 profile points
                // against a sphere's 17.
                if (half > 0 && k == rings / 2) profile.push_back({{0.5f, half}, normal});
            }
            BuildRevolution(b, profile, segments);
            break;
        }
        case PrimitiveType::Cylinder:
            BuildRevolution(b, {{{0.5f, -1.0f}, {1, 0}}, {{0.5f, 1.0f}, {1, 0}}}, segments);
            BuildCap(b, 1.0f, 0.5f, segments, true);
            BuildCap(b, -1.0f, 0.5f, segments, false);
            break;
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->name = PrimitiveName(type);
    mesh->SetVertices(std::move(b.v));
    mesh->normals_ = std::move(b.n);
    mesh->uv_ = std::move(b.uv);
    // The indices come from Builder::Add, so they skip SetTriangles and its checks; Changed then
    // covers the arrays written directly.
    mesh->subMeshes_.assign(1, std::move(b.tri));
    mesh->Changed();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::SharedPrimitive(PrimitiveType type)
{
    struct Kept {
        std::shared_ptr<Mesh> mesh;
        uint64_t version = 0;
    };
    static Kept kept[6];
    const auto index = size_t(type);
    // A negative value wraps to a huge index and also ends here, with a mesh that is not kept.
    if (index >= std::size(kept)) return CreatePrimitive(type);
    Kept& k = kept[index];
    // The name is compared as well because assigning it does not change the version. Holders of an
    // edited mesh keep it; only the kept pointer is replaced.
    if (!k.mesh || k.mesh->GetVersion() != k.version || k.mesh->name != PrimitiveName(type)) {
        k.mesh = CreatePrimitive(type);
        k.version = k.mesh->GetVersion();
    }
    return k.mesh;
}

void Mesh::SetVertices(std::vector<Vector3> v)
{
    vertices_ = std::move(v);
    RecalculateBounds();
    Changed();
}

void Mesh::SetSubMeshCount(int count)
{
    // A negative count acts as 0, and shrinking drops the index lists at the end.
    subMeshes_.resize(size_t(count < 0 ? 0 : count));
    Changed();
}

const std::vector<int>& Mesh::GetTriangles(int index) const
{
    if (index < 0 || index >= int(subMeshes_.size())) return kNoTriangles;
    return subMeshes_[size_t(index)];
}

void Mesh::SetTriangles(std::vector<int> triangles, int index)
{
    if (index < 0 || index >= int(subMeshes_.size())) {
        Log::Error("Mesh.SetTriangles: sub-mesh " + std::to_string(index) + " is out of range of mesh '" + name + "'.");
        return;
    }
    // The whole list is checked before it is stored, so a refused call leaves the old indices and
    // the version unchanged.
    for (int i : triangles)
        if (i < 0 || i >= int(vertices_.size())) {
            Log::Error("Mesh.SetTriangles: index " + std::to_string(i) + " is out of range of mesh '" + name + "'.");
            return;
        }
    subMeshes_[size_t(index)] = std::move(triangles);
    Changed();
}

std::vector<int> Mesh::GetAllTriangles() const
{
    std::vector<int> out;
    // The indices need no offset, because the sub-meshes share one vertex array.
    for (auto& s : subMeshes_) out.insert(out.end(), s.begin(), s.end());
    return out;
}

void Mesh::RecalculateBounds()
{
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from a vertex rather than zero keeps the origin out: x values 2 and 5 give 2 to 5,
    // not 0 to 5.
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& p : vertices_) {
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    bounds_.SetMinMax(lo, hi);
}

void Mesh::Clear()
{
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    // One empty sub-mesh remains, as in a new mesh, so index 0 stays valid for SetTriangles.
    subMeshes_.assign(1, {});
    bounds_ = Bounds();
    Changed();
}

}  // namespace engine
