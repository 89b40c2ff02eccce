/*
 * Runs the game's desktop window on SDL with an OpenGL 3.3 core context. Open builds it in steps,
 * subsystem, window, context, renderer, and hands the renderer to the RenderSystem, which must
 * outlive the window because the destructor detaches the renderer through it. After that, Poll
 * drains SDL's queue into the engine's own events and keeps Screen at the drawable size, while
 * Present puts the picture in the window. Injected events go through the same SDL queue, so they
 * reach the caller by way of Poll.
 */
#include "engine/render/GameWindow.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Application.h"
#include "engine/core/LeakCheckPause.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/detail/GraphicsLibraries.h"

namespace engine {

using detail::sdl;

struct GameWindow::State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

GameWindow::GameWindow() : s_(std::make_unique<State>()) {}

// Also runs when Open gives up halfway, so each handle is checked first. Open creates the object
// only after SDL_InitSubSystem succeeded, which is what the SDL_QuitSubSystem call here balances.
GameWindow::~GameWindow()
{
    [[maybe_unused]] LeakCheckPause system;
    // The renderer's objects live in this window's context: it goes first.
    if (render_) render_->AttachRenderer(nullptr);
    if (s_->context) sdl.SDL_GL_DeleteContext(s_->context);
    if (s_->window) sdl.SDL_DestroyWindow(s_->window);
    sdl.SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<GameWindow> GameWindow::Open(RenderSystem& render, const std::string& title, int width, int height,
                                             std::string& error)
{
    [[maybe_unused]] LeakCheckPause system;
    if (!detail::LoadSdl(error)) {
        error = "no video: " + error;
        return nullptr;
    }
    if (sdl.SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no video: ") + sdl.SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<GameWindow> w(new GameWindow());
    // These attributes must be set before the window is created, because SDL picks the window's
    // pixel format from them.
    sdl.SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    sdl.SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    sdl.SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    sdl.SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    w->s_->window = sdl.SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!w->s_->window) {
        error = std::string("no window: ") + sdl.SDL_GetError();
        return nullptr;
    }
    w->s_->context = sdl.SDL_GL_CreateContext(w->s_->window);
    if (!w->s_->context || sdl.SDL_GL_MakeCurrent(w->s_->window, w->s_->context) != 0) {
        error = std::string("no OpenGL 3.3 core context: ") + sdl.SDL_GetError();
        return nullptr;
    }
    // Asks for buffer swaps in step with the display. The result is ignored, so a driver that
    // refuses still gets a window.
    sdl.SDL_GL_SetSwapInterval(1);
    auto renderer = GlRenderer::CreateOnCurrentContext(error);
    if (!renderer) return nullptr;
    render.AttachRenderer(std::move(renderer));
    render.drawEveryFrame = true;
    // Set only once the renderer is attached, so a window that failed earlier leaves the
    // RenderSystem's renderer alone when it is destroyed.
    w->render_ = &render;
    // Uses the drawable size in pixels, which can differ from the width and height that were asked
    // for.
    Screen::SetResolution(w->Width(), w->Height(), false);
    sdl.SDL_StartTextInput();
    return w;
}

int GameWindow::Width() const
{
    int w = 0, h = 0;
    sdl.SDL_GL_GetDrawableSize(s_->window, &w, &h);
    return w;
}

int GameWindow::Height() const
{
    int w = 0, h = 0;
    sdl.SDL_GL_GetDrawableSize(s_->window, &w, &h);
    return h;
}

namespace {

// Gives SDL's key name in lower case, such as "left shift". The lambda takes an unsigned char
// because std::tolower is undefined for negative values.
std::string KeyName(SDL_Keycode key)
{
    std::string name = sdl.SDL_GetKeyName(key);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return name;
}

}  // namespace

// Empties the queue in one call. A branch that uses continue drops its event, and whatever leaves
// the switch by break is added to the result.
std::vector<GameWindow::Event> GameWindow::Poll()
{
    [[maybe_unused]] LeakCheckPause system;
    std::vector<Event> out;
    int winW = 1, winH = 1;
    sdl.SDL_GetWindowSize(s_->window, &winW, &winH);
    // Window coordinates run down from the top-left and may differ from drawable pixels (high DPI).
    float sx = float(Width()) / float(std::max(winW, 1)), sy = float(Height()) / float(std::max(winH, 1));
    // Scales to pixels and flips y to run up from the bottom. With an 800 x 600 window and a 1600
    // x 1200 drawable, (100, 50) becomes (200, 1100).
    auto at = [&](int x, int y) { return Vector2{float(x) * sx, float(Height()) - float(y) * sy}; };
    SDL_Event e;
    while (sdl.SDL_PollEvent(&e)) {
        Event ev;
        switch (e.type) {
            case SDL_QUIT:
                ev.kind = Event::Kind::Close;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                    ev.kind = Event::Kind::Close;
                } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    ev.kind = Event::Kind::Resize;
                    ev.width = Width();
                    ev.height = Height();
                    // A size of zero is still reported as a Resize event, but Screen keeps its
                    // last usable resolution.
                    if (ev.width > 0 && ev.height > 0) Screen::SetResolution(ev.width, ev.height, false);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    ev.kind = Event::Kind::FocusLost;
                } else {
                    continue;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Auto-repeat is dropped, so holding a key yields a single KeyDown until it is
                // released.
                if (e.key.repeat) continue;
                ev.kind = e.type == SDL_KEYDOWN ? Event::Kind::KeyDown : Event::Kind::KeyUp;
                ev.key = KeyName(e.key.keysym.sym);
                break;
            case SDL_MOUSEMOTION:
                ev.kind = Event::Kind::MouseMove;
                ev.position = at(e.motion.x, e.motion.y);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                ev.kind = e.type == SDL_MOUSEBUTTONDOWN ? Event::Kind::MouseDown : Event::Kind::MouseUp;
                // Left is 0 and right is 1; the middle button and any extra ones all become 2.
                ev.button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
                ev.position = at(e.button.x, e.button.y);
                break;
            case SDL_MOUSEWHEEL:
                ev.kind = Event::Kind::Scroll;
                // Here position holds the wheel steps, not a place in the window.
                ev.position = {float(e.wheel.x), float(e.wheel.y)};
                break;
            case SDL_TEXTINPUT:
                ev.kind = Event::Kind::Text;
                // Here key carries the typed UTF-8 text, not a key name, so letter case is kept.
                ev.key = e.text.text;
                break;
            default:
                continue;
        }
        out.push_back(std::move(ev));
    }
    return out;
}

void GameWindow::Present()
{
    [[maybe_unused]] LeakCheckPause system;
    // Without a renderer there is no new picture, so the buffers are not swapped either.
    if (!render_ || !render_->GetRenderer()) return;
    render_->GetRenderer()->PresentToWindow(Width(), Height());
    sdl.SDL_GL_SwapWindow(s_->window);
}

// Takes a key name as SDL knows it; case does not matter, so names returned by Poll work too. The
// zeroed event has repeat at 0, without which Poll would drop it.
void GameWindow::InjectKey(const std::string& name, bool down)
{
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.windowID = sdl.SDL_GetWindowID(s_->window);
    e.key.keysym.sym = sdl.SDL_GetKeyFromName(name.c_str());
    e.key.keysym.scancode = sdl.SDL_GetScancodeFromKey(e.key.keysym.sym);
    sdl.SDL_PushEvent(&e);
}

// Closes nothing by itself: the next Poll reports a Close event, and the caller decides what
// follows.
void GameWindow::InjectClose()
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    e.window.windowID = sdl.SDL_GetWindowID(s_->window);
    sdl.SDL_PushEvent(&e);
}

}  // namespace engine
