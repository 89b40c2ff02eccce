#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LeakCheckPause.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Camera.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/LoadedPages.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OverlayDrawList.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/detail/GraphicsLibraries.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {

using detail::gl;

namespace {

// The driver keeps some allocations for the life of the process (compiled shaders, its threads' state);
// under the leak checker they are kept off the report, our own objects are freed by their owners.
struct DriverCalls {
#if defined(__SANITIZE_ADDRESS__)
    DriverCalls()
    {
        __lsan_disable();
    }
    ~DriverCalls()
    {
        __lsan_enable();
    }
#else
    DriverCalls() = default;
#endif
    DriverCalls(const DriverCalls&) = delete;
    DriverCalls& operator=(const DriverCalls&) = delete;
};

// The leak checker's stop-the-world tracer crashed at exit, under load, reading the main thread's
// dynamic thread storage once the driver had first drawn on another thread: there the warm-up draw is
// made in place.
constexpr bool kWarmUpOnThread = !kSanitizerBuild;

constexpr int kMaxDirLights = 4;
constexpr int kMaxPointLights = 8;

// What both world stages share: the light of the ambient and directional lights on a surface of unit
// normal n.
const char* kWorldLight = R"(
uniform vec3 uAmbient;
uniform vec3 uDirDir[4];
uniform vec3 uDirCol[4];
vec3 DirectionalLight(vec3 n) {
    vec3 light = uAmbient;
#if DIR_COUNT > 0
    for (int i = 0; i < DIR_COUNT; ++i) light += uDirCol[i] * max(dot(n, -uDirDir[i]), 0.0);
#endif
    return light;
}
)";

// The world vertex shader; with VERTEX_LIGHT (a mesh whose triangles each have one normal, lit by
// directional lights alone) it works out the light once per vertex, the same for a triangle's three.
// The model matrix is an attribute: per instance from a buffer for meshes (one draw for many copies),
// a constant value for everything else.
const char* kWorldVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProj;
uniform vec4 uUvST;
uniform vec3 uCamPos;
out vec3 vWorld;
out vec3 vEye;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
#if VERTEX_LIGHT
flat out vec3 vLight;
#endif
void main() {
    vec4 w = aModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vEye = w.xyz - uCamPos;
    vNormal = mat3(aModel) * aNormal;
    vUv = aUv * uUvST.zw + uUvST.xy;
    vColor = aColor;
#if VERTEX_LIGHT
    vLight = DirectionalLight(normalize(vNormal));
#endif
    gl_Position = uViewProj * w;
}
)";

// The world fragment shader, one program per kind of surface in use (textured or plain, lit, fogged,
// and the frame's light counts), its branches and loops fixed when it is compiled: the software
// rasteriser runs every pixel through both sides of a branch and every pass of a loop it cannot count.
const char* kWorldFs = R"(
in vec3 vWorld;
in vec3 vEye;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
#if VERTEX_LIGHT
flat in vec3 vLight;
#endif
uniform sampler2D uTex;
uniform vec4 uColor;
uniform vec3 uPointPos[8];
uniform vec3 uPointCol[8];
uniform float uPointRange[8];
uniform vec3 uFogColor;
uniform float uFogExp2;
out vec4 oColor;
void main() {
#if TEXTURED
    vec4 base = texture(uTex, vUv) * uColor;
#else
    vec4 base = uColor;
#endif
#if VERTEX_COLOR
    base *= vColor;
#endif
    vec3 rgb = base.rgb;
#if LIT && VERTEX_LIGHT
    rgb *= vLight;
#elif LIT
    vec3 n = normalize(vNormal);
    vec3 light = DirectionalLight(n);
#if POINT_COUNT > 0
    for (int i = 0; i < POINT_COUNT; ++i) {
        vec3 d = uPointPos[i] - vWorld;
        float dist = length(d);
        float att = clamp(1.0 - dist / max(uPointRange[i], 1e-4), 0.0, 1.0);
        light += uPointCol[i] * max(dot(n, d / max(dist, 1e-5)), 0.0) * att * att;
    }
#endif
    rgb *= light;
#endif
#if FOG
    // exp(-(density * distance)^2) as exp2 of the squared distance: no square root per pixel.
    rgb = mix(uFogColor, rgb, clamp(exp2(-uFogExp2 * dot(vEye, vEye)), 0.0, 1.0));
#endif
    oColor = vec4(rgb, base.a);
}
)";

// What a world program is made for; lights count only when lit. Meshes' vertices are all white, so
// their programs leave the vertex colour out. `vertexLight`: the light is worked out per vertex,
// which gives each pixel what it would work out itself where a triangle's three normals are one and
// no point light (whose light varies across a face) shines.
struct WorldKind {
    bool textured = false, lit = false, fog = false, vertexColor = true;
    int dirs = 0, points = 0;
    bool vertexLight = false;

    bool LightPerVertex() const { return lit && vertexLight && points == 0; }
    uint32_t Key() const
    {
        return uint32_t(textured) | uint32_t(lit) << 1 | uint32_t(fog) << 2 | uint32_t(vertexColor) << 3 |
               uint32_t(lit ? dirs : 0) << 4 | uint32_t(lit ? points : 0) << 7 | uint32_t(LightPerVertex()) << 11;
    }
};

std::string WorldDefines(const WorldKind& k)
{
    auto define = [](const char* name, int value) {
        return std::string("#define ") + name + " " + std::to_string(value) + "\n";
    };
    return "#version 330 core\n" + define("TEXTURED", k.textured) + define("LIT", k.lit) + define("FOG", k.fog) +
           define("VERTEX_COLOR", k.vertexColor) + define("DIR_COUNT", k.lit ? k.dirs : 0) +
           define("POINT_COUNT", k.lit ? k.points : 0) + define("VERTEX_LIGHT", k.LightPerVertex());
}

const char* kOverlayVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kOverlayFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uCoverage;
out vec4 oColor;
void main() {
    vec4 t = texture(uTex, vUv);
    oColor = uCoverage != 0 ? vec4(vColor.rgb, vColor.a * t.r) : t * vColor;
}
)";

struct WorldVertex {
    float px, py, pz, nx, ny, nz, u, v, r, g, b, a;
};

// The world vertex layout, for the bound vertex array and buffer.
void SetWorldAttributes()
{
    const GLsizei stride = sizeof(WorldVertex);
    gl.glEnableVertexAttribArray(0);
    gl.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    gl.glEnableVertexAttribArray(1);
    gl.glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
    gl.glEnableVertexAttribArray(2);
    gl.glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(24));
    gl.glEnableVertexAttribArray(3);
    gl.glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(32));
}

struct TexEntry {
    std::weak_ptr<const Asset> owner;
    GLuint id = 0;
    int version = -1;
    GLint filter = 0, wrap = 0;  // the sampling set on the texture (0: none yet)
    bool opaque = false;         // every texel's alpha is full
};

// A mesh's vertices and triangle indices as drawn, kept in buffers of the driver's until the mesh
// changes or goes: sub-mesh i is `counts[i]` indices from index `firsts[i]`. Drawn by index, each
// vertex a few triangles share is shaded once.
struct MeshEntry {
    std::weak_ptr<const Mesh> owner;
    uint64_t version = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::vector<GLint> firsts;
    std::vector<GLsizei> counts;
    // Whether the mesh closes a surface, and the sign of the volume it encloses (see ClosedSign);
    // worked out on the first draw that could cull it, again after each change.
    bool closedKnown = false;
    int closedSign = 0;
    bool flatNormals = false;  // each triangle's three vertices have one normal, bit for bit
};

// +1 or -1, the sign of the enclosed volume, when the triangles of all sub-meshes close a surface
// facing one way: with vertices joined by position, every edge runs once in each direction between
// two triangles. 0 when they do not (an open sheet, a crack, a stray triangle, a flipped one).
// From outside such a surface every line of sight meets a face turned towards it first, so where
// it is opaque its faces turned away never show.
int ClosedSign(const Mesh& mesh)
{
    const std::vector<Vector3>& verts = mesh.GetVertices();
    if (verts.empty()) return 0;
    // Positions joined on a grid far finer than a pixel of the mesh (2^20 cells across), so seam
    // vertices computed along two paths (an angle of 0 and one of 2 pi) are one.
    Vector3 lo = verts[0], hi = verts[0];
    for (const Vector3& v : verts) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    const Vector3 size = hi - lo;
    const float cell = std::max({size.x, size.y, size.z, 1e-6f}) / float(1 << 20);
    if (!std::isfinite(cell)) return 0;
    std::unordered_map<uint64_t, uint32_t> ids;
    std::vector<uint32_t> id(verts.size());
    for (size_t i = 0; i < verts.size(); ++i) {
        auto q = [&](float v, float from) { return uint64_t(std::lround((v - from) / cell)); };
        const uint64_t key = q(verts[i].x, lo.x) | q(verts[i].y, lo.y) << 21 | q(verts[i].z, lo.z) << 42;
        id[i] = ids.emplace(key, uint32_t(ids.size())).first->second;
    }
    std::unordered_map<uint64_t, int> edges;  // directed edge -> how many triangles run it
    double volume = 0;
    for (int sub = 0; sub < mesh.GetSubMeshCount(); ++sub) {
        const std::vector<int>& tris = mesh.GetTriangles(sub);
        if (tris.size() % 3 != 0) return 0;
        for (size_t t = 0; t < tris.size(); t += 3) {
            uint32_t v[3];
            for (int k = 0; k < 3; ++k) {
                if (tris[t + size_t(k)] < 0 || size_t(tris[t + size_t(k)]) >= verts.size()) return 0;
                v[k] = id[size_t(tris[t + size_t(k)])];
            }
            if (v[0] == v[1] || v[1] == v[2] || v[2] == v[0]) continue;  // no area: covers no pixel
            for (int k = 0; k < 3; ++k)
                if (++edges[uint64_t(v[k]) << 32 | v[(k + 1) % 3]] != 1) return 0;
            const Vector3 &a = verts[size_t(tris[t])], &b = verts[size_t(tris[t + 1])], &c = verts[size_t(tris[t + 2])];
            volume += double(Vector3::Dot(a, Vector3::Cross(b, c)));
        }
    }
    if (edges.empty()) return 0;
    for (const auto& [edge, count] : edges)
        if (!edges.count(edge >> 32 | edge << 32)) return 0;
    return volume > 0 ? 1 : volume < 0 ? -1 : 0;
}

GLuint Compile(GLenum type, const char* src, std::string& error)
{
    GLuint s = gl.glCreateShader(type);
    gl.glShaderSource(s, 1, &src, nullptr);
    gl.glCompileShader(s);
    GLint ok = 0;
    gl.glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl.glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader: ") + log;
        gl.glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint Link(const char* vs, const char* fs, std::string& error)
{
    GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
    GLuint f = v ? Compile(GL_FRAGMENT_SHADER, fs, error) : 0;
    if (!v || !f) return 0;
    GLuint p = gl.glCreateProgram();
    gl.glAttachShader(p, v);
    gl.glAttachShader(p, f);
    gl.glLinkProgram(p);
    gl.glDeleteShader(v);
    gl.glDeleteShader(f);
    GLint ok = 0;
    gl.glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "shader program does not link";
        gl.glDeleteProgram(p);
        return 0;
    }
    return p;
}

bool IsUnlit(const std::string& shader)
{
    return shader.rfind("Unlit", 0) == 0 || shader.rfind("UI", 0) == 0 || shader.rfind("Sprites", 0) == 0 ||
           shader.rfind("Skybox", 0) == 0 || shader.rfind("Particles", 0) == 0 || shader.rfind("GUI", 0) == 0;
}

// A stable spread of directions for particles, which the state keeps only as lifetimes.
}  // namespace

SkyGradient SkyGradientOf(const Color& tint)
{
    SkyGradient g;
    // Bright skies pale towards white at the horizon; dark ones (night) stay dark.
    const float luminance = 0.3f * tint.r + 0.59f * tint.g + 0.11f * tint.b;
    g.horizon = Color::Lerp(tint, Color::White(), 0.45f * std::clamp(luminance, 0.0f, 1.0f));
    g.zenith = Color(tint.r * 0.8f, tint.g * 0.8f, tint.b * 0.85f, 1);
    g.horizon.a = 1;
    return g;
}

namespace {

Vector3 ParticleDirection(size_t i)
{
    uint32_t h = uint32_t(i) * 2654435761u;
    float a = float(h & 0xFFFF) / 65535.0f * 6.2831853f;
    float b = float((h >> 16) & 0xFFFF) / 65535.0f * 0.45f;
    return {std::sin(b) * std::cos(a), std::cos(b), std::sin(b) * std::sin(a)};
}

}  // namespace

// A linked world program and its uniforms' locations.
struct WorldProgram {
    GLuint id = 0;
    GLint viewProj = -1, uvST = -1, color = -1, tex = -1, camPos = -1, ambient = -1;
    GLint dirDir[kMaxDirLights] = {}, dirCol[kMaxDirLights] = {};
    GLint pointPos[kMaxPointLights] = {}, pointCol[kMaxPointLights] = {}, pointRange[kMaxPointLights] = {};
    GLint fogColor = -1, fogExp2 = -1;
    uint64_t pass = 0;  // the camera pass whose camera, light and fog uniforms it holds
    // The surface colour and texture placement it holds, so a draw of the same surface sets neither.
    bool surfaceSet = false;
    std::array<float, 4> colorNow{}, uvNow{};
};

// The model matrix's first attribute location in the world programs (a mat4: four columns).
constexpr GLuint kModelAttribute = 4;
constexpr GLsizei kInstanceStride = 16 * sizeof(float);

// Overlay triangles drawn in one call: `count` vertices from `first`, with one texture and clip.
struct OverlayRun {
    GLint first;
    GLsizei count;
    GLuint texture;  // 0: the font of `style`
    int style;
    bool clipped;
    std::array<int, 4> scissor;  // x, y, width, height when clipped
};

struct GlRenderer::State {
    bool ownsContext = false;
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    GLuint overlayProgram = 0;
    // World programs by WorldKind key, linked on first use; the one in use, or null.
    std::map<uint32_t, WorldProgram> worldPrograms;
    WorldProgram* worldInUse = nullptr;
    bool worldFailed = false;
    uint64_t pass = 0;
    GLuint worldVao = 0, worldVbo = 0, overlayVao = 0, overlayVbo = 0;
    // The sky dome's triangles, kept while its colours and radius stay the same bit for bit.
    GLuint skyVao = 0, skyVbo = 0;
    GLsizei skyVertices = 0;
    std::array<float, 7> skyKey{};  // horizon and zenith colour, radius
    // The model matrices of a camera pass's mesh instances, one after another.
    GLuint instanceVbo = 0;
    std::vector<float> instanceScratch;
    // Instanced drawing and constant attributes, core in OpenGL 3.3.
    PFNGLDRAWELEMENTSINSTANCEDPROC drawElementsInstanced = nullptr;
    PFNGLVERTEXATTRIBDIVISORPROC vertexAttribDivisor = nullptr;
    PFNGLVERTEXATTRIB4FVPROC vertexAttrib4fv = nullptr;
    GLuint fbo = 0, color = 0, depth = 0;
    int fboW = 0, fboH = 0;
    GLuint targetFbo = 0, targetColor = 0, targetDepth = 0;
    int targetW = 0, targetH = 0;
    GLuint white = 0;
    GLuint fontTex[2] = {0, 0};
    int fontVersion[2] = {-1, -1};
    int fontRows[2] = {0, 0};  // rows of each font texture uploaded so far
    std::map<const Asset*, TexEntry> textures;
    std::map<const Mesh*, MeshEntry> meshes;
    std::map<std::string, GLint> overlayUniforms;
    FontAtlas font[2];  // regular, bold
    bool fontTried[2] = {false, false};
    std::vector<WorldVertex> scratch;
    std::vector<GLuint> indexScratch;
    // The overlay's vertices and draws, kept from frame to frame for their room.
    std::vector<OverlayDrawList::Vertex> overlayScratch;
    std::vector<OverlayRun> overlayRuns;
    int maxSize = 4096;
    bool warnedSize = false;
    // The start-up's warm-up draw, on a thread of its own with the context current there while it runs.
    std::thread warmup;

    // The world program of `kind`, linked now when it is new; null (logged once) when it does not link.
    WorldProgram* World(const WorldKind& kind)
    {
        auto it = worldPrograms.find(kind.Key());
        if (it != worldPrograms.end()) return it->second.id ? &it->second : nullptr;
        WorldProgram& p = worldPrograms[kind.Key()];
        std::string error;
        const std::string head = WorldDefines(kind) + kWorldLight;
        p.id = Link((head + kWorldVs).c_str(), (head + kWorldFs).c_str(), error);
        if (!p.id) {
            if (!worldFailed) Log::Error("GlRenderer: " + error);
            worldFailed = true;
            return nullptr;
        }
        auto at = [&](const std::string& name) { return gl.glGetUniformLocation(p.id, name.c_str()); };
        p.viewProj = at("uViewProj");
        p.uvST = at("uUvST");
        p.color = at("uColor");
        p.tex = at("uTex");
        p.camPos = at("uCamPos");
        p.ambient = at("uAmbient");
        for (int i = 0; i < kMaxDirLights; ++i) {
            p.dirDir[i] = at("uDirDir[" + std::to_string(i) + "]");
            p.dirCol[i] = at("uDirCol[" + std::to_string(i) + "]");
        }
        for (int i = 0; i < kMaxPointLights; ++i) {
            p.pointPos[i] = at("uPointPos[" + std::to_string(i) + "]");
            p.pointCol[i] = at("uPointCol[" + std::to_string(i) + "]");
            p.pointRange[i] = at("uPointRange[" + std::to_string(i) + "]");
        }
        p.fogColor = at("uFogColor");
        p.fogExp2 = at("uFogExp2");
        return &p;
    }
    GLint OU(const char* name)
    {
        auto it = overlayUniforms.find(name);
        if (it != overlayUniforms.end()) return it->second;
        return overlayUniforms[name] = gl.glGetUniformLocation(overlayProgram, name);
    }
};

GlRenderer::GlRenderer() : s_(std::make_unique<State>()) {}

GlRenderer::~GlRenderer()
{
    [[maybe_unused]] DriverCalls driver;
    if (!s_) return;
    Settle();
    if (s_->ownsContext && s_->display != EGL_NO_DISPLAY) {
        gl.eglMakeCurrent(s_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, s_->context);
    }
    if (s_->overlayProgram) {
        for (auto& [k, e] : s_->textures) gl.glDeleteTextures(1, &e.id);
        for (auto& [k, e] : s_->meshes) {
            const GLuint bufs[] = {e.vbo, e.ibo};
            gl.glDeleteBuffers(2, bufs);
            gl.glDeleteVertexArrays(1, &e.vao);
        }
        GLuint texs[] = {s_->white, s_->fontTex[0], s_->fontTex[1], s_->color, s_->targetColor};
        gl.glDeleteTextures(5, texs);
        GLuint rbs[] = {s_->depth, s_->targetDepth};
        gl.glDeleteRenderbuffers(2, rbs);
        GLuint fbos[] = {s_->fbo, s_->targetFbo};
        gl.glDeleteFramebuffers(2, fbos);
        GLuint bufs[] = {s_->worldVbo, s_->overlayVbo, s_->instanceVbo};
        gl.glDeleteBuffers(3, bufs);
        gl.glDeleteBuffers(1, &s_->skyVbo);
        GLuint vaos[] = {s_->worldVao, s_->overlayVao, s_->skyVao};
        gl.glDeleteVertexArrays(3, vaos);
        for (auto& [k, p] : s_->worldPrograms) gl.glDeleteProgram(p.id);
        gl.glDeleteProgram(s_->overlayProgram);
    }
    if (s_->ownsContext && s_->display != EGL_NO_DISPLAY) {
        gl.eglMakeCurrent(s_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (s_->context != EGL_NO_CONTEXT) gl.eglDestroyContext(s_->display, s_->context);
        // The display stays initialised: it is one per process, and terminating it unloads the driver,
        // whose few process-long allocations would then read as leaks of an unknown module.
    }
}

namespace {
void EnsureTarget(GLuint& fbo, GLuint& color, GLuint& depth, int& curW, int& curH, int w, int h);

// A target of `side` pixels a side in the screen's formats, bound while it lives, for draws made only so
// the driver builds the code a frame will need.
struct ScratchTarget {
    GLuint fbo = 0, color = 0, depth = 0;
    explicit ScratchTarget(int side)
    {
        int w = 0, h = 0;
        EnsureTarget(fbo, color, depth, w, h, side, side);
    }
    ~ScratchTarget()
    {
        gl.glBindFramebuffer(GL_FRAMEBUFFER, 0);
        gl.glDeleteFramebuffers(1, &fbo);
        gl.glDeleteTextures(1, &color);
        gl.glDeleteRenderbuffers(1, &depth);
    }
    ScratchTarget(const ScratchTarget&) = delete;
    ScratchTarget& operator=(const ScratchTarget&) = delete;
};
}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::CreateOffscreen(std::string& error)
{
    [[maybe_unused]] DriverCalls driver;
    // The pages the process has read of its own code so far need not stay while the driver loads, the
    // moment it holds most. What is read again of them, and of the driver's, comes back a page at a time:
    // the compiler's code is read sparsely, and its neighbouring pages would stay mapped with each page read.
    LoadedPages::ReadBackSingly();
    if (LoadedPages::kOwnPagesReleasable) LoadedPages::ReleaseAll();
    const LoadedPages driverPages;
    if (!detail::LoadGl(error)) return nullptr;
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    State& s = *r->s_;
    auto getDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(gl.eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getDisplay) {
        error = "EGL has no eglGetPlatformDisplayEXT";
        return nullptr;
    }
    s.display = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (s.display == EGL_NO_DISPLAY || !gl.eglInitialize(s.display, &major, &minor)) {
        error = "no EGL surfaceless display";
        s.display = EGL_NO_DISPLAY;
        return nullptr;
    }
    // The driver is loaded and started: its libraries' start-up reading need not stay resident.
    driverPages.Release();
    s.ownsContext = true;
    if (!gl.eglBindAPI(EGL_OPENGL_API)) {
        error = "EGL cannot bind OpenGL";
        return nullptr;
    }
    const EGLint attribs[] = {
        EGL_CONTEXT_MAJOR_VERSION,           3,       EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    s.context = gl.eglCreateContext(s.display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attribs);
    if (s.context == EGL_NO_CONTEXT || !gl.eglMakeCurrent(s.display, EGL_NO_SURFACE, EGL_NO_SURFACE, s.context)) {
        error = "no OpenGL 3.3 core context without a surface";
        return nullptr;
    }
    if (!r->Init(error)) return nullptr;
    // The driver builds the code that sets up a program's triangles when the program first draws, with its
    // whole optimiser and code generator (about 20 MB of its library read back), and keeps it on no disk.
    // Drawing one overlay triangle into a small target like the screen's now builds it for the overlay while little
    // else is held (the pages read so far, the context's and Init's among them, are dropped first); the compiler's
    // pages are then dropped, so the first picture's frame does not add them to its buffers and the scene's. The
    // bindings are left as Init left them. The draw needs nothing of the scene, so it is made on a thread of its own
    // while the run goes on; whatever uses the renderer next waits for it (Settle).
    if (LoadedPages::kOwnPagesReleasable)
        LoadedPages::ReleaseAll();
    else
        driverPages.Release();
    const auto warmUp = [&s, driverPages] {
        [[maybe_unused]] DriverCalls calls;
        gl.eglMakeCurrent(s.display, EGL_NO_SURFACE, EGL_NO_SURFACE, s.context);
        GLint viewport[4] = {};
        gl.glGetIntegerv(GL_VIEWPORT, viewport);
        {
            const ScratchTarget target(4);
            gl.glBindTexture(GL_TEXTURE_2D, s.white);
            gl.glViewport(0, 0, 4, 4);
            gl.glEnable(GL_BLEND);
            gl.glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            gl.glUseProgram(s.overlayProgram);
            gl.glUniform2f(gl.glGetUniformLocation(s.overlayProgram, "uScreen"), 4.0f, 4.0f);
            gl.glBindVertexArray(s.overlayVao);
            gl.glBindBuffer(GL_ARRAY_BUFFER, s.overlayVbo);
            const OverlayDrawList::Vertex corner[3] = {
                {{0, 0}, {0, 0}, {1, 1, 1, 1}}, {{4, 0}, {1, 0}, {1, 1, 1, 1}}, {{0, 4}, {0, 1}, {1, 1, 1, 1}}};
            gl.glBufferData(GL_ARRAY_BUFFER, sizeof corner, corner, GL_STREAM_DRAW);
            gl.glDrawArrays(GL_TRIANGLES, 0, 3);
            gl.glFlush();
            gl.glBindVertexArray(0);
            gl.glUseProgram(0);
            gl.glDisable(GL_BLEND);
            gl.glBlendFuncSeparate(GL_ONE, GL_ZERO, GL_ONE, GL_ZERO);
            gl.glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        }
        // The driver's pages alone: the rest of the process is running on meanwhile.
        driverPages.Release();
        gl.eglMakeCurrent(s.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    };
    gl.eglMakeCurrent(s.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (kWarmUpOnThread) {
        try {
            s.warmup = std::thread(warmUp);
            return r;
        } catch (const std::system_error&) {
            // No thread to be had: made in place below.
        }
    }
    warmUp();
    gl.eglMakeCurrent(s.display, EGL_NO_SURFACE, EGL_NO_SURFACE, s.context);
    return r;
}

std::unique_ptr<GlRenderer> GlRenderer::CreateOnCurrentContext(std::string& error)
{
    [[maybe_unused]] DriverCalls driver;
    if (!detail::LoadGl(error)) return nullptr;
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    if (!r->Init(error)) return nullptr;
    return r;
}

void GlRenderer::Settle() const
{
    State& s = *s_;
    if (!s.warmup.joinable()) return;
    s.warmup.join();
    if (s.ownsContext) gl.eglMakeCurrent(s.display, EGL_NO_SURFACE, EGL_NO_SURFACE, s.context);
}

bool GlRenderer::Init(std::string& error)
{
    State& s = *s_;
    const GLubyte* version = gl.glGetString(GL_VERSION);
    if (!version) {
        error = "no current OpenGL context";
        return false;
    }
    s.drawElementsInstanced =
        reinterpret_cast<PFNGLDRAWELEMENTSINSTANCEDPROC>(gl.eglGetProcAddress("glDrawElementsInstanced"));
    s.vertexAttribDivisor =
        reinterpret_cast<PFNGLVERTEXATTRIBDIVISORPROC>(gl.eglGetProcAddress("glVertexAttribDivisor"));
    s.vertexAttrib4fv = reinterpret_cast<PFNGLVERTEXATTRIB4FVPROC>(gl.eglGetProcAddress("glVertexAttrib4fv"));
    if (!s.drawElementsInstanced || !s.vertexAttribDivisor || !s.vertexAttrib4fv) {
        error = "OpenGL has no instanced drawing";
        return false;
    }
    // The plain world program (the sky's) proves the world shader builds; the others link when first drawn.
    const WorldProgram* sky = s.World(WorldKind{});
    s.overlayProgram = sky ? Link(kOverlayVs, kOverlayFs, error) : 0;
    if (!sky) error = "the world shader does not build";
    if (!sky || !s.overlayProgram) return false;

    gl.glGenVertexArrays(1, &s.worldVao);
    gl.glGenBuffers(1, &s.worldVbo);
    gl.glGenBuffers(1, &s.instanceVbo);
    gl.glBindVertexArray(s.worldVao);
    gl.glBindBuffer(GL_ARRAY_BUFFER, s.worldVbo);
    SetWorldAttributes();

    gl.glGenVertexArrays(1, &s.overlayVao);
    gl.glGenBuffers(1, &s.overlayVbo);
    gl.glBindVertexArray(s.overlayVao);
    gl.glBindBuffer(GL_ARRAY_BUFFER, s.overlayVbo);
    const GLsizei ostride = sizeof(OverlayDrawList::Vertex);
    gl.glEnableVertexAttribArray(0);
    gl.glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, ostride,
                             reinterpret_cast<void*>(offsetof(OverlayDrawList::Vertex, position)));
    gl.glEnableVertexAttribArray(1);
    gl.glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, ostride,
                             reinterpret_cast<void*>(offsetof(OverlayDrawList::Vertex, uv)));
    gl.glEnableVertexAttribArray(2);
    gl.glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, ostride,
                             reinterpret_cast<void*>(offsetof(OverlayDrawList::Vertex, color)));
    gl.glBindVertexArray(0);

    const uint8_t whitePx[4] = {255, 255, 255, 255};
    gl.glGenTextures(1, &s.white);
    gl.glBindTexture(GL_TEXTURE_2D, s.white);
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePx);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.glPixelStorei(GL_PACK_ALIGNMENT, 1);
    GLint maxRenderbuffer = 0, maxTexture = 0;
    gl.glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRenderbuffer);
    gl.glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    // Capped besides the driver's limit: a frame is read back into memory whole.
    s.maxSize = std::clamp(std::min(maxRenderbuffer, maxTexture), 1, 8192);
    return true;
}

std::string GlRenderer::Description() const
{
    Settle();
    const GLubyte* v = gl.glGetString(GL_VERSION);
    const GLubyte* r = gl.glGetString(GL_RENDERER);
    return std::string(v ? reinterpret_cast<const char*>(v) : "?") + " on " +
           (r ? reinterpret_cast<const char*>(r) : "?");
}

namespace {

// Makes sure an FBO of w x h with colour and depth-stencil exists.
void EnsureTarget(GLuint& fbo, GLuint& color, GLuint& depth, int& curW, int& curH, int w, int h)
{
    if (fbo && curW == w && curH == h) return;
    if (!fbo) {
        gl.glGenFramebuffers(1, &fbo);
        gl.glGenTextures(1, &color);
        gl.glGenRenderbuffers(1, &depth);
    }
    gl.glBindTexture(GL_TEXTURE_2D, color);
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.glBindRenderbuffer(GL_RENDERBUFFER, depth);
    gl.glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    curW = w;
    curH = h;
}

// The filter and wrap a texture samples with, as the driver names them.
std::pair<GLint, GLint> SamplingOf(const Texture& t)
{
    const GLint filter = t.GetFilterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = t.GetWrapMode() == TextureWrapMode::Clamp    ? GL_CLAMP_TO_EDGE
                       : t.GetWrapMode() == TextureWrapMode::Repeat ? GL_REPEAT
                                                                    : GL_MIRRORED_REPEAT;
    return {filter, wrap};
}

// Sets `filter` and `wrap` on the bound texture object where they differ from what `e` last set:
// the driver validates its sampling state again after every change.
void ApplySampling(GLint filter, GLint wrap, TexEntry& e)
{
    if (filter != e.filter) {
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        e.filter = filter;
    }
    if (wrap != e.wrap) {
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        e.wrap = wrap;
    }
}

}  // namespace

// ---- the frame

namespace {

class FrameDrawer {
public:
    explicit FrameDrawer(GlRenderer::State& s) : s_(s) {}

private:
    struct Seen {
        Renderer* renderer;
        MeshRenderer* mesh;  // the renderer when it draws a mesh, and the filter on its object
        MeshFilter* filter;
        bool opaque;
        bool mayCull;    // opaque and wholly beyond the near plane: a closed mesh's far faces never show
        float distance;  // opaque: OpaqueDrawDistance from the camera
        Bounds bounds;   // in the world
    };
    // One sub-mesh's surface as a mesh renderer draws it.
    struct Surface {
        bool drawn = false;             // the sub-mesh has triangles
        std::array<float, 8> values{};  // colour, then texture offset and scale
        GLuint tex = 0;
        bool lit = false, blend = false;

        bool operator==(const Surface& o) const
        {
            return drawn == o.drawn && tex == o.tex && lit == o.lit && blend == o.blend &&
                   std::memcmp(values.data(), o.values.data(), sizeof values) == 0;
        }
    };
    // Mesh renderers drawn as instances of one draw: one mesh, the same surfaces, culled alike;
    // `count` model matrices from `base` in the instance buffer.
    struct MeshGroup {
        MeshEntry* buffer;
        GLenum cull;
        size_t firstSurface, surfaceCount;  // in surfaces_
        size_t base, count;
        size_t first;  // the seen_ entry of its first member
    };
    // What the camera draws, in order: the sky, a group of mesh instances, or another renderer of seen_.
    struct Step {
        enum class Kind { Sky, Meshes, Other } kind;
        size_t index;  // into groups_ or seen_
    };

public:
    // The texture's object, its pixels and sampling as they are now; `opaque`, when given, says whether
    // every texel's alpha is full. Bound only when it had to be changed: what draws with it binds it.
    GLuint Texture(const std::shared_ptr<Asset>& asset, bool* opaque = nullptr)
    {
        if (opaque) *opaque = true;
        if (!asset) return s_.white;
        auto* t2 = dynamic_cast<Texture2D*>(asset.get());
        auto* rt = t2 ? nullptr : dynamic_cast<RenderTexture*>(asset.get());
        if (!t2 && !rt) return s_.white;
        TexEntry& e = s_.textures[asset.get()];
        bool sameOwner = !e.owner.owner_before(asset) && !asset.owner_before(e.owner) && !e.owner.expired();
        int version = t2 ? t2->GetApplyCount() * 2 + (t2->IsDirty() ? 1 : 0) : rt->GetVersion();
        if (!e.id) gl.glGenTextures(1, &e.id);
        const bool upload = !sameOwner || e.version != version;
        const auto [filter, wrap] = SamplingOf(t2 ? static_cast<const engine::Texture&>(*t2) : *rt);
        if (!upload && filter == e.filter && wrap == e.wrap) {
            if (opaque) *opaque = e.opaque;
            return e.id;
        }
        gl.glBindTexture(GL_TEXTURE_2D, e.id);
        if (upload) {
            const std::vector<Color32>& px = t2 ? t2->RawPixels() : rt->RawPixels();
            int w = t2 ? t2->GetWidth() : rt->GetWidth(), h = t2 ? t2->GetHeight() : rt->GetHeight();
            if (w <= 0 || h <= 0 || px.size() != size_t(w) * size_t(h)) {
                const uint8_t white[4] = {255, 255, 255, 255};
                gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
                e.opaque = true;
            } else {
                gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
                e.opaque = std::all_of(px.begin(), px.end(), [](const Color32& c) { return c.a == 255; });
            }
            e.owner = asset;
            e.version = version;
        }
        ApplySampling(filter, wrap, e);
        if (opaque) *opaque = e.opaque;
        return e.id;
    }

    void SweepTextures()
    {
        for (auto it = s_.textures.begin(); it != s_.textures.end();) {
            if (it->second.owner.expired()) {
                gl.glDeleteTextures(1, &it->second.id);
                it = s_.textures.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = s_.meshes.begin(); it != s_.meshes.end();) {
            if (it->second.owner.expired()) {
                const GLuint bufs[] = {it->second.vbo, it->second.ibo};
                gl.glDeleteBuffers(2, bufs);
                gl.glDeleteVertexArrays(1, &it->second.vao);
                it = s_.meshes.erase(it);
            } else {
                ++it;
            }
        }
    }

    // The mesh's buffer, filled again only when the mesh changed since it was last drawn.
    MeshEntry& MeshBuffer(const std::shared_ptr<Mesh>& mesh)
    {
        MeshEntry& e = s_.meshes[mesh.get()];
        bool sameOwner = !e.owner.owner_before(mesh) && !mesh.owner_before(e.owner) && !e.owner.expired();
        if (e.vao && sameOwner && e.version == mesh->GetVersion()) return e;
        if (!e.vao) {
            gl.glGenVertexArrays(1, &e.vao);
            gl.glGenBuffers(1, &e.vbo);
            gl.glGenBuffers(1, &e.ibo);
            gl.glBindVertexArray(e.vao);
            gl.glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
            SetWorldAttributes();
            gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
            // The model matrix per instance, its place in the instance buffer set at each draw.
            for (GLuint c = 0; c < 4; ++c) {
                gl.glEnableVertexAttribArray(kModelAttribute + c);
                s_.vertexAttribDivisor(kModelAttribute + c, 1);
            }
        }
        const auto& verts = mesh->GetVertices();
        const auto& normals = mesh->GetNormals();
        const auto& uvs = mesh->GetUV();
        s_.scratch.clear();
        s_.scratch.reserve(verts.size());
        for (size_t i = 0; i < verts.size(); ++i) {
            const Vector3& p = verts[i];
            Vector3 n = i < normals.size() ? normals[i] : Vector3{0, 1, 0};
            Vector2 uv = i < uvs.size() ? uvs[i] : Vector2();
            s_.scratch.push_back({p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, 1, 1, 1, 1});
        }
        // Indices past the vertices are left out, as a mesh refuses them.
        std::vector<GLuint>& indices = s_.indexScratch;
        indices.clear();
        e.firsts.clear();
        e.counts.clear();
        for (int sub = 0; sub < mesh->GetSubMeshCount(); ++sub) {
            e.firsts.push_back(GLint(indices.size()));
            for (int i : mesh->GetTriangles(sub))
                if (i >= 0 && size_t(i) < verts.size()) indices.push_back(GLuint(i));
            e.counts.push_back(GLsizei(indices.size()) - e.firsts.back());
        }
        gl.glBindVertexArray(e.vao);
        gl.glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
        gl.glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(s_.scratch.size() * sizeof(WorldVertex)), s_.scratch.data(),
                        GL_STATIC_DRAW);
        gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
        gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLuint)), indices.data(),
                        GL_STATIC_DRAW);
        e.flatNormals = FlatNormals(s_.scratch, indices);
        e.owner = mesh;
        e.version = mesh->GetVersion();
        e.closedKnown = false;
        return e;
    }

    // Whether every triangle of `indices` has one normal at its three vertices, bit for bit.
    static bool FlatNormals(const std::vector<WorldVertex>& v, const std::vector<GLuint>& indices)
    {
        auto normal = [&](GLuint i) { return std::array<float, 3>{v[i].nx, v[i].ny, v[i].nz}; };
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            const auto a = normal(indices[t]);
            if (std::memcmp(&a, normal(indices[t + 1]).data(), sizeof a) != 0 ||
                std::memcmp(&a, normal(indices[t + 2]).data(), sizeof a) != 0)
                return false;
        }
        return true;
    }

    void CollectLights()
    {
        dirs_.clear();
        points_.clear();
        Engine* engine = Engine::Current();
        if (!engine) return;
        for (GameObject* go : engine->AllObjects(false))
            for (Light* l : go->GetComponents<Light>()) {
                if (!l->IsActiveAndEnabled()) continue;
                Color c = l->color * l->intensity;
                Vector3 col{c.r, c.g, c.b};
                Transform* t = l->GetTransform();
                if (l->type == LightType::Directional && dirs_.size() < kMaxDirLights)
                    dirs_.push_back({t->Forward(), col, 0});
                else if (l->type != LightType::Directional && points_.size() < kMaxPointLights)
                    points_.push_back({t->GetPosition(), col, l->range});
            }
    }

    // While set, each camera draws into the corner of kRehearsalSide pixels a side, and each draw is of its
    // first triangle or line alone: every program and driver variant the frame needs is built (they depend
    // on the state drawn with, not on what is drawn), with next to nothing shaded. With `programsOnly` no
    // draw is made: only the programs are linked.
    bool rehearsal = false, programsOnly = false;
    static constexpr int kRehearsalSide = 4;
    static constexpr GLsizei kRehearsalVertices = 3;

    void DrawCamera(Camera& cam, int targetW, int targetH)
    {
        Rect pr = cam.GetPixelRect();
        int x = int(std::lround(pr.x)), y = int(std::lround(pr.y));
        int w = int(std::lround(pr.width)), h = int(std::lround(pr.height));
        if (w <= 0 || h <= 0) return;
        if (rehearsal) x = y = 0, w = h = kRehearsalSide;
        gl.glViewport(x, y, w, h);
        gl.glEnable(GL_SCISSOR_TEST);
        gl.glScissor(x, y, w, h);
        CameraClearFlags flags = cam.GetClearFlags();
        if (flags == CameraClearFlags::SolidColor || flags == CameraClearFlags::Skybox) {
            Color c = flags == CameraClearFlags::SolidColor ? cam.GetBackgroundColor()
                                                            : RenderSettings::SkyColor(cam.GetBackgroundColor());
            gl.glClearColor(c.r, c.g, c.b, 1.0f);
            gl.glClearDepth(1.0);
            gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else if (flags == CameraClearFlags::Depth) {
            gl.glClearDepth(1.0);
            gl.glClear(GL_DEPTH_BUFFER_BIT);
        }
        Matrix4x4 viewProj = cam.GetProjectionMatrix() * cam.GetWorldToCameraMatrix();
        Transform* ct = cam.GetTransform();
        camPos_ = ct->GetPosition();
        camRight_ = ct->GetRotation() * Vector3{1, 0, 0};
        camUp_ = ct->GetRotation() * Vector3{0, 1, 0};

        gl.glBindVertexArray(s_.worldVao);
        gl.glBindBuffer(GL_ARRAY_BUFFER, s_.worldVbo);
        gl.glActiveTexture(GL_TEXTURE0);
        // Each world program takes this camera's and the lights' uniforms when it is first used in the pass.
        viewProj_ = viewProj;
        viewProjDet_ = viewProj.Determinant();
        fog_ = RenderSettings::GetFog();
        ++s_.pass;

        gl.glEnable(GL_DEPTH_TEST);
        gl.glDepthFunc(GL_LEQUAL);
        gl.glDisable(GL_CULL_FACE);
        cullFront_ = 0;
        gl.glEnable(GL_BLEND);
        blending_ = true;
        gl.glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

        RenderSystem* sys = RenderSystem::Current();
        if (!sys) {
            if (flags == CameraClearFlags::Skybox) DrawSkyDome(cam);
            return;
        }
        // By render queue, then sorting order, ties kept in the system's order; each renderer's keys are
        // read once rather than at every comparison.
        queued_.clear();
        for (Renderer* r : sys->Renderers()) {
            const auto& mats = r->GetSharedMaterials();
            const Material* m = mats.empty() ? nullptr : mats.front().get();
            queued_.push_back({m ? m->GetRenderQueue() : 2000, r->GetSortingOrder(), r});
        }
        std::stable_sort(queued_.begin(), queued_.end(), [](const Queued& a, const Queued& b) {
            return a.queue != b.queue ? a.queue < b.queue : a.sortingOrder < b.sortingOrder;
        });
        // What the camera sees, in queue order; each run of opaque meshes is drawn nearest first, so
        // the depth test turns away the pixels they hide before they are shaded.
        seen_.clear();
        for (const Queued& q : queued_) {
            Renderer* r = q.renderer;
            if (!r->IsActiveAndEnabled()) continue;
            Bounds b = r->GetBounds();
            if (!cam.CanSee(b, r->GetGameObject()->GetLayer())) continue;
            auto* mr = dynamic_cast<MeshRenderer*>(r);
            MeshFilter* filter = mr ? mr->GetGameObject()->GetComponent<MeshFilter>() : nullptr;
            const bool opaque = filter && OpaqueMesh(*mr, *filter);
            seen_.push_back({r, mr, filter, opaque, opaque && BeyondNearPlane(b),
                             opaque ? GlRenderer::OpaqueDrawDistance(b, camPos_) : 0, b});
        }
        for (size_t i = 0; i < seen_.size();) {
            size_t end = i + 1;
            if (seen_[i].opaque)
                while (end < seen_.size() && seen_[end].opaque) ++end;
            std::stable_sort(seen_.begin() + std::ptrdiff_t(i), seen_.begin() + std::ptrdiff_t(end),
                             [](const Seen& a, const Seen& b) { return a.distance < b.distance; });
            i = end;
        }
        // The sky goes behind everything; drawn after the opaque meshes that come first, it shades only
        // the pixels they left uncovered, and what blends comes after it as before.
        PlanDraws(flags == CameraClearFlags::Skybox, cam.GetNearClipPlane(), cam.GetFarClipPlane());
        for (const Step& step : plan_) {
            if (step.kind == Step::Kind::Sky) {
                DrawSkyDome(cam);
            } else if (step.kind == Step::Kind::Meshes) {
                DrawGroup(groups_[step.index]);
            } else if (auto* sr = dynamic_cast<SpriteRenderer*>(seen_[step.index].renderer)) {
                DrawSprite(*sr);
            } else if (auto* lr = dynamic_cast<LineRenderer*>(seen_[step.index].renderer)) {
                DrawLine(*lr);
            }
        }
        for (ParticleSystem* p : sys->ParticleSystems()) {
            int layer = p->GetGameObject()->GetLayer();
            if (!p->IsActiveAndEnabled() || layer < 0 || layer > 31 ||
                !(static_cast<uint32_t>(cam.GetCullingMask()) & (1u << layer)))
                continue;
            DrawParticles(*p);
        }
        DrawDebugLines(sys->drawnLines);
        gl.glDisable(GL_SCISSOR_TEST);
        (void)targetW;
        (void)targetH;
    }

    // The index of the last overlay item that paints every pixel of a w x h screen opaque (two
    // triangles splitting a rectangle that holds the screen, unclipped, full alpha, an opaque
    // texture), or the item count when none does: nothing drawn before that item can show.
    size_t CoveringItem(const OverlayDrawList& list, int w, int h)
    {
        for (size_t i = list.items.size(); i-- > 0;) {
            const OverlayDrawList::Item& item = list.items[i];
            if (item.kind != OverlayDrawList::Item::Kind::Triangles || item.vertices.size() != 6) continue;
            if (item.clipped && (item.clip.x > 0 || item.clip.y > 0 || item.clip.x + item.clip.width < float(w) ||
                                 item.clip.y + item.clip.height < float(h)))
                continue;
            float x0 = item.vertices[0].position.x, x1 = x0, y0 = item.vertices[0].position.y, y1 = y0;
            bool opaque = true;
            for (const OverlayDrawList::Vertex& v : item.vertices) {
                x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
                y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
                opaque = opaque && v.color.a >= 1.0f;
            }
            if (!opaque || x0 > 0 || y0 > 0 || x1 < float(w) || y1 < float(h)) continue;
            // Each triangle takes three corners of the rectangle; the two leave out opposite corners.
            int missing[2] = {-1, -1};
            for (int t = 0; t < 2 && opaque; ++t) {
                int seen = 0;
                for (int k = 0; k < 3; ++k) {
                    const Vector2& p = item.vertices[size_t(t * 3 + k)].position;
                    const bool onX = p.x == x0 || p.x == x1, onY = p.y == y0 || p.y == y1;
                    const int corner = (p.x == x1 ? 1 : 0) | (p.y == y1 ? 2 : 0);
                    opaque = opaque && onX && onY && !(seen & (1 << corner));
                    seen |= 1 << corner;
                }
                for (int c = 0; c < 4; ++c)
                    if (!(seen & (1 << c))) missing[t] = c;
            }
            if (!opaque || missing[0] < 0 || missing[1] != (3 - missing[0])) continue;
            bool texOpaque = true;
            Texture(item.texture, &texOpaque);
            if (texOpaque) return i;
        }
        return list.items.size();
    }

    // Draws the overlay's items from `from` on.
    void DrawOverlay(const OverlayDrawList& list, int w, int h, size_t from = 0)
    {
        gl.glViewport(0, 0, w, h);
        gl.glDisable(GL_DEPTH_TEST);
        gl.glDisable(GL_CULL_FACE);
        gl.glEnable(GL_BLEND);
        gl.glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        gl.glUseProgram(s_.overlayProgram);
        s_.worldInUse = nullptr;
        gl.glUniform2f(s_.OU("uScreen"), float(w), float(h));
        gl.glUniform1i(s_.OU("uTex"), 0);
        gl.glActiveTexture(GL_TEXTURE0);
        gl.glBindVertexArray(s_.overlayVao);
        gl.glBindBuffer(GL_ARRAY_BUFFER, s_.overlayVbo);
        // Every item's vertices go into one buffer before anything is drawn: filling the buffer again
        // between draws makes the software rasteriser finish the frame so far each time.
        // Neighbouring items with the same texture and clip are one draw: the same triangles in the
        // same order, with fewer state changes and draw calls for the driver. Untextured items sample
        // the full-coverage block of a font atlas, so they join the text around them: coverage 1
        // gives the vertex colour as the white texture does.
        using Run = OverlayRun;
        std::vector<Run>& runs = s_.overlayRuns;
        std::vector<OverlayDrawList::Vertex>& verts = s_.overlayScratch;
        runs.clear();
        verts.clear();
        auto add = [&](const OverlayDrawList::Item& item, GLint first, GLuint texture, int style) {
            Run run{first, GLsizei(verts.size()) - first, texture, style, item.clipped, {}};
            if (item.clipped) {
                int x0 = int(std::floor(item.clip.x)), y0 = int(std::floor(item.clip.y));
                int x1 = int(std::ceil(item.clip.x + item.clip.width)),
                    y1 = int(std::ceil(item.clip.y + item.clip.height));
                run.scissor = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
            }
            if (!runs.empty()) {
                Run& last = runs.back();
                if (last.clipped == run.clipped && last.scissor == run.scissor &&
                    last.first + last.count == run.first) {
                    const bool same = last.texture == run.texture && last.style == run.style;
                    const bool plainJoinsText = run.texture == s_.white && last.texture == 0;
                    const bool textJoinsPlain = last.texture == s_.white && run.texture == 0;
                    if (same || plainJoinsText || textJoinsPlain) {
                        if (textJoinsPlain) {
                            last.texture = 0;
                            last.style = run.style;
                        }
                        last.count += run.count;
                        return;
                    }
                }
            }
            runs.push_back(run);
        };
        for (size_t i = from; i < list.items.size(); ++i) {
            const OverlayDrawList::Item& item = list.items[i];
            const GLint first = GLint(verts.size());
            if (item.kind == OverlayDrawList::Item::Kind::Triangles) {
                if (item.vertices.empty()) continue;
                verts.insert(verts.end(), item.vertices.begin(), item.vertices.end());
                const GLuint texture = Texture(item.texture);
                if (texture == s_.white)
                    for (size_t v = size_t(first); v < verts.size(); ++v)
                        verts[v].uv = {FontAtlas::kWhiteUv, FontAtlas::kWhiteUv};
                add(item, first, texture, 0);
            } else if (int style = TextVertices(item, verts); style >= 0) {
                add(item, first, 0, style);
            }
        }
        if (runs.empty()) return;
        gl.glBindBuffer(GL_ARRAY_BUFFER, s_.overlayVbo);
        gl.glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(OverlayDrawList::Vertex)), verts.data(),
                        GL_STREAM_DRAW);
        const GLint coverageAt = s_.OU("uCoverage");
        int coverage = -1;
        bool scissorOn = false;
        std::array<int, 4> scissor{-1, -1, -1, -1};
        GLuint bound = 0;
        gl.glDisable(GL_SCISSOR_TEST);
        for (const Run& run : runs) {
            if (run.clipped) {
                if (!scissorOn) gl.glEnable(GL_SCISSOR_TEST);
                if (run.scissor != scissor)
                    gl.glScissor(run.scissor[0], run.scissor[1], run.scissor[2], run.scissor[3]);
                scissor = run.scissor;
            } else if (scissorOn) {
                gl.glDisable(GL_SCISSOR_TEST);
            }
            scissorOn = run.clipped;
            if (coverage != (run.texture ? 0 : 1)) {
                coverage = run.texture ? 0 : 1;
                gl.glUniform1i(coverageAt, coverage);
            }
            if (!run.texture) {
                bound = FontTexture(run.style);  // bound, with the glyphs added since it was last drawn
            } else if (run.texture != bound) {
                gl.glBindTexture(GL_TEXTURE_2D, run.texture);
                bound = run.texture;
            }
            gl.glDrawArrays(GL_TRIANGLES, run.first, rehearsal ? std::min(run.count, kRehearsalVertices) : run.count);
        }
        gl.glDisable(GL_SCISSOR_TEST);
    }

private:
    struct LightRec {
        Vector3 v, c;
        float range;
    };

    void Upload(const std::vector<WorldVertex>& v, GLenum mode)
    {
        if (v.empty() || programsOnly) return;
        gl.glBindVertexArray(s_.worldVao);
        gl.glBindBuffer(GL_ARRAY_BUFFER, s_.worldVbo);
        gl.glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(WorldVertex)), v.data(), GL_STREAM_DRAW);
        DrawVertices(mode, GLsizei(v.size()));
    }

    // Draws the bound vertex array's first `count` vertices (a few in a rehearsal) and counts them.
    void DrawVertices(GLenum mode, GLsizei count)
    {
        gl.glDrawArrays(mode, 0, rehearsal ? std::min(count, kRehearsalVertices) : count);
        Submitted(count);
    }

    // Counts the vertices of a draw just made, and hands what was drawn so far to the driver after
    // every few thousand triangles: the software rasteriser's threads start shading only at a flush,
    // so without one they wait until the frame is read back while this thread sets up every triangle.
    void Submitted(GLsizei vertices)
    {
        sinceFlush_ += vertices;
        if (sinceFlush_ < kFlushVertices) return;
        gl.glFlush();
        sinceFlush_ = 0;
    }

public:
    // Hands the world drawn since the last flush to the rasteriser's threads, so they shade it while
    // this thread lays out and sets up the overlay rather than after the frame is read back.
    void FlushWorld()
    {
        if (sinceFlush_ == 0) return;
        gl.glFlush();
        sinceFlush_ = 0;
    }

private:
    void SetFrameUniforms(const WorldProgram& p)
    {
        gl.glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, viewProj_.values.data());
        gl.glUniform1i(p.tex, 0);
        gl.glUniform3f(p.camPos, camPos_.x, camPos_.y, camPos_.z);
        Color amb = RenderSettings::GetAmbientLight() * RenderSettings::GetAmbientIntensity();
        gl.glUniform3f(p.ambient, amb.r, amb.g, amb.b);
        for (size_t i = 0; i < dirs_.size(); ++i) {
            gl.glUniform3f(p.dirDir[i], dirs_[i].v.x, dirs_[i].v.y, dirs_[i].v.z);
            gl.glUniform3f(p.dirCol[i], dirs_[i].c.x, dirs_[i].c.y, dirs_[i].c.z);
        }
        for (size_t i = 0; i < points_.size(); ++i) {
            gl.glUniform3f(p.pointPos[i], points_[i].v.x, points_[i].v.y, points_[i].v.z);
            gl.glUniform3f(p.pointCol[i], points_[i].c.x, points_[i].c.y, points_[i].c.z);
            gl.glUniform1f(p.pointRange[i], points_[i].range);
        }
        Color fc = RenderSettings::GetFogColor();
        gl.glUniform3f(p.fogColor, fc.r, fc.g, fc.b);
        const float density = RenderSettings::GetFogDensity();
        gl.glUniform1f(p.fogExp2, density * density * 1.44269504f);  // log2(e)
    }

    // Makes the world program for a surface current, with this pass's uniforms; false when it cannot be had.
    bool UseWorld(bool textured, bool lit, bool fog, bool vertexColor, bool vertexLight)
    {
        WorldKind kind{textured, lit, fog, vertexColor, int(dirs_.size()), int(points_.size()), vertexLight};
        WorldProgram* p = s_.World(kind);
        if (!p) return false;
        if (s_.worldInUse != p) {
            gl.glUseProgram(p->id);
            s_.worldInUse = p;
        }
        if (p->pass != s_.pass) {
            SetFrameUniforms(*p);
            p->pass = s_.pass;
        }
        return true;
    }

    // The program, colour, texture placement and texture of a surface; the colour and placement are
    // set only when they differ, bit for bit, from what the program holds. The model matrix comes
    // from the vertex stream: a mesh's instance buffer, or the constant SetModel sets.
    bool SetSurface(const Color& color, GLuint tex, Vector2 offset, Vector2 scale, bool lit, bool fog, bool vertexColor,
                    bool vertexLight, bool sampled)
    {
        if (!UseWorld(sampled, lit, fog, vertexColor, vertexLight)) return false;
        WorldProgram& p = *s_.worldInUse;
        const std::array<float, 4> c{color.r, color.g, color.b, color.a}, uv{offset.x, offset.y, scale.x, scale.y};
        if (!p.surfaceSet || std::memcmp(c.data(), p.colorNow.data(), sizeof c) != 0) {
            gl.glUniform4f(p.color, c[0], c[1], c[2], c[3]);
            p.colorNow = c;
        }
        if (!p.surfaceSet || std::memcmp(uv.data(), p.uvNow.data(), sizeof uv) != 0) {
            gl.glUniform4f(p.uvST, uv[0], uv[1], uv[2], uv[3]);
            p.uvNow = uv;
        }
        p.surfaceSet = true;
        gl.glBindTexture(GL_TEXTURE_2D, tex);
        return true;
    }
    bool SetSurface(const Matrix4x4& model, const Color& color, GLuint tex, Vector2 offset, Vector2 scale, bool lit,
                    bool fog, bool vertexColor)
    {
        for (GLuint c = 0; c < 4; ++c) s_.vertexAttrib4fv(kModelAttribute + c, model.values.data() + 4 * c);
        return SetSurface(color, tex, offset, scale, lit, fog, vertexColor, false, tex != s_.white);
    }
    bool SetSurface(const Matrix4x4& model, const Color& color, GLuint tex, Vector2 offset, Vector2 scale, bool lit)
    {
        Blend(true);
        Cull(0);
        return SetSurface(model, color, tex, offset, scale, lit, fog_, true);
    }

    // Blending on or off, changed only when it differs. A surface whose every pixel comes out with full
    // alpha is drawn without it: source-over blending then writes the source as it is, and the
    // rasteriser need not read the target.
    void Blend(bool on)
    {
        if (on == blending_) return;
        if (on)
            gl.glEnable(GL_BLEND);
        else
            gl.glDisable(GL_BLEND);
        blending_ = on;
    }

    // Culls the faces whose window winding is not `front` (GL_CW or GL_CCW); 0 draws every face.
    void Cull(GLenum front)
    {
        if (front == cullFront_) return;
        if (!front)
            gl.glDisable(GL_CULL_FACE);
        else if (!cullFront_)
            gl.glEnable(GL_CULL_FACE);
        if (front) gl.glFrontFace(front);
        cullFront_ = front;
    }

    // Whether the box lies wholly beyond the camera's near plane, so nothing in it is cut open by
    // the near clip and the camera is outside it.
    bool BeyondNearPlane(const Bounds& b) const
    {
        const Vector3 mn = b.Min(), mx = b.Max();
        const auto& m = viewProj_.values;
        for (int i = 0; i < 8; ++i) {
            const Vector3 c{(i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z};
            // Clip-space z + w: the near plane clips where it is negative.
            const float zw = (m[2] + m[3]) * c.x + (m[6] + m[7]) * c.y + (m[10] + m[11]) * c.z + m[14] + m[15];
            if (!(zw > 0)) return false;
        }
        return true;
    }

    // The winding faces turned towards the camera have on the window, for a closed mesh of volume
    // sign `closedSign` drawn with `model`; 0 when the matrices fold space flat.
    GLenum FrontWinding(int closedSign, const Matrix4x4& model) const
    {
        // A map of negative determinant mirrors windings; the outside of a surface of positive volume
        // winds clockwise on the window through a map of positive determinant (the clip-space depth
        // axis points away from the eye).
        const float det = viewProjDet_ * model.Determinant();
        if (!(std::fabs(det) > 0) || !std::isfinite(det)) return 0;
        return (det > 0) == (closedSign > 0) ? GL_CW : GL_CCW;
    }

    // A dome around the camera shading the sky colour from a pale horizon to a deeper zenith, behind
    // everything: at the far end of the depth range, where only pixels nothing opaque covers pass the
    // test, writing no depth (no fog, no light).
    void DrawSkyDome(const Camera& cam)
    {
        std::shared_ptr<Material> sky = RenderSettings::GetSkybox();
        if (!sky) return;
        const SkyGradient g = SkyGradientOf(RenderSettings::SkyColor(cam.GetBackgroundColor()));
        const float radius = std::max(1.0f, cam.GetFarClipPlane() * 0.5f);
        if (!SetSurface(Matrix4x4::Translate(camPos_), Color::White(), s_.white, {}, {1, 1}, false, false, true))
            return;
        Cull(0);
        gl.glDepthRange(1.0, 1.0);
        gl.glDepthMask(GL_FALSE);
        Blend(false);
        if (!programsOnly) {
            // The dome's vertices depend on nothing but its colours and radius: built and handed to the
            // driver again only when one of them changes.
            const std::array<float, 7> key{g.horizon.r, g.horizon.g, g.horizon.b, g.zenith.r,
                                           g.zenith.g,  g.zenith.b,  radius};
            const bool made = !s_.skyVao;
            if (made) {
                gl.glGenVertexArrays(1, &s_.skyVao);
                gl.glGenBuffers(1, &s_.skyVbo);
            }
            gl.glBindVertexArray(s_.skyVao);
            gl.glBindBuffer(GL_ARRAY_BUFFER, s_.skyVbo);
            if (made) SetWorldAttributes();
            if (s_.skyVertices == 0 || std::memcmp(key.data(), s_.skyKey.data(), sizeof key) != 0) {
                SkyDomeVertices(g, radius, s_.scratch);
                gl.glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(s_.scratch.size() * sizeof(WorldVertex)), s_.scratch.data(),
                                GL_STATIC_DRAW);
                s_.skyVertices = GLsizei(s_.scratch.size());
                s_.skyKey = key;
            }
            DrawVertices(GL_TRIANGLES, s_.skyVertices);
        }
        gl.glDepthMask(GL_TRUE);
        gl.glDepthRange(0.0, 1.0);
    }

    // The dome's triangles for a sky of gradient `g` and `radius` around the origin, into `out`.
    static void SkyDomeVertices(const SkyGradient& g, float radius, std::vector<WorldVertex>& out)
    {
        constexpr int kSegments = 24;
        // Elevations in degrees and the share of the zenith colour at each ring.
        constexpr float kRings[][2] = {{-90, 0}, {-5, 0}, {8, 0.35f}, {25, 0.7f}, {55, 0.95f}, {90, 1}};
        out.clear();
        auto at = [&](int ring, int seg) {
            float el = kRings[ring][0] * Mathf::Deg2Rad, az = 2.0f * Mathf::PI * float(seg) / float(kSegments);
            Color c = Color::Lerp(g.horizon, g.zenith, kRings[ring][1]);
            Vector3 p{std::cos(el) * std::cos(az) * radius, std::sin(el) * radius,
                      std::cos(el) * std::sin(az) * radius};
            return WorldVertex{p.x, p.y, p.z, 0, 1, 0, 0, 0, c.r, c.g, c.b, 1};
        };
        constexpr int kRingCount = int(sizeof kRings / sizeof kRings[0]);
        for (int r = 0; r + 1 < kRingCount; ++r)
            for (int k = 0; k < kSegments; ++k) {
                WorldVertex a = at(r, k), b = at(r, k + 1), c = at(r + 1, k + 1), d = at(r + 1, k);
                out.insert(out.end(), {a, b, c, a, c, d});
            }
    }

    // Whether every sub-mesh of the renderer comes out with full alpha.
    bool OpaqueMesh(MeshRenderer& mr, MeshFilter& filter)
    {
        if (!filter.GetSharedMesh()) return false;
        const auto& mats = mr.GetSharedMaterials();
        for (int sub = 0; sub < filter.GetSharedMesh()->GetSubMeshCount(); ++sub) {
            std::shared_ptr<Material> mat = mats.empty() ? nullptr : mats[std::min(size_t(sub), mats.size() - 1)];
            if (!mat) continue;
            bool texOpaque = true;
            Texture(mat->GetMainTexture(), &texOpaque);
            if (!texOpaque || mat->GetColor().a < 1.0f) return false;
        }
        return true;
    }

    // The surfaces of a seen mesh renderer, one per sub-mesh, and the winding its faces are culled by.
    // False when it draws nothing (no mesh).
    bool MeshSurfaces(const Seen& seen, const Matrix4x4& model, MeshEntry*& buffer, GLenum& cull,
                      std::vector<Surface>& out)
    {
        out.clear();
        if (!seen.filter || !seen.filter->GetSharedMesh()) return false;
        const Mesh& mesh = *seen.filter->GetSharedMesh();
        buffer = &MeshBuffer(seen.filter->GetSharedMesh());
        if (seen.mayCull && !buffer->closedKnown) {
            buffer->closedSign = ClosedSign(mesh);
            buffer->closedKnown = true;
        }
        cull = seen.mayCull && buffer->closedSign ? FrontWinding(buffer->closedSign, model) : 0;
        const auto& mats = seen.mesh->GetSharedMaterials();
        for (int sub = 0; sub < mesh.GetSubMeshCount(); ++sub) {
            Surface surface;
            surface.drawn = !mesh.GetTriangles(sub).empty();
            if (surface.drawn) {
                std::shared_ptr<Material> mat = mats.empty() ? nullptr : mats[std::min(size_t(sub), mats.size() - 1)];
                const Color color = mat ? mat->GetColor() : Color(1, 0, 1, 1);
                const Vector2 offset = mat ? mat->GetMainTextureOffset() : Vector2();
                const Vector2 scale = mat ? mat->GetMainTextureScale() : Vector2(1, 1);
                surface.values = {color.r, color.g, color.b, color.a, offset.x, offset.y, scale.x, scale.y};
                bool texOpaque = true;
                surface.tex = Texture(mat ? mat->GetMainTexture() : nullptr, &texOpaque);
                surface.lit = !mat || !IsUnlit(mat->GetShader());
                surface.blend = !(texOpaque && color.a >= 1.0f);
            }
            out.push_back(surface);
        }
        return true;
    }

    // Draws the group's instances, sub-mesh by sub-mesh, in parts of at most about kFlushVertices
    // vertices so the rasteriser's threads shade the first parts while the rest are set up.
    void DrawGroup(const MeshGroup& group)
    {
        const MeshEntry& buffer = *group.buffer;
        Cull(group.cull);
        for (size_t sub = 0; sub < group.surfaceCount; ++sub) {
            const Surface& surface = surfaces_[group.firstSurface + sub];
            if (!surface.drawn) continue;
            const auto& v = surface.values;
            // Plain mesh surfaces sample the white texel, which reads as exactly 1: they share the textured
            // surfaces' program, and the driver's code for them, at the cost of one texel fetch a pixel.
            if (!SetSurface({v[0], v[1], v[2], v[3]}, surface.tex, {v[4], v[5]}, {v[6], v[7]}, surface.lit, fog_, false,
                            buffer.flatNormals, true))
                continue;
            Blend(surface.blend);
            const GLsizei count = buffer.counts[sub];
            if (count == 0) continue;
            gl.glBindVertexArray(buffer.vao);
            gl.glBindBuffer(GL_ARRAY_BUFFER, s_.instanceVbo);
            const void* indices = reinterpret_cast<const void*>(uintptr_t(buffer.firsts[sub]) * sizeof(GLuint));
            if (rehearsal) {
                if (programsOnly) continue;
                for (GLuint c = 0; c < 4; ++c)
                    gl.glVertexAttribPointer(
                        kModelAttribute + c, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                        reinterpret_cast<const void*>(group.base * kInstanceStride + c * 4 * sizeof(float)));
                s_.drawElementsInstanced(GL_TRIANGLES, std::min(count, kRehearsalVertices), GL_UNSIGNED_INT, indices,
                                         1);
                continue;
            }
            for (size_t done = 0; done < group.count;) {
                const size_t room = size_t(std::max<GLsizei>(kFlushVertices - sinceFlush_, count)) / size_t(count);
                const size_t part = std::min(group.count - done, std::max<size_t>(room, 1));
                const uintptr_t at = (group.base + done) * kInstanceStride;
                for (GLuint c = 0; c < 4; ++c)
                    gl.glVertexAttribPointer(kModelAttribute + c, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                                             reinterpret_cast<const void*>(at + c * 4 * sizeof(float)));
                s_.drawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, indices, GLsizei(part));
                Submitted(count * GLsizei(part));
                done += part;
            }
        }
    }

    void DrawSprite(SpriteRenderer& sr)
    {
        const auto& sprite = sr.GetSprite();
        if (!sprite || !sprite->GetTexture()) return;
        Rect rect = sprite->GetRect();
        float ppu = sprite->GetPixelsPerUnit() > 0 ? sprite->GetPixelsPerUnit() : 100.0f;
        Vector2 pivot = sprite->GetPivot();
        float x0 = -pivot.x / ppu, y0 = -pivot.y / ppu, x1 = (rect.width - pivot.x) / ppu,
              y1 = (rect.height - pivot.y) / ppu;
        float tw = float(std::max(1, sprite->GetTexture()->GetWidth())),
              th = float(std::max(1, sprite->GetTexture()->GetHeight()));
        float u0 = rect.x / tw, v0 = rect.y / th, u1 = (rect.x + rect.width) / tw, v1 = (rect.y + rect.height) / th;
        if (sr.GetFlipX()) std::swap(u0, u1);
        if (sr.GetFlipY()) std::swap(v0, v1);
        auto mat = sr.GetSharedMaterial();
        Color tint = sr.GetColor() * (mat ? mat->GetColor() : Color::White());
        if (!SetSurface(sr.GetTransform()->LocalToWorldMatrix(), tint, Texture(sprite->GetTexture()), {}, {1, 1},
                        false))
            return;
        s_.scratch.assign({{x0, y0, 0, 0, 0, -1, u0, v0, 1, 1, 1, 1},
                           {x1, y0, 0, 0, 0, -1, u1, v0, 1, 1, 1, 1},
                           {x1, y1, 0, 0, 0, -1, u1, v1, 1, 1, 1, 1},
                           {x0, y0, 0, 0, 0, -1, u0, v0, 1, 1, 1, 1},
                           {x1, y1, 0, 0, 0, -1, u1, v1, 1, 1, 1, 1},
                           {x0, y1, 0, 0, 0, -1, u0, v1, 1, 1, 1, 1}});
        Upload(s_.scratch, GL_TRIANGLES);
    }

    void PushQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color ca, Color cb)
    {
        auto v = [](Vector3 p, Color k, float u, float t) {
            return WorldVertex{p.x, p.y, p.z, 0, 1, 0, u, t, k.r, k.g, k.b, k.a};
        };
        s_.scratch.insert(s_.scratch.end(), {v(a, ca, 0, 0), v(b, cb, 1, 0), v(c, cb, 1, 1), v(a, ca, 0, 0),
                                             v(c, cb, 1, 1), v(d, ca, 0, 1)});
    }

    void DrawLine(LineRenderer& lr)
    {
        std::vector<Vector3> pts = lr.GetWorldPositions();
        if (lr.loop && pts.size() > 2) pts.push_back(pts.front());
        if (pts.size() < 2) return;
        auto mat = lr.GetSharedMaterial();
        if (!SetSurface(Matrix4x4::Identity(), mat ? mat->GetColor() : Color::White(),
                        Texture(mat ? mat->GetMainTexture() : nullptr), {}, {1, 1}, false))
            return;
        s_.scratch.clear();
        float n = float(pts.size() - 1);
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            float t0 = float(i) / n, t1 = float(i + 1) / n;
            float w0 = Mathf::Lerp(lr.startWidth, lr.endWidth, t0) * lr.widthMultiplier * 0.5f;
            float w1 = Mathf::Lerp(lr.startWidth, lr.endWidth, t1) * lr.widthMultiplier * 0.5f;
            Vector3 dir = pts[i + 1] - pts[i];
            Vector3 side = Vector3::Cross(dir, camPos_ - pts[i]).Normalized();
            Color c0 = Color::Lerp(lr.startColor, lr.endColor, t0), c1 = Color::Lerp(lr.startColor, lr.endColor, t1);
            PushQuad(pts[i] - side * w0, pts[i + 1] - side * w1, pts[i + 1] + side * w1, pts[i] + side * w0, c0, c1);
        }
        Upload(s_.scratch, GL_TRIANGLES);
    }

    void DrawParticles(ParticleSystem& p)
    {
        const ParticleMainModule& m = p.Main();
        const std::vector<float>& lives = p.Lives();
        if (lives.empty()) return;
        if (!SetSurface(Matrix4x4::Identity(), Color::White(), s_.white, {}, {1, 1}, false)) return;
        Transform* t = p.GetTransform();
        Vector3 origin = t->GetPosition();
        float half = m.startSize * 0.5f;
        s_.scratch.clear();
        for (size_t i = 0; i < lives.size(); ++i) {
            float age = std::max(0.0f, m.startLifetime - lives[i]);
            Vector3 c = origin + t->GetRotation() * ParticleDirection(i) * (m.startSpeed * age);
            Color col = m.startColor;
            col.a *= m.startLifetime > 0 ? std::clamp(lives[i] / m.startLifetime, 0.0f, 1.0f) : 1.0f;
            Vector3 r = camRight_ * half, u = camUp_ * half;
            PushQuad(c - r - u, c + r - u, c + r + u, c - r + u, col, col);
        }
        Upload(s_.scratch, GL_TRIANGLES);
    }

    void DrawDebugLines(const std::vector<RenderSystem::Line>& lines)
    {
        if (lines.empty()) return;
        if (!SetSurface(Matrix4x4::Identity(), Color::White(), s_.white, {}, {1, 1}, false)) return;
        s_.scratch.clear();
        for (const auto& l : lines) {
            s_.scratch.push_back(
                {l.start.x, l.start.y, l.start.z, 0, 1, 0, 0, 0, l.color.r, l.color.g, l.color.b, l.color.a});
            s_.scratch.push_back(
                {l.end.x, l.end.y, l.end.z, 0, 1, 0, 0, 0, l.color.r, l.color.g, l.color.b, l.color.a});
        }
        Upload(s_.scratch, GL_LINES);
    }

    // Appends the glyph quads of a text item; the font style they sample, or -1 when nothing shows.
    int TextVertices(const OverlayDrawList::Item& item, std::vector<OverlayDrawList::Vertex>& verts)
    {
        int style = item.bold ? 1 : 0;
        if (!s_.fontTried[style]) {
            s_.fontTried[style] = true;
            s_.font[style].Load(FontAtlas::DefaultFontPath(item.bold));
        }
        // Without the bold face the regular one draws bold text.
        if (!s_.font[style].IsLoaded() && style == 1) {
            style = 0;
            if (!s_.fontTried[0]) {
                s_.fontTried[0] = true;
                s_.font[0].Load(FontAtlas::DefaultFontPath(false));
            }
        }
        FontAtlas& font = s_.font[style];
        if (!font.IsLoaded() || item.lines.empty()) return -1;
        // Screen pixels per local unit, so glyphs are rasterised at the size they are seen.
        float scale = std::sqrt(std::fabs(item.m[0] * item.m[3] - item.m[1] * item.m[2]));
        if (scale <= 0) return -1;
        int px = std::clamp(int(std::lround(item.fontSize * scale)), 4, 256);
        float toLocal = 1.0f / scale;
        float ascent = font.Ascender(px) * toLocal;
        float lineH = item.lineHeight;
        float total = lineH * float(item.lines.size());
        int col = item.alignment % 3, row = item.alignment / 3;
        float top = item.rect.y + item.rect.height;  // local y grows upward
        float y = row == 0 ? top : row == 1 ? item.rect.y + (item.rect.height + total) * 0.5f : item.rect.y + total;
        const size_t first = verts.size();
        for (const auto& line : item.lines) {
            // Glyphs advance as the font has them; a line wider than the layout measured is squeezed
            // to the layout's width so wrapping and alignment hold.
            float real = 0;
            std::vector<std::pair<uint32_t, Color>> chars;
            for (const auto& run : line.runs)
                for (uint32_t cp : FontAtlas::DecodeUtf8(run.text)) {
                    chars.emplace_back(cp, run.color);
                    real += font.Get(cp, px).advance * toLocal;
                }
            float squeeze = (line.width > 0 && real > line.width) ? line.width / real : 1.0f;
            float width = real * squeeze;
            float x = col == 0   ? item.rect.x
                      : col == 1 ? item.rect.x + (item.rect.width - width) * 0.5f
                                 : item.rect.x + item.rect.width - width;
            float baseline = y - (lineH - item.fontSize) * 0.5f - ascent;
            for (auto& [cp, color] : chars) {
                const FontAtlas::Glyph& g = font.Get(cp, px);
                if (g.width > 0 && g.height > 0) {
                    float gx0 = x + float(g.bearingX) * toLocal * squeeze;
                    float gx1 = gx0 + float(g.width) * toLocal * squeeze;
                    float gy1 = baseline + float(g.bearingY) * toLocal;
                    float gy0 = gy1 - float(g.height) * toLocal;
                    float u0 = float(g.x) / FontAtlas::kSize, u1 = float(g.x + g.width) / FontAtlas::kSize;
                    float v0 = float(g.y) / FontAtlas::kSize, v1 = float(g.y + g.height) / FontAtlas::kSize;
                    auto at = [&](float lx, float ly, float u, float v) {
                        return OverlayDrawList::Vertex{
                            {item.m[0] * lx + item.m[2] * ly + item.m[4], item.m[1] * lx + item.m[3] * ly + item.m[5]},
                            {u, v},
                            color};
                    };
                    // Atlas rows run top-down: the glyph's top is v0.
                    verts.insert(verts.end(), {at(gx0, gy0, u0, v1), at(gx1, gy0, u1, v1), at(gx1, gy1, u1, v0),
                                               at(gx0, gy0, u0, v1), at(gx1, gy1, u1, v0), at(gx0, gy1, u0, v0)});
                }
                x += g.advance * toLocal * squeeze;
            }
            y -= lineH;
        }
        return verts.size() > first ? style : -1;
    }

    // The atlas of font `style` as a texture, bound, uploaded again when glyphs were added.
    GLuint FontTexture(int style)
    {
        if (!s_.fontTex[style]) {
            gl.glGenTextures(1, &s_.fontTex[style]);
            gl.glBindTexture(GL_TEXTURE_2D, s_.fontTex[style]);
            gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        gl.glBindTexture(GL_TEXTURE_2D, s_.fontTex[style]);
        FontAtlas& font = s_.font[style];
        if (s_.fontVersion[style] != font.Version()) {
            // Only the rows glyphs reach, and the full-coverage block's, are ever sampled: the rest of the
            // texture is neither written nor read. The rows stay those ever in use, so a refilled atlas
            // clears the texture's rows of glyphs it dropped too.
            constexpr int kBlock = FontAtlas::kSize - FontAtlas::kWhiteSide;
            if (s_.fontRows[style] == 0) {
                gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kSize, FontAtlas::kSize, 0, GL_RED,
                                GL_UNSIGNED_BYTE, nullptr);
                gl.glTexSubImage2D(GL_TEXTURE_2D, 0, 0, kBlock, FontAtlas::kSize, FontAtlas::kWhiteSide, GL_RED,
                                   GL_UNSIGNED_BYTE, font.Pixels() + size_t(kBlock) * FontAtlas::kSize);
            }
            s_.fontRows[style] = std::max(s_.fontRows[style], font.RowsInUse());
            gl.glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, FontAtlas::kSize, s_.fontRows[style], GL_RED, GL_UNSIGNED_BYTE,
                               font.Pixels());
            s_.fontVersion[style] = font.Version();
        }
        return s_.fontTex[style];
    }

    // About 13,000 triangles: a few parts per busy frame. Each part costs the rasteriser a pass over
    // its tiles, so parts much smaller than this lose more than the overlap gains.
    static constexpr GLsizei kFlushVertices = 40000;

    GlRenderer::State& s_;
    GLsizei sinceFlush_ = 0;  // vertices drawn since the last flush
    std::vector<LightRec> dirs_, points_;
    Vector3 camPos_, camRight_, camUp_;
    Matrix4x4 viewProj_;
    float viewProjDet_ = 0;
    bool fog_ = false;
    bool blending_ = true;
    GLenum cullFront_ = 0;  // the winding of the faces kept while faces are culled; 0: none culled
    // A renderer with the keys the camera draws it in order of.
    struct Queued {
        int queue, sortingOrder;
        Renderer* renderer;
    };
    std::vector<Queued> queued_;
    std::vector<Seen> seen_;

    std::vector<Surface> surfaces_, candidate_;
    std::vector<MeshGroup> groups_;
    std::vector<Step> plan_;
    std::vector<size_t> memberGroup_;  // per seen_ entry: its group, or npos
    std::vector<Matrix4x4> models_;    // per seen_ entry that draws a mesh

    // Whether opaque seen_ entry `i` may be drawn with group `g`, ahead of the entries seen since the
    // group's first member: where none of their boxes comes near its box, no pixel of one can be at
    // the depth of a pixel of another, so the order cannot change which one shows (the later of two
    // at equal depths wins). Near: within a few steps of the depth buffer at their distance, for a
    // perspective (`nearClip`) or orthographic (`farClip`) camera, and of float rounding.
    bool MayJoin(size_t g, size_t i, float nearClip, float farClip) const
    {
        const Bounds& a = seen_[i].bounds;
        const float eye = std::max({std::fabs(camPos_.x), std::fabs(camPos_.y), std::fabs(camPos_.z)});
        for (size_t k = groups_[g].first + 1; k < i; ++k) {
            if (memberGroup_[k] == g || memberGroup_[k] == size_t(-1)) continue;
            const Bounds& b = seen_[k].bounds;
            const float z = std::max(seen_[i].distance, seen_[k].distance);
            const float margin =
                (z * z / std::max(nearClip, 1e-6f) + std::fabs(farClip)) / float(1 << 22) + 1e-4f * (1 + z + eye);
            const Vector3 d = a.center - b.center, reach = a.extents + b.extents;
            if (!(std::fabs(d.x) > reach.x + margin || std::fabs(d.y) > reach.y + margin ||
                  std::fabs(d.z) > reach.z + margin))
                return false;
        }
        return true;
    }

    // Orders what seen_ holds into plan_ and fills the instance buffer. Mesh renderers with the same
    // mesh, surfaces and culling are one group: within a run of opaque ones wherever they stand, when
    // MayJoin allows (the group goes where its nearest member stood, so the run is still drawn from
    // near to far), and consecutive ones elsewhere (what blends keeps its order). `sky`: the sky dome
    // is due, before the first renderer that is not opaque.
    void PlanDraws(bool sky, float nearClip, float farClip)
    {
        constexpr size_t npos = size_t(-1);
        plan_.clear();
        groups_.clear();
        surfaces_.clear();
        memberGroup_.assign(seen_.size(), npos);
        models_.resize(seen_.size());
        size_t runGroups = 0;  // the first group of the current run of opaque renderers
        for (size_t i = 0; i < seen_.size(); ++i) {
            const Seen& seen = seen_[i];
            if (sky && !seen.opaque) {
                plan_.push_back({Step::Kind::Sky, 0});
                sky = false;
            }
            if (!seen.opaque) runGroups = groups_.size();
            if (!seen.mesh) {
                plan_.push_back({Step::Kind::Other, i});
                continue;
            }
            MeshEntry* buffer = nullptr;
            GLenum cull = 0;
            models_[i] = seen.mesh->GetTransform()->LocalToWorldMatrix();
            if (!MeshSurfaces(seen, models_[i], buffer, cull, candidate_)) continue;
            auto same = [&](const MeshGroup& g) {
                return g.buffer == buffer && g.cull == cull && g.surfaceCount == candidate_.size() &&
                       std::equal(candidate_.begin(), candidate_.end(),
                                  surfaces_.begin() + std::ptrdiff_t(g.firstSurface));
            };
            size_t group = npos;
            if (seen.opaque) {
                // The latest group it matches, which it would be moved the least to join.
                for (size_t g = groups_.size(); g-- > runGroups;)
                    if (same(groups_[g])) {
                        if (MayJoin(g, i, nearClip, farClip)) group = g;
                        break;
                    }
            } else if (!plan_.empty() && plan_.back().kind == Step::Kind::Meshes && same(groups_[plan_.back().index])) {
                group = plan_.back().index;
            }
            if (group == npos) {
                group = groups_.size();
                groups_.push_back({buffer, cull, surfaces_.size(), candidate_.size(), 0, 0, i});
                surfaces_.insert(surfaces_.end(), candidate_.begin(), candidate_.end());
                plan_.push_back({Step::Kind::Meshes, group});
                if (!seen.opaque) runGroups = groups_.size();
            }
            memberGroup_[i] = group;
            ++groups_[group].count;
        }
        if (sky) plan_.push_back({Step::Kind::Sky, 0});
        // Each group's matrices together, its members in the order they were seen.
        size_t total = 0;
        for (MeshGroup& g : groups_) {
            g.base = total;
            total += g.count;
            g.count = 0;
        }
        std::vector<float>& data = s_.instanceScratch;
        data.resize(total * 16);
        for (size_t i = 0; i < seen_.size(); ++i) {
            if (memberGroup_[i] == npos) continue;
            MeshGroup& g = groups_[memberGroup_[i]];
            std::memcpy(data.data() + (g.base + g.count++) * 16, models_[i].values.data(), kInstanceStride);
        }
        if (total == 0) return;
        gl.glBindBuffer(GL_ARRAY_BUFFER, s_.instanceVbo);
        gl.glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STREAM_DRAW);
    }
};

}  // namespace

void GlRenderer::DrawFrame(int width, int height, const OverlayDrawList* overlay)
{
    [[maybe_unused]] DriverCalls driver;
    Settle();
    State& s = *s_;
    if (s.ownsContext) gl.eglMakeCurrent(s.display, EGL_NO_SURFACE, EGL_NO_SURFACE, s.context);
    if (width < 1 || height < 1 || width > s.maxSize || height > s.maxSize) {
        // A screen the driver cannot hold is refused rather than allocated; reads fall back to the
        // composed clear colours.
        if (!s.warnedSize)
            Log::Warning("GlRenderer: a screen of " + std::to_string(width) + "x" + std::to_string(height) +
                         " cannot be drawn (largest side " + std::to_string(s.maxSize) + ").");
        s.warnedSize = true;
        return;
    }
    FrameDrawer d(s);
    d.SweepTextures();
    d.CollectLights();
    std::vector<Camera*> cams = Camera::AllCameras();
    for (Camera* c : cams)
        if (c->GetTargetTexture()) DrawCameraToTarget(*c);
    // An overlay item that paints the whole screen opaque hides the cameras and the items below it.
    const size_t cover = overlay ? d.CoveringItem(*overlay, width, height) : 0;
    const bool camerasShown = !overlay || cover == overlay->items.size();
    const bool release = releasePagesWhileDrawing && LoadedPages::kOwnPagesReleasable;
    // Where pages are read back with their neighbours, each part of the frame leaves many more of them
    // resident, and they are let go of between the parts as well.
    const bool betweenParts = release && !LoadedPages::ReadingBackSingly();
    if (release && camerasShown) {
        // The driver generates the code that sets up each program's triangles when it first draws, with its
        // whole code generator, and keeps it on no disk. Drawing the cameras once into a few pixels of a
        // small target, before the screen's buffers exist, builds all of it while less is held; the
        // generator's pages are then dropped, and the frame itself builds nothing.
        {
            const ScratchTarget target(FrameDrawer::kRehearsalSide);
            // Where pages come back with their neighbours, the programs are linked in a first pass and drawn
            // with in a second, so the shader compiler's pages and the code generator's are not resident together.
            for (const bool programsOnly : {true, false}) {
                if (programsOnly && !betweenParts) continue;
                FrameDrawer rehearsal(s);
                rehearsal.rehearsal = true;
                rehearsal.programsOnly = programsOnly;
                rehearsal.CollectLights();
                for (Camera* c : ScreenCamerasShown(cams, width, height)) rehearsal.DrawCamera(*c, width, height);
                if (programsOnly) LoadedPages::ReleaseAll();
            }
            gl.glFlush();
        }
        LoadedPages::ReleaseAll();
    }
    if (release && overlay) {
        // The overlay too: its font atlases, textures and the driver's code for its draws are made in a few
        // pixels, before the screen's buffers exist.
        {
            const ScratchTarget target(FrameDrawer::kRehearsalSide);
            FrameDrawer rehearsal(s);
            rehearsal.rehearsal = true;
            rehearsal.DrawOverlay(*overlay, FrameDrawer::kRehearsalSide, FrameDrawer::kRehearsalSide,
                                  cover == overlay->items.size() ? 0 : cover);
            gl.glFlush();
        }
        LoadedPages::ReleaseAll();
    }
    EnsureTarget(s.fbo, s.color, s.depth, s.fboW, s.fboH, width, height);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
    gl.glDisable(GL_SCISSOR_TEST);
    gl.glClearColor(0, 0, 0, 1);
    gl.glClearDepth(1.0);
    gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (camerasShown)
        for (Camera* c : ScreenCamerasShown(cams, width, height)) d.DrawCamera(*c, width, height);
    if (betweenParts) LoadedPages::ReleaseAll();
    if (overlay) {
        const size_t from = cover == overlay->items.size() ? 0 : cover;
        // Not while pages are released for a picture: there the peak of memory counts, and one more
        // flush can keep one more of the driver's scenes alive at once.
        if (from < overlay->items.size() && !release) d.FlushWorld();
        d.DrawOverlay(*overlay, width, height, from);
    }
    if (betweenParts) LoadedPages::ReleaseAll();
    frameWidth_ = width;
    frameHeight_ = height;
    frameRead_ = false;
}

namespace {

// The screen is opaque whatever was blended into it: alpha set a pixel's word at a time.
void SetOpaque(Color32* pixels, size_t count)
{
    static_assert(sizeof(Color32) == sizeof(uint32_t));
    uint32_t opaque = 0;
    const Color32 fullAlpha{0, 0, 0, 255};
    std::memcpy(&opaque, static_cast<const void*>(&fullAlpha), sizeof opaque);
    auto* bytes = reinterpret_cast<unsigned char*>(pixels);
    for (size_t i = 0; i < count; ++i) {
        uint32_t word;
        std::memcpy(&word, bytes + i * 4, sizeof word);
        word |= opaque;
        std::memcpy(bytes + i * 4, &word, sizeof word);
    }
}

}  // namespace

const std::vector<Color32>& GlRenderer::FramePixels() const
{
    if (frameRead_) return frame_;
    frame_.resize(size_t(frameWidth_) * size_t(frameHeight_));
    // A band of about 128 KB at a time: its alpha is set while the rows just copied are still in cache.
    const int band = std::max(1, int((size_t(128) << 10) / (size_t(std::max(frameWidth_, 1)) * sizeof(Color32))));
    for (int first = 0; first < frameHeight_; first += band)
        ReadFrameRows(first, std::min(band, frameHeight_ - first), frame_.data() + size_t(first) * size_t(frameWidth_));
    frameRead_ = true;
    return frame_;
}

bool GlRenderer::ReadFrameRows(int first, int count, Color32* out) const
{
    if (first < 0 || count < 0 || count > frameHeight_ - first) return false;
    const size_t width = size_t(frameWidth_);
    if (frameRead_) {
        std::copy_n(frame_.data() + size_t(first) * width, size_t(count) * width, out);
        return true;
    }
    if (count == 0) return true;
    [[maybe_unused]] DriverCalls driver;
    Settle();
    State& s = *s_;
    if (s.ownsContext) gl.eglMakeCurrent(s.display, EGL_NO_SURFACE, EGL_NO_SURFACE, s.context);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
    gl.glReadPixels(0, first, frameWidth_, count, GL_RGBA, GL_UNSIGNED_BYTE, out);
    SetOpaque(out, size_t(count) * width);
    return true;
}

namespace {

// The pixels a camera's viewport covers on a screen of w x h, as its draw rounds them: x0, y0, x1, y1.
std::array<int, 4> ViewportPixels(const Camera& c, int w, int h)
{
    Rect pr = c.GetPixelRect();
    int x = int(std::lround(pr.x)), y = int(std::lround(pr.y));
    int x1 = x + int(std::lround(pr.width)), y1 = y + int(std::lround(pr.height));
    return {std::clamp(x, 0, w), std::clamp(y, 0, h), std::clamp(x1, 0, w), std::clamp(y1, 0, h)};
}

}  // namespace

std::vector<Camera*> GlRenderer::ScreenCamerasShown(const std::vector<Camera*>& cams, int width, int height)
{
    std::vector<Camera*> shown;
    for (size_t i = 0; i < cams.size(); ++i) {
        if (cams[i]->GetTargetTexture()) continue;
        const std::array<int, 4> a = ViewportPixels(*cams[i], width, height);
        bool hidden = false;
        for (size_t j = i + 1; j < cams.size() && !hidden; ++j) {
            const Camera& later = *cams[j];
            CameraClearFlags f = later.GetClearFlags();
            if (later.GetTargetTexture() || (f != CameraClearFlags::SolidColor && f != CameraClearFlags::Skybox))
                continue;
            const std::array<int, 4> b = ViewportPixels(later, width, height);
            hidden = b[0] <= a[0] && b[1] <= a[1] && b[2] >= a[2] && b[3] >= a[3];
        }
        if (!hidden) shown.push_back(cams[i]);
    }
    return shown;
}

void GlRenderer::DrawCameraToTarget(Camera& camera)
{
    [[maybe_unused]] DriverCalls driver;
    Settle();
    RenderTexture* target = camera.GetTargetTexture().get();
    if (!target || target->GetWidth() <= 0 || target->GetHeight() <= 0) return;
    State& s = *s_;
    if (target->GetWidth() > s.maxSize || target->GetHeight() > s.maxSize) return;
    if (s.ownsContext) gl.eglMakeCurrent(s.display, EGL_NO_SURFACE, EGL_NO_SURFACE, s.context);
    int w = target->GetWidth(), h = target->GetHeight();
    EnsureTarget(s.targetFbo, s.targetColor, s.targetDepth, s.targetW, s.targetH, w, h);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, s.targetFbo);
    // Start from what the target holds, so clear flags that keep colour keep it.
    std::vector<Color32> px = target->RawPixels();
    gl.glBindTexture(GL_TEXTURE_2D, s.targetColor);
    gl.glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    gl.glClearDepth(1.0);
    gl.glDisable(GL_SCISSOR_TEST);
    gl.glClear(GL_DEPTH_BUFFER_BIT);
    FrameDrawer d(s);
    d.CollectLights();
    d.DrawCamera(camera, w, h);
    gl.glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    target->StorePixels(std::move(px));
    if (s.fbo) gl.glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
}

void GlRenderer::ReleaseScreen()
{
    [[maybe_unused]] DriverCalls driver;
    Settle();
    State& s = *s_;
    if (!s.fbo) return;
    if (s.ownsContext) gl.eglMakeCurrent(s.display, EGL_NO_SURFACE, EGL_NO_SURFACE, s.context);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.glDeleteFramebuffers(1, &s.fbo);
    gl.glDeleteTextures(1, &s.color);
    gl.glDeleteRenderbuffers(1, &s.depth);
    s.fbo = s.color = s.depth = 0;
    s.fboW = s.fboH = 0;
    {
        // The driver holds the screen's buffers while they are its framebuffer: a clear of a few pixels
        // elsewhere makes it let go of them.
        const ScratchTarget target(1);
        gl.glDisable(GL_SCISSOR_TEST);
        gl.glClear(GL_COLOR_BUFFER_BIT);
        gl.glFlush();
    }
    std::vector<Color32>().swap(frame_);
    frameRead_ = true;
    frameWidth_ = frameHeight_ = 0;
}

void GlRenderer::PresentToWindow(int width, int height)
{
    [[maybe_unused]] DriverCalls driver;
    Settle();
    State& s = *s_;
    if (!s.fbo || width <= 0 || height <= 0) return;
    gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, s.fbo);
    gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl.glBlitFramebuffer(0, 0, s.fboW, s.fboH, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
}

}  // namespace engine
