/*
 * Wires the UI into an engine: names its types in the registry, adds its three systems and hands
 * callbacks to the render and input systems. InstallUi is the one entry point, and the two
 * registration helpers are private to it. The callbacks capture nothing and look up the current UI
 * or GUI system when they are called, so they hold no pointer that could go stale. The render and
 * input systems are looked up once, during installation, so they must already be in the engine for
 * their callbacks to be set.
 */
#include "engine/ui/UiRoom.h"

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawListBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/DPadAxis.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/GuiSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

namespace {

// Pairs each enumerator's name with its number by hand. Nothing here ties the numbers to the enum
// declarations, so a value added or reordered in a header has to be changed here as well, or a
// name will stand for the wrong value.
void RegisterEnums(TypeRegistry& r)
{
    r.RegisterEnum<RenderMode>("RenderMode", {{"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1}, {"WorldSpace", 2}});
    r.RegisterEnum<ScaleMode>("ScaleMode", {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}});
    r.RegisterEnum<ScreenMatchMode>("ScreenMatchMode", {{"MatchWidthOrHeight", 0}, {"Expand", 1}, {"Shrink", 2}});
    r.RegisterEnum<ImageType>("ImageType", {{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3}});
    r.RegisterEnum<FillMethod>(
        "FillMethod", {{"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}});
    // The numbers run row by row, three to a row: MiddleRight is row 1, column 2, so 1 * 3 + 2 =
    // 5.
    r.RegisterEnum<TextAnchor>("TextAnchor", {{"UpperLeft", 0},
                                              {"UpperCenter", 1},
                                              {"UpperRight", 2},
                                              {"MiddleLeft", 3},
                                              {"MiddleCenter", 4},
                                              {"MiddleRight", 5},
                                              {"LowerLeft", 6},
                                              {"LowerCenter", 7},
                                              {"LowerRight", 8}});
    // The values combine as bits: Bold 1 and Italic 2 together give BoldAndItalic 3.
    r.RegisterEnum<FontStyle>("FontStyle", {{"Normal", 0}, {"Bold", 1}, {"Italic", 2}, {"BoldAndItalic", 3}});
    r.RegisterEnum<HorizontalWrapMode>("HorizontalWrapMode", {{"Wrap", 0}, {"Overflow", 1}});
    r.RegisterEnum<VerticalWrapMode>("VerticalWrapMode", {{"Truncate", 0}, {"Overflow", 1}});
    r.RegisterEnum<ToggleTransition>("ToggleTransition", {{"None", 0}, {"Fade", 1}});
    // Enumerations nested in a class carry the class name as a prefix. Without it the Direction of
    // Slider and that of Scrollbar would be registered under the same name.
    r.RegisterEnum<GridLayoutGroup::Corner>("GridLayoutGroup.Corner",
                                            {{"UpperLeft", 0}, {"UpperRight", 1}, {"LowerLeft", 2}, {"LowerRight", 3}});
    r.RegisterEnum<GridLayoutGroup::Axis>("GridLayoutGroup.Axis", {{"Horizontal", 0}, {"Vertical", 1}});
    r.RegisterEnum<GridLayoutGroup::Constraint>("GridLayoutGroup.Constraint",
                                                {{"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2}});
    r.RegisterEnum<ContentSizeFitter::FitMode>("ContentSizeFitter.FitMode",
                                               {{"Unconstrained", 0}, {"MinSize", 1}, {"PreferredSize", 2}});
    r.RegisterEnum<Slider::Direction>("Slider.Direction",
                                      {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});
    r.RegisterEnum<Scrollbar::Direction>(
        "Scrollbar.Direction", {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});
    r.RegisterEnum<ScrollRect::MovementType>("ScrollRect.MovementType",
                                             {{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}});
    r.RegisterEnum<InputField::ContentType>(
        "InputField.ContentType",
        {{"Standard", 0}, {"IntegerNumber", 1}, {"DecimalNumber", 2}, {"Alphanumeric", 3}, {"Password", 4}});
    r.RegisterEnum<InputField::LineType>("InputField.LineType",
                                         {{"SingleLine", 0}, {"MultiLineSubmit", 1}, {"MultiLineNewline", 2}});
}

// The template arguments give the type and, where there is one, its base; the string is the name
// it is registered under. In this list a base stands above the types that name it, as Graphic does
// above Image, RawImage and Text, so put a new type below its base.
void RegisterTypes(TypeRegistry& r)
{
    // Enumerations come before the types whose fields use them, such as toggleTransition in
    // Toggle.
    RegisterEnums(r);
    r.Register<RectOffset>("RectOffset");
    r.Register<RectTransform, Transform>("RectTransform");
    r.Register<Canvas, Behaviour>("Canvas");
    r.Register<CanvasScaler, Behaviour>("CanvasScaler");
    r.Register<CanvasGroup, Behaviour>("CanvasGroup");
    r.Register<Graphic, Behaviour>("Graphic");
    r.Register<Image, Graphic>("Image");
    r.Register<RawImage, Graphic>("RawImage");
    r.Register<Text, Graphic>("Text");
    r.Register<Mask, Behaviour>("Mask");
    r.Register<RectMask2D, Behaviour>("RectMask2D");
    // Selectable has its own registration function, called before Button, Toggle, Slider,
    // Scrollbar and InputField name it as their base.
    Selectable::RegisterTypes(r);
    r.Register<Button, Selectable>("Button");
    r.Register<ToggleGroup, Behaviour>("ToggleGroup");
    r.Register<Toggle, Selectable>("Toggle");
    r.Register<LayoutElement, Behaviour>("LayoutElement");
    r.Register<LayoutGroup, Behaviour>("LayoutGroup");
    // A middle layer: the horizontal and vertical groups below name this type as their base, and
    // it names LayoutGroup.
    r.Register<HorizontalOrVerticalLayoutGroup, LayoutGroup>("HorizontalOrVerticalLayoutGroup");
    r.Register<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup>("HorizontalLayoutGroup");
    r.Register<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup>("VerticalLayoutGroup");
    r.Register<GridLayoutGroup, LayoutGroup>("GridLayoutGroup");
    r.Register<ContentSizeFitter, Behaviour>("ContentSizeFitter");
    r.Register<Slider, Selectable>("Slider");
    r.Register<Scrollbar, Selectable>("Scrollbar");
    r.Register<ScrollRect, Behaviour>("ScrollRect");
    r.Register<InputField, Selectable>("InputField");
    EventTrigger::RegisterTypes(r);
    r.Register<DPadAxis, Behaviour>("DPadAxis");
}

}  // namespace

// Types are registered before any system is added. The engine takes ownership of the three systems
// through unique_ptr. An engine without a render or input system still gets the types and systems,
// and only the matching callbacks are left out.
void InstallUi(Engine& engine)
{
    RegisterTypes(engine.Types());
    engine.AddSystem(std::make_unique<UiSystem>());
    engine.AddSystem(std::make_unique<EventSystem>());
    engine.AddSystem(std::make_unique<GuiSystem>());
    // A drawn screen shows the canvases and the GUI pass over the world.
    if (RenderSystem* render = engine.GetSystem<RenderSystem>())
        render->overlaySource = [](OverlayDrawList& out) { CanvasDrawListBuilder::Build(out, Screen::Height()); };
    // Both resolvers report success by their return value and hand the position back through
    // point.
    if (InputSystem* input = engine.GetSystem<InputSystem>()) {
        input->SetScreenPointResolver([](GameObject* go, Vector2& point) {
            // An object placed by a plain Transform fails this cast, so the answer is false and
            // point keeps its old value. go itself is not tested and must not be null.
            auto* rt = dynamic_cast<RectTransform*>(go->GetTransform());
            if (!rt) return false;
            // Layout is otherwise brought up to date only in the frame passes. This call climbs
            // from rt to its topmost parent rectangle and rebuilds from there, so the centre read
            // next takes in changes made since the last pass. With no current UiSystem the
            // rectangle is used as it stands.
            if (UiSystem* ui = UiSystem::Current()) ui->UpdateLayout(rt);
            point = rt->ScreenCenter();
            return true;
        });
        input->SetGuiLabelResolver([](std::string_view label, Vector2& point) {
            GuiSystem* gui = GuiSystem::Current();
            // With no current GuiSystem the test stops at gui, so FindButton is not called and the
            // label counts as not found.
            return gui && gui->FindButton(label, point);
        });
    }
}

}  // namespace engine
