#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Result.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Event.h"
#include "game/ui/DropDownItemElement.h"

namespace engine {
class Canvas;
class RectTransform;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

/// A drop-down selector of one text out of a list of texts (or of an enumeration's names). Closed,
/// its face shows the selected value; opened, its menu root is lifted above everything else on the
/// root canvas, over a full-screen mask, and its list unfolds in one of four directions. The list's
/// elements are cloned from a template element.
///
/// The menu root goes back to its own parent and sibling index, as they were when it was first
/// lifted, whenever the list folds.
class DropDownItem : public engine::Behaviour {
public:
    enum class DropDownDirction : int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };
    /// Fired with the drop-down whose value changed.
    using ItemValueChangeEvent = engine::Event<DropDownItem*>;

    static constexpr std::string_view emptyValue = "";
    /// Seconds of a full fold or unfold.
    static constexpr float foldTweenTime = 0.5f;

    static void Reflect(engine::TypeBuilder<DropDownItem>& t);

    // ------------------------------------------------------------------ value

    /// The selected value ("" for none).
    const std::string& Value() const { return _value; }
    /// Selects `value` (CheckTargetSelect); on a change, fires ValueChangeEvent and updates the texts.
    void SetValue(const std::string& value);
    /// `value` when it is an entry; else "" after an error log naming the object and the value.
    std::string CheckTargetSelect(const std::string& value);
    /// The face shows the value; every element is on exactly when its text equals it.
    void UpdateSelectText();

    // ------------------------------------------------------------------ set-up

    /// Init(itemList).
    void Init();
    /// Keeps the value when `targetList` holds it (or is empty), else takes its first entry; then
    /// Init(targetList, value).
    void Init(const std::vector<std::string>& targetList);
    /// Init(itemList, selectItem).
    void Init(const std::string& selectItem);
    /// Fills the list from `targetList` (elements made or destroyed to match, named and labelled by
    /// their entries), lays it out, selects `selectItem` (an event only when that is not an entry)
    /// and folds it.
    void Init(const std::vector<std::string>& targetList, const std::string& selectItem);
    /// Init(targetList, selectItem) on every present drop-down of `items`; an error log per missing one.
    static void Init(const std::vector<std::string>& targetList, const std::string& selectItem,
                     std::span<DropDownItem* const> items);
    /// Adds `call` to ValueChangeEvent of every present drop-down of `items`; an error log per missing one.
    static void AddListener(const std::function<void(DropDownItem*)>& call, std::span<DropDownItem* const> items);

    // ------------------------------------------------------------------ enumerations (registered enums)

    /// T's names in the order of their values.
    template <class T>
    requires std::is_enum_v<T>
    static std::vector<std::string> GetEnumStringList() { return EnumNames(typeid(T)); }
    /// Init with T's names, selecting the name of `selectItem`.
    template <class T>
    requires std::is_enum_v<T>
    void Init(T selectItem) { Init(EnumNames(typeid(T)), EnumName(typeid(T), static_cast<int64_t>(selectItem))); }
    template <class T>
    requires std::is_enum_v<T>
    static void Init(T selectItem, std::span<DropDownItem* const> items)
    {
        Init(EnumNames(typeid(T)), EnumName(typeid(T), static_cast<int64_t>(selectItem)), items);
    }
    /// The static Init with `targetList` and `selectItem` as their names.
    template <class T>
    requires std::is_enum_v<T>
    static void Init(const std::vector<T>& targetList, T selectItem, std::span<DropDownItem* const> items)
    {
        std::vector<std::string> names;
        for (T entry : targetList) names.push_back(EnumName(typeid(T), static_cast<int64_t>(entry)));
        Init(names, EnumName(typeid(T), static_cast<int64_t>(selectItem)), items);
    }
    /// The value parsed as a name of T; a failure (not a name of T) with its message.
    template <class T>
    requires std::is_enum_v<T> engine::Result<T> GetEnumValue()
    const
    {
        int64_t number = 0;
        std::string failure;
        if (!ParseEnum(typeid(T), _value, number, failure)) return engine::Result<T>::Fail(failure);
        return engine::Result<T>::Ok(static_cast<T>(number));
    }
    /// As GetEnumValue into `target`: true on success; false with an error log otherwise.
    template <class T>
    requires std::is_enum_v<T>
    bool TryGetEnumValue(T& target)
    {
        int64_t number = 0;
        std::string failure;
        if (!ParseEnum(typeid(T), _value, number, failure)) {
            LogEnumParseFailure(typeid(T), failure);
            return false;
        }
        target = static_cast<T>(number);
        return true;
    }

    // ------------------------------------------------------------------ folding and layout

    /// ToggleFold(!foldFlag).
    void ToggleFold();
    /// Folds (true) or opens the list: lifts or puts back the menu, then scales the list root,
    /// fades its canvas group and turns the arrow, each in proportion to what is left of a full swing.
    void ToggleFold(bool flag);
    /// Selects the clicked element's entry ("" when it is not an element of this list).
    void OnElementToggle(DropDownItemElement* clickItem);
    /// UpdateSizeInfo(direction).
    void UpdateSizeInfo();
    /// Lays the list out for `targetDirection`: the first element's offset, the step between
    /// elements, the folded scale, the list root's size, anchors and pivot.
    void UpdateSizeInfo(DropDownDirction targetDirection);
    /// Lifts the menu above the root canvas (true) or puts it back.
    void SetSortOrder(bool topFlag);
    /// Anchor minimum, anchor maximum and pivot of `rect` all set to `value`.
    static void SetAnchorAndPivot(engine::RectTransform* rect, engine::Vector2 value);

    /// _menuRoot, or this drop-down's own node when unset (then kept).
    engine::Transform* menuRoot();
    /// _rootCanvas, or the canvas on the root of this hierarchy, or the first canvas below that root.
    engine::Canvas* rootCanvas();

    /// Binds the face and mask clicks once; with AutoInit, runs Init after autoInitDelayTime.
    void OnEnable() override;

    // ------------------------------------------------------------------ fields

    bool alignElementWithContent = true;
    bool AutoInit = false;
    float autoInitDelayTime = 0.0f;
    bool foldFlag = true;
    engine::Vector3 foldScale{1, 0, 1};
    engine::Vector3 unfoldScale{1, 1, 1};
    DropDownDirction direction = DropDownDirction::Down;
    engine::Vector3 foldArrowRotation{0, 0, 90};
    engine::Vector3 unfoldArrowRotation{0, 0, 0};
    engine::Ref<engine::RectTransform> foldArrowFlag;
    engine::Ref<DropDownItemElement> selectValue;
    engine::Ref<DropDownItemElement> itemPrefab;
    engine::Ref<engine::RectTransform> itemButtonRoot;
    engine::Ref<engine::RectTransform> menuBgMask;
    engine::Ref<engine::Transform> _menuRoot;
    engine::Vector3 offset;
    engine::Vector3 interval;
    std::vector<std::string> itemList;
    std::vector<engine::Ref<DropDownItemElement>> itemButtons;
    ItemValueChangeEvent ValueChangeEvent;
    engine::Ref<engine::Canvas> _rootCanvas;
    /// The menu root's sibling index in its own parent when first lifted; -1 until then.
    int oldSiblingIndex = -1;
    /// The menu root's own parent when first lifted.
    engine::Ref<engine::Transform> oldParent;
    std::string _value;

private:
    static std::vector<std::string> EnumNames(std::type_index type);
    static std::string EnumName(std::type_index type, int64_t value);
    static bool ParseEnum(std::type_index type, const std::string& text, int64_t& out, std::string& failure);
    void LogEnumParseFailure(std::type_index type, const std::string& failure);
    /// Binds a made element's click to select it and fold the list.
    void BindElement(DropDownItemElement* element);

    bool bound_ = false;
};
