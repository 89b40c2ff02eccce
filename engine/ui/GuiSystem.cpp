/*
 * Runs the OnGUI callbacks of the registered drawers once per OnRender and keeps what they drew. A
 * pass samples the pointer, runs the drawers topmost first so that the first matching button
 * claims a release, then stores their commands in the opposite order for painting. Add and
 * TakeClick depend on state that OnRender prepares: the current drawer's depth and name, and this
 * frame's press and release points.
 */
#include "engine/ui/GuiSystem.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/IGuiDrawer.h"

namespace engine {

GuiSystem* GuiSystem::Current()
{
    Engine* e = Engine::Current();
    return e ? e->GetSystem<GuiSystem>() : nullptr;
}

void GuiSystem::Register(Behaviour* drawer)
{
    GuiSystem* gui = Current();
    auto* d = dynamic_cast<IGuiDrawer*>(drawer);
    if (!gui || !d) {
        if (!d && drawer)
            Log::Error("'" + drawer->GetName() + "' does not draw in the GUI pass; not registered.", drawer);
        return;
    }
    // A second registration is ignored, so the drawer keeps its first place in the order.
    for (auto& e : gui->drawers_)
        if (e.owner.Get() == drawer) return;
    gui->drawers_.push_back({Ref<Behaviour>(drawer), d, gui->nextOrder_++});
}

void GuiSystem::Unregister(Behaviour* drawer)
{
    if (GuiSystem* gui = Current())
        std::erase_if(gui->drawers_, [drawer](const Drawer& d) { return !d.owner || d.owner.Get() == drawer; });
}

void GuiSystem::OnComponentDestroyed(Component* component)
{
    std::erase_if(drawers_, [component](const Drawer& d) {
        return !d.owner || static_cast<Component*>(d.owner.Get()) == component;
    });
}

namespace {
// Flips y between bottom-left and top-left origins: on a screen 600 high, y 580 becomes 20.
Vector2 ToGui(Vector2 screen)
{
    return Vector2(screen.x, float(Screen::Height()) - screen.y);
}
}  // namespace

void GuiSystem::OnRender()
{
    if (InputSystem* in = InputSystem::Current()) {
        if (in->KeyDown(KeyCode::Mouse0)) {
            pressed_ = true;
            pressPoint_ = ToGui(in->MousePosition());
        }
        // A release counts only if its press was seen here, and lasts for one pass.
        released_ = in->KeyUp(KeyCode::Mouse0) && pressed_;
        if (released_) {
            releasePoint_ = ToGui(in->MousePosition());
            pressed_ = false;
        }
    }
    claimed_ = false;
    if (drawers_.empty()) {
        commands_.clear();
        return;
    }
    // The pass works on copies, so an OnGUI that registers or unregisters drawers cannot
    // invalidate the loop.
    std::vector<Drawer> live;
    for (auto& d : drawers_)
        if (Behaviour* b = d.owner.Get(); b && b->IsActiveAndEnabled()) live.push_back(d);
    // Topmost first for clicks: lower depth, then the later registered.
    std::vector<std::pair<int, Drawer>> ordered;
    for (auto& d : live) ordered.emplace_back(d.drawer->GuiDepth(), d);
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return a.second.order > b.second.order;
    });
    std::vector<std::vector<GuiCommand>> perDrawer;
    inPass_ = true;
    for (auto& [depth, d] : ordered) {
        // Checked again because an earlier drawer's OnGUI may have disabled or destroyed this one.
        Behaviour* b = d.owner.Get();
        if (!b || !b->IsActiveAndEnabled()) continue;
        current_.clear();
        color = Color::White();
        layout.clear();
        depth_ = depth;
        owner_ = b->GetName();
        CallGuarded([&] { return "OnGUI of '" + owner_ + "' threw"; }, [&] { d.drawer->OnGUI(); }, b);
        perDrawer.push_back(std::move(current_));
        current_.clear();
    }
    inPass_ = false;
    commands_.clear();
    // Only the batches are reversed; within one drawer the commands keep their call order. Depths
    // 0 and 5 run as 0, 5 and paint as 5, 0.
    for (auto it = perDrawer.rbegin(); it != perDrawer.rend(); ++it)
        for (auto& c : *it) commands_.push_back(std::move(c));
}

void GuiSystem::Add(GuiCommand command)
{
    command.depth = depth_;
    command.owner = owner_;
    current_.push_back(std::move(command));
}

bool GuiSystem::TakeClick(const Rect& rect)
{
    if (!released_ || claimed_) return false;
    // Dragging off the button before letting go cancels the click.
    if (!rect.Contains(pressPoint_) || !rect.Contains(releasePoint_)) return false;
    claimed_ = true;
    return true;
}

bool GuiSystem::FindButton(std::string_view label, Vector2& screenPoint) const
{
    // Searched from the end because the last painted is the topmost.
    for (auto it = commands_.rbegin(); it != commands_.rend(); ++it)
        if (it->kind == GuiCommand::Kind::Button && it->text == label) {
            Vector2 c = it->rect.Center();
            screenPoint = Vector2(c.x, float(Screen::Height()) - c.y);
            return true;
        }
    return false;
}

}  // namespace engine
