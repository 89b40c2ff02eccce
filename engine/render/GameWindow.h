#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

class RenderSystem;

/// A desktop window with an OpenGL context in which the game is drawn every frame (SDL2). The screen
/// size follows the window's size.
class GameWindow {
public:
    /// What happened in the window since the last poll. Positions are screen pixels with the origin
    /// at the bottom-left.
    struct Event {
        enum class Kind { Close, Resize, KeyDown, KeyUp, MouseMove, MouseDown, MouseUp, Scroll, Text, FocusLost };
        Kind kind = Kind::Close;
        std::string key;  ///< key name, lower case ("escape", "left", "a", "space"), or the typed text
        int button = 0;   ///< 0 left, 1 right, 2 middle
        Vector2 position;
        int width = 0, height = 0;
    };

    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    /// Opens a resizable window of `width` x `height` titled `title` and gives `render` a renderer on
    /// its context drawing every frame; null with `error` set when no window can be opened (no display).
    static std::unique_ptr<GameWindow> Open(RenderSystem& render, const std::string& title, int width, int height,
                                            std::string& error);
    /// The events since the last poll; a resize also sets the screen's size.
    std::vector<Event> Poll();
    /// Shows the last drawn frame.
    void Present();
    /// Queues a key press or release as if typed (scripted runs and tests).
    void InjectKey(const std::string& name, bool down);
    /// Queues a close, as if the window's close button was pressed.
    void InjectClose();
    int Width() const;
    int Height() const;

private:
    struct State;
    GameWindow();
    std::unique_ptr<State> s_;
    RenderSystem* render_ = nullptr;
};

}  // namespace engine
