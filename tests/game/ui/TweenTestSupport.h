#pragma once
// Small pieces shared by the tween tests: a receiver of the show/hide messages and object makers.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"

namespace tween_test {

/// Records the "ZORELUIShow"/"ZORELUIHide" messages its object receives, with the real time.
class MessageProbe : public engine::Behaviour {
public:
    struct Received {
        std::string message;
        float unscaledTime;
    };
    std::vector<Received> received;

    void ZORELUIShow() { received.push_back({"ZORELUIShow", engine::Time::UnscaledTime()}); }
    void ZORELUIHide() { received.push_back({"ZORELUIHide", engine::Time::UnscaledTime()}); }
    int Count(const std::string& message) const
    {
        int n = 0;
        for (const auto& r : received) n += r.message == message;
        return n;
    }

    static void Reflect(engine::TypeBuilder<MessageProbe>& t)
    {
        t.Method("ZORELUIShow", &MessageProbe::ZORELUIShow).Method("ZORELUIHide", &MessageProbe::ZORELUIHide);
    }
    static void RegisterIn(engine::TypeRegistry& registry)
    {
        registry.Register<MessageProbe, engine::Behaviour>("TweenTest.MessageProbe");
    }
};

/// A new UI element (an object with a UI rectangle) named `name`.
inline engine::GameObject* MakeUiObject(const std::string& name)
{
    return engine::GameObject::CreateWithTransform(name, "RectTransform");
}

}  // namespace tween_test
