#pragma once
// The window and picture libraries (OpenGL and EGL, SDL2, FreeType), opened on first use instead of
// linked, so that a run which draws nothing never loads them nor what they pull in. Each table holds
// the entry points the render room calls, under their own names; only the room's sources include this.
#define GL_GLEXT_PROTOTYPES 1
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/glcorearb.h>
#include <SDL2/SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

#define ENGINE_GL_FUNCTIONS(X)   \
    X(glActiveTexture)           \
    X(glAttachShader)            \
    X(glBindBuffer)              \
    X(glBindFramebuffer)         \
    X(glBindRenderbuffer)        \
    X(glBindTexture)             \
    X(glBindVertexArray)         \
    X(glBlendFuncSeparate)       \
    X(glBlitFramebuffer)         \
    X(glBufferData)              \
    X(glClear)                   \
    X(glClearColor)              \
    X(glClearDepth)              \
    X(glCompileShader)           \
    X(glCreateProgram)           \
    X(glCreateShader)            \
    X(glDeleteBuffers)           \
    X(glDeleteFramebuffers)      \
    X(glDeleteProgram)           \
    X(glDeleteRenderbuffers)     \
    X(glDeleteShader)            \
    X(glDeleteTextures)          \
    X(glDeleteVertexArrays)      \
    X(glDepthFunc)               \
    X(glDepthMask)               \
    X(glDepthRange)              \
    X(glDisable)                 \
    X(glDrawArrays)              \
    X(glDrawElements)            \
    X(glEnable)                  \
    X(glEnableVertexAttribArray) \
    X(glFrontFace)               \
    X(glFramebufferRenderbuffer) \
    X(glFlush)                   \
    X(glFramebufferTexture2D)    \
    X(glGenBuffers)              \
    X(glGenFramebuffers)         \
    X(glGenRenderbuffers)        \
    X(glGenTextures)             \
    X(glGenVertexArrays)         \
    X(glGetIntegerv)             \
    X(glGetProgramiv)            \
    X(glGetShaderInfoLog)        \
    X(glGetShaderiv)             \
    X(glGetString)               \
    X(glGetUniformLocation)      \
    X(glLinkProgram)             \
    X(glPixelStorei)             \
    X(glReadPixels)              \
    X(glRenderbufferStorage)     \
    X(glScissor)                 \
    X(glShaderSource)            \
    X(glTexImage2D)              \
    X(glTexParameteri)           \
    X(glTexSubImage2D)           \
    X(glUniform1f)               \
    X(glUniform1i)               \
    X(glUniform2f)               \
    X(glUniform3f)               \
    X(glUniform4f)               \
    X(glUniformMatrix4fv)        \
    X(glUseProgram)              \
    X(glVertexAttribPointer)     \
    X(glViewport)

#define ENGINE_EGL_FUNCTIONS(X) \
    X(eglBindAPI)               \
    X(eglCreateContext)         \
    X(eglDestroyContext)        \
    X(eglGetProcAddress)        \
    X(eglInitialize)            \
    X(eglMakeCurrent)

#define ENGINE_SDL_FUNCTIONS(X) \
    X(SDL_CreateWindow)         \
    X(SDL_DestroyWindow)        \
    X(SDL_GL_CreateContext)     \
    X(SDL_GL_DeleteContext)     \
    X(SDL_GL_GetDrawableSize)   \
    X(SDL_GL_MakeCurrent)       \
    X(SDL_GL_SetAttribute)      \
    X(SDL_GL_SetSwapInterval)   \
    X(SDL_GL_SwapWindow)        \
    X(SDL_GetError)             \
    X(SDL_GetKeyFromName)       \
    X(SDL_GetKeyName)           \
    X(SDL_GetScancodeFromKey)   \
    X(SDL_GetWindowID)          \
    X(SDL_GetWindowSize)        \
    X(SDL_InitSubSystem)        \
    X(SDL_PollEvent)            \
    X(SDL_PushEvent)            \
    X(SDL_QuitSubSystem)        \
    X(SDL_StartTextInput)

#define ENGINE_FREETYPE_FUNCTIONS(X) \
    X(FT_Done_Face)                  \
    X(FT_Done_FreeType)              \
    X(FT_Init_FreeType)              \
    X(FT_Load_Char)                  \
    X(FT_New_Face)                   \
    X(FT_Set_Pixel_Sizes)

namespace engine::detail {

#define ENGINE_LIBRARY_ENTRY(name) decltype(&::name) name = nullptr;

struct GlApi {
    ENGINE_GL_FUNCTIONS(ENGINE_LIBRARY_ENTRY)
    ENGINE_EGL_FUNCTIONS(ENGINE_LIBRARY_ENTRY)
};
struct SdlApi {
    ENGINE_SDL_FUNCTIONS(ENGINE_LIBRARY_ENTRY)
};
struct FreeTypeApi {
    ENGINE_FREETYPE_FUNCTIONS(ENGINE_LIBRARY_ENTRY)
};

#undef ENGINE_LIBRARY_ENTRY

/// The OpenGL and EGL entry points, filled by the first LoadGl that succeeds; all null before it.
extern GlApi gl;
/// The SDL2 entry points, filled by the first LoadSdl that succeeds; all null before it.
extern SdlApi sdl;
/// The FreeType entry points, filled by the first LoadFreeType that succeeds; all null before it.
extern FreeTypeApi ft;

/// Opens OpenGL and EGL once per process; false with `error` set when either or an entry point is missing.
bool LoadGl(std::string& error);
/// Opens SDL2 once per process; false with `error` set when it or an entry point is missing.
bool LoadSdl(std::string& error);
/// Opens FreeType once per process; false with `error` set when it or an entry point is missing.
bool LoadFreeType(std::string& error);

}  // namespace engine::detail
