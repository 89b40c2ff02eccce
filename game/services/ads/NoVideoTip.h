#pragma once

namespace engine {
class GameObject;
}

/// The tip shown when the player asks for a video and none is available.
class NoVideoTip {
public:
    static constexpr const char* kText = "Please check your internet connection";
    /// Opens the tip dialog with `target` as its caller: no replies, no watch-ad option, price 0.
    static void Show(engine::GameObject* target);
};
