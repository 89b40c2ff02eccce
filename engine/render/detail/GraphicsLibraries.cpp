/*
 * Opens shared libraries with dlopen and fills tables of function pointers from them. Each public
 * loader goes through Run, which performs the work once per process and hands the stored outcome
 * to later callers. The entries are resolved into a local table that is copied to the global one
 * only when all were found, so a failed load leaves the global table null. Callers need a true
 * result before they call through gl, sdl or ft.
 */
#include "engine/render/detail/GraphicsLibraries.h"

#include <dlfcn.h>

#include <mutex>

namespace engine::detail {

GlApi gl;
SdlApi sdl;
FreeTypeApi ft;

namespace {

// One attempt per library and process: the outcome, and the reason when it failed.
struct Attempt {
    std::once_flag once;
    bool ok = false;
    std::string error;
};

Attempt glAttempt, sdlAttempt, freeTypeAttempt;

// The first of `names` that opens; the handle stays open for the life of the process.
void* Open(std::initializer_list<const char*> names, std::string& error)
{
    for (const char* name : names) {
        if (void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL)) return handle;
        // Reading dlerror also clears it, so the text is fetched once and kept. Each failed name
        // overwrites the last message.
        const char* why = dlerror();
        error = why ? why : std::string("cannot open ") + name;
    }
    return nullptr;
}

template <typename F>
bool Find(void* library, const char* name, F& entry, std::string& error)
{
    entry = reinterpret_cast<F>(dlsym(library, name));
    if (!entry) error = std::string("no entry point ") + name;
    return entry != nullptr;
}

bool Run(Attempt& attempt, bool (*load)(std::string&), std::string& error)
{
    // The reason goes into the attempt, not the caller's string, because later callers skip the
    // load and still need it. Threads arriving during the first load wait here until the outcome
    // is set.
    std::call_once(attempt.once, [&] { attempt.ok = load(attempt.error); });
    // A fallback name that opens leaves the earlier name's message in attempt.error, so ok
    // decides, not the text.
    if (!attempt.ok) error = attempt.error;
    return attempt.ok;
}

bool OpenGl(std::string& error)
{
    void* egl = Open({"libEGL.so.1", "libEGL.so"}, error);
    void* opengl = egl ? Open({"libOpenGL.so.0", "libOpenGL.so", "libGL.so.1"}, error) : nullptr;
    if (!opengl) return false;
    GlApi api;
    bool ok = true;
#define ENGINE_FIND(name) ok = ok && Find(egl, #name, api.name, error);
    // EGL comes first because the OpenGL pass below calls api.eglGetProcAddress.
    ENGINE_EGL_FUNCTIONS(ENGINE_FIND)
#undef ENGINE_FIND
    if (!ok) return false;
        // Core entry points are exported by the dispatch library; the driver answers for any it lacks.
#define ENGINE_FIND(name)                                                          \
    if (ok) {                                                                      \
        void* entry = dlsym(opengl, #name);                                        \
        if (!entry) entry = reinterpret_cast<void*>(api.eglGetProcAddress(#name)); \
        api.name = reinterpret_cast<decltype(api.name)>(entry);                    \
        if (!entry) {                                                              \
            ok = false;                                                            \
            error = std::string("no entry point ") + #name;                        \
        }                                                                          \
    }
    ENGINE_GL_FUNCTIONS(ENGINE_FIND)
#undef ENGINE_FIND
    if (!ok) return false;
    gl = api;
    return true;
}

bool OpenSdl(std::string& error)
{
    void* library = Open({"libSDL2-2.0.so.0", "libSDL2.so"}, error);
    if (!library) return false;
    SdlApi api;
    bool ok = true;
#define ENGINE_FIND(name) ok = ok && Find(library, #name, api.name, error);
    // After the first missing entry the && skips the remaining lookups, so error names that one.
    ENGINE_SDL_FUNCTIONS(ENGINE_FIND)
#undef ENGINE_FIND
    if (ok) sdl = api;
    return ok;
}

bool OpenFreeType(std::string& error)
{
    void* library = Open({"libfreetype.so.6", "libfreetype.so"}, error);
    if (!library) return false;
    FreeTypeApi api;
    bool ok = true;
#define ENGINE_FIND(name) ok = ok && Find(library, #name, api.name, error);
    ENGINE_FREETYPE_FUNCTIONS(ENGINE_FIND)
#undef ENGINE_FIND
    if (ok) ft = api;
    return ok;
}

}  // namespace

bool LoadGl(std::string& error)
{
    return Run(glAttempt, OpenGl, error);
}

bool LoadSdl(std::string& error)
{
    return Run(sdlAttempt, OpenSdl, error);
}

bool LoadFreeType(std::string& error)
{
    return Run(freeTypeAttempt, OpenFreeType, error);
}

}  // namespace engine::detail
