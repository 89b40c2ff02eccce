/*
 * Runs a drop-down menu made of a face, elements copied from a prefab, a background mask and an
 * arrow. Init fits the elements to the entries, UpdateSizeInfo lays them out in the opening
 * direction, and ToggleFold opens or closes the list with tweens. A click on an element goes
 * through OnElementToggle to SetValue, which checks the value against itemList, fires
 * ValueChangeEvent and refreshes the face. While open, menu and mask sit under the root canvas;
 * SetSortOrder moves them there and back. The enumeration helpers turn registered values into
 * names and names into values.
 */
#include "game/ui/DropDownItem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/scene/ObjectCloner.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/NumberText.h"

namespace {
std::string UnscaledTimeText()
{
    return NumberText::Format(engine::Time::UnscaledTime());
}

bool Vertical(DropDownItem::DropDownDirction d)
{
    return d == DropDownItem::DropDownDirction::Up || d == DropDownItem::DropDownDirction::Down;
}

// The turn left between two Euler rotations, each axis the short way.
float AngleDistance(engine::Vector3 a, engine::Vector3 b)
{
    // An axis going from 350 to 10 degrees counts as 20, not 340. The three differences are then
    // taken together as the length of one vector.
    engine::Vector3 d(engine::Mathf::DeltaAngle(a.x, b.x), engine::Mathf::DeltaAngle(a.y, b.y),
                      engine::Mathf::DeltaAngle(a.z, b.z));
    return d.Magnitude();
}
}  // namespace

void DropDownItem::Reflect(engine::TypeBuilder<DropDownItem>& t)
{
    // Init, ToggleFold and UpdateSizeInfo are overloaded, so the casts below pick the form without
    // arguments.
    t.Field("alignElementWithContent", &DropDownItem::alignElementWithContent)
        .Field("AutoInit", &DropDownItem::AutoInit)
        .Field("autoInitDelayTime", &DropDownItem::autoInitDelayTime)
        .Field("foldFlag", &DropDownItem::foldFlag)
        .Field("foldScale", &DropDownItem::foldScale)
        .Field("unfoldScale", &DropDownItem::unfoldScale)
        .Field("direction", &DropDownItem::direction)
        .Field("foldArrowRotation", &DropDownItem::foldArrowRotation)
        .Field("unfoldArrowRotation", &DropDownItem::unfoldArrowRotation)
        .Field("foldArrowFlag", &DropDownItem::foldArrowFlag)
        .Field("selectValue", &DropDownItem::selectValue)
        .Field("itemPrefab", &DropDownItem::itemPrefab)
        .Field("itemButtonRoot", &DropDownItem::itemButtonRoot)
        .Field("menuBgMask", &DropDownItem::menuBgMask)
        .Field("_menuRoot", &DropDownItem::_menuRoot)
        .Field("offset", &DropDownItem::offset)
        .Field("interval", &DropDownItem::interval)
        .Field("itemList", &DropDownItem::itemList)
        .Field("itemButtons", &DropDownItem::itemButtons)
        .Field("ValueChangeEvent", &DropDownItem::ValueChangeEvent)
        .Field("_rootCanvas", &DropDownItem::_rootCanvas)
        .Field("oldSiblingIndex", &DropDownItem::oldSiblingIndex)
        .Field("oldParent", &DropDownItem::oldParent)
        .Field("_value", &DropDownItem::_value)
        .Method("Init", static_cast<void (DropDownItem::*)()>(&DropDownItem::Init))
        .Method("ToggleFold", static_cast<void (DropDownItem::*)()>(&DropDownItem::ToggleFold))
        .Method("UpdateSizeInfo", static_cast<void (DropDownItem::*)()>(&DropDownItem::UpdateSizeInfo))
        .Method("UpdateSelectText", &DropDownItem::UpdateSelectText);
}

// ---------------------------------------------------------------------- value

std::string DropDownItem::CheckTargetSelect(const std::string& value)
{
    // Whole strings are compared, case included. Callers get back either an entry of itemList or
    // emptyValue, the latter with an error log.
    if (std::find(itemList.begin(), itemList.end(), value) != itemList.end()) return value;
    engine::Log::Error(GetGameObject()->Name() + " didn't have a selection of Value(" + value + ")", GetGameObject());
    return std::string(emptyValue);
}

void DropDownItem::SetValue(const std::string& value)
{
    std::string selected = CheckTargetSelect(value);
    // Compared after the check, so two unlisted values in a row both come out as emptyValue and
    // the second fires no event.
    if (selected == _value) return;
    _value = selected;
    // A listener may destroy this drop-down, and the handle shows that before a member is touched
    // again. Listeners already see the new _value, while the face and the toggles still show the
    // old one.
    engine::Ref<DropDownItem> self(this);
    ValueChangeEvent.Invoke(this);
    if (self) UpdateSelectText();
}

void DropDownItem::UpdateSelectText()
{
    if (DropDownItemElement* face = selectValue.Get()) face->SetText(_value);
    // The mark goes by text, not by index, so entries with equal text are all marked.
    for (auto& ref : itemButtons)
        if (DropDownItemElement* element = ref.Get()) element->SetToggleWithoutEvent(element->GetText() == _value);
}

// ---------------------------------------------------------------------- set-up

void DropDownItem::Init()
{
    // A copy, because the full Init assigns itemList from its argument and would otherwise be
    // handed the very member it writes.
    std::vector<std::string> entries = itemList;
    Init(entries);
}

void DropDownItem::Init(const std::vector<std::string>& targetList)
{
    // The present value survives if the new list has it; otherwise the first entry takes its
    // place. With _value "C" and the list "A", "B" it becomes "A". Writing _value directly fires
    // no event, and an empty list leaves it alone.
    if (!targetList.empty() && std::find(targetList.begin(), targetList.end(), _value) == targetList.end())
        _value = targetList.front();
    std::string selected = _value;
    Init(targetList, selected);
}

void DropDownItem::Init(const std::string& selectItem)
{
    std::vector<std::string> entries = itemList;
    Init(entries, selectItem);
}

void DropDownItem::Init(const std::vector<std::string>& targetList, const std::string& selectItem)
{
    itemList = targetList;
    DropDownItemElement* prefab = itemPrefab.Get();
    engine::RectTransform* listRoot = itemButtonRoot.Get();
    // The prefab is only a template and stays hidden; UpdateSizeInfo activates the elements made
    // from it.
    if (prefab) prefab->GetGameObject()->SetActive(false);

    // Across the opening direction the list takes the face's size.
    engine::RectAxis across = Vertical(direction) ? engine::RectAxis::Horizontal : engine::RectAxis::Vertical;
    float acrossSize = 0.0f;
    // A vertical list takes the face's width, a horizontal one its height. The prefab is sized as
    // well, so that elements copied from it below start out with that size.
    if (alignElementWithContent) {
        engine::Vector2 face = selectValue ? selectValue->size() : engine::Vector2::Zero();
        acrossSize = Vertical(direction) ? face.x : face.y;
        if (listRoot) listRoot->SetSizeWithCurrentAnchors(across, acrossSize);
        if (engine::RectTransform* rect = prefab ? prefab->elementRect() : nullptr)
            rect->SetSizeWithCurrentAnchors(across, acrossSize);
    }

    if (itemButtons.size() != itemList.size()) {
        // Dead handles go first, so that the trimming below counts live elements: with five live
        // ones and three entries, the last two are destroyed.
        std::erase_if(itemButtons, [](const engine::Ref<DropDownItemElement>& r) { return r.IsEmpty(); });
        while (itemButtons.size() > itemList.size()) {
            if (DropDownItemElement* extra = itemButtons.back().Get()) engine::Destroy(extra->GetGameObject());
            itemButtons.pop_back();
        }
    }

    for (size_t i = 0; i < itemList.size(); ++i) {
        if (i >= itemButtons.size()) {
            // Without a prefab the existing elements still get their texts. The list then has
            // fewer elements than entries, and UpdateSizeInfo measures it by the elements.
            if (!prefab) {
                engine::Log::Error(GetGameObject()->Name() + " has no itemPrefab to make its elements from",
                                   GetGameObject());
                break;
            }
            engine::GameObject* copy = engine::Instantiate(prefab->GetGameObject(), listRoot, true);
            auto* element = copy ? copy->GetComponent<DropDownItemElement>() : nullptr;
            if (!element) break;
            // Whatever scale the copy has after being put under the list, which may be folded flat
            // at this moment, it gets the prefab's local scale.
            copy->GetTransform()->SetLocalScale(prefab->GetTransform()->GetLocalScale());
            element->SetToggleWithoutEvent(false);
            BindElement(element);
            itemButtons.emplace_back(element);
        }
        DropDownItemElement* element = itemButtons[i].Get();
        if (!element) continue;
        element->SetText(itemList[i]);
        if (alignElementWithContent)
            if (engine::RectTransform* rect = element->elementRect())
                rect->SetSizeWithCurrentAnchors(across, acrossSize);
    }

    // Must come before the scale is set below, since it chooses foldScale for the direction, and
    // after the loop, since it places the elements made there.
    UpdateSizeInfo(direction);

    if (listRoot) {
        // A scale tween still running would write over the scale set here.
        engine::Tweens::KillTarget(listRoot);
        listRoot->SetLocalScale(foldFlag ? foldScale : unfoldScale);
    }

    // Stored first so that SetValue finds a listed selectItem unchanged and fires no event. An
    // unlisted one is logged and replaced by emptyValue, with an event if that differs.
    _value = selectItem;
    SetValue(selectItem);
    // SetValue returns early when nothing changed, so the new elements need this refresh of their
    // own.
    UpdateSelectText();
    // Set-up ends closed. If the list was folded, its scale already equals foldScale and the tween
    // lasts 0; if it was open, it is seen closing.
    ToggleFold(true);
}

void DropDownItem::Init(const std::vector<std::string>& targetList, const std::string& selectItem,
                        std::span<DropDownItem* const> items)
{
    for (size_t i = 0; i < items.size(); ++i) {
        DropDownItem* item = items[i];
        // A null or destroyed item is logged with its index and passed over, so the items after it
        // are still set up.
        if (!item || item->IsDestroyed()) {
            engine::Log::Error("Init items Null Element Item At Index " + std::to_string(i) + " -> " +
                               UnscaledTimeText());
            continue;
        }
        item->Init(targetList, selectItem);
    }
}

void DropDownItem::AddListener(const std::function<void(DropDownItem*)>& call, std::span<DropDownItem* const> items)
{
    for (size_t i = 0; i < items.size(); ++i) {
        DropDownItem* item = items[i];
        if (!item || item->IsDestroyed()) {
            engine::Log::Error("AddListener items Null Element Item At Index " + std::to_string(i) + " -> " +
                               UnscaledTimeText());
            continue;
        }
        item->ValueChangeEvent.AddListener(call);
    }
}

void DropDownItem::BindElement(DropDownItemElement* element)
{
    auto* button = element->GetComponent<engine::Button>();
    if (!button) return;
    // The button's listener holds handles instead of pointers, because the drop-down or the
    // element may be gone by the time of a click.
    engine::Ref<DropDownItem> self(this);
    engine::Ref<DropDownItemElement> clicked(element);
    button->onClick.AddListener([self, clicked] {
        DropDownItem* dropDown = self.Get();
        if (!dropDown || !clicked) return;
        dropDown->OnElementToggle(clicked.Get());
        // Asked again because OnElementToggle runs listeners that may destroy the drop-down. The
        // list closes even when the chosen value was already the current one.
        if (self) dropDown->ToggleFold(true);
    });
}

void DropDownItem::OnEnable()
{
    // Enabling can happen many times, but the listeners are added once. Bound twice, the face
    // would toggle twice for one click, and the list would end as it began.
    if (bound_) return;
    bound_ = true;
    engine::Ref<DropDownItem> self(this);
    if (DropDownItemElement* face = selectValue.Get())
        if (auto* button = face->GetComponent<engine::Button>())
            button->onClick.AddListener([self] {
                if (DropDownItem* d = self.Get()) d->ToggleFold();
            });
    if (engine::RectTransform* mask = menuBgMask.Get())
        if (auto* button = mask->GetComponent<engine::Button>())
            button->onClick.AddListener([self] {
                if (DropDownItem* d = self.Get()) d->ToggleFold(true);
            });
    // Also under the bound_ guard, so the delayed Init is arranged at the first enabling only. It
    // does nothing if the drop-down is gone by then.
    if (AutoInit)
        engine::Tweens::DelayedCall(
            autoInitDelayTime,
            [self] {
                if (DropDownItem* d = self.Get()) d->Init();
            },
            true)
            .SetTarget(this);
}

// ---------------------------------------------------------------------- folding and layout

void DropDownItem::ToggleFold()
{
    ToggleFold(!foldFlag);
}

void DropDownItem::ToggleFold(bool flag)
{
    // The two flags are opposite: true here means folded, true there means lifted to the top.
    SetSortOrder(!flag);
    foldFlag = flag;

    if (engine::RectTransform* listRoot = itemButtonRoot.Get()) {
        engine::Tweens::KillTarget(listRoot);
        engine::Vector3 target = flag ? foldScale : unfoldScale;
        // The time follows the distance left, so a list turned round halfway does not crawl. From
        // {1, 0.5, 1} to {1, 0, 1} the distance is 0.5, which takes half of foldTweenTime.
        float duration = (listRoot->GetLocalScale() - target).Magnitude() * foldTweenTime;
        engine::TransformTween::Scale(listRoot, target, duration);

        if (auto* group = listRoot->GetGameObject()->GetComponent<engine::CanvasGroup>()) {
            engine::Tweens::KillTarget(group);
            float alpha = flag ? 0.0f : 1.0f;
            // The same rule for the fade: from alpha 0.25 to 0 it takes a quarter of
            // foldTweenTime. A list without a CanvasGroup only scales.
            float alphaDuration = std::fabs(group->GetAlpha() - alpha) * foldTweenTime;
            engine::Tween::To(
                group, [group] { return group->GetAlpha(); }, [group](float a) { group->SetAlpha(a); }, alpha,
                alphaDuration);
        }
    }

    if (engine::RectTransform* arrow = foldArrowFlag.Get()) {
        engine::Tweens::KillTarget(arrow);
        engine::Vector3 target = flag ? foldArrowRotation : unfoldArrowRotation;
        // The arrow's time is its share of the full swing. With rest angles 0 and 180 about one
        // axis, an arrow at 90 has 90 / 180 left and takes half of foldTweenTime.
        float swing = AngleDistance(foldArrowRotation, unfoldArrowRotation);
        // Equal fold and open rotations leave nothing to turn.
        float duration =
            swing > 0.0f ? AngleDistance(arrow->GetLocalEulerAngles(), target) / swing * foldTweenTime : 0.0f;
        engine::TransformTween::LocalRotate(arrow, target, duration, engine::RotateMode::Shortest);
    }
}

void DropDownItem::OnElementToggle(DropDownItemElement* clickItem)
{
    // Stays -1 for a null or unknown element; every element is then switched off and the value
    // asked for is emptyValue.
    int index = -1;
    for (size_t i = 0; i < itemButtons.size(); ++i)
        if (clickItem && itemButtons[i].Get() == clickItem) {
            index = static_cast<int>(i);
            break;
        }
    engine::Ref<DropDownItem> self(this);
    // Walks a copy of the handles, because SetIsOn may run code that changes itemButtons or
    // destroys elements.
    std::vector<engine::Ref<DropDownItemElement>> elements = itemButtons;
    for (size_t i = 0; i < elements.size(); ++i)
        if (DropDownItemElement* element = elements[i].Get()) element->SetIsOn(static_cast<int>(i) == index);
    if (!self) return;
    bool listed = index >= 0 && static_cast<size_t>(index) < itemList.size();
    SetValue(listed ? itemList[static_cast<size_t>(index)] : std::string(emptyValue));
}

void DropDownItem::UpdateSizeInfo()
{
    UpdateSizeInfo(direction);
}

void DropDownItem::UpdateSizeInfo(DropDownDirction targetDirection)
{
    // Kept, so a later Init or UpdateSizeInfo without a direction lays out the same way.
    direction = targetDirection;
    engine::Vector2 face = selectValue ? selectValue->size() : engine::Vector2::Zero();
    engine::Vector2 element = itemPrefab ? itemPrefab->size() : engine::Vector2::Zero();
    float h = face.y, w = face.x, hStep = element.y, wStep = element.x;

    engine::Vector2 anchor;
    // offset steps over the face to the first element, and interval leads from one element to the
    // next. foldScale is 0 along the opening axis only, and anchor is the middle of the edge the
    // list opens from: for Down the top edge, {0.5, 1}.
    switch (direction) {
        case DropDownDirction::Up:
            offset = {0, h, 0};
            interval = {0, hStep, 0};
            foldScale = {1, 0, 1};
            anchor = {0.5f, 0.0f};
            break;
        case DropDownDirction::Down:
            offset = {0, -h, 0};
            interval = {0, -hStep, 0};
            foldScale = {1, 0, 1};
            anchor = {0.5f, 1.0f};
            break;
        case DropDownDirction::Left:
            offset = {-w, 0, 0};
            interval = {-wStep, 0, 0};
            foldScale = {0, 1, 1};
            anchor = {1.0f, 0.5f};
            break;
        case DropDownDirction::Right:
        default:
            offset = {w, 0, 0};
            interval = {wStep, 0, 0};
            foldScale = {0, 1, 1};
            anchor = {0.0f, 0.5f};
            break;
    }

    // Opening Down with a face 40 high and three elements of 30, extent.y is -40 - 3 * 30 = -130,
    // so the list is 130 long, the face's length included.
    float count = static_cast<float>(itemButtons.size());
    engine::Vector3 extent = offset + interval * count;
    if (engine::RectTransform* listRoot = itemButtonRoot.Get()) {
        // Anchors first: the length set below is then the rectangle's own, whatever the anchors were.
        SetAnchorAndPivot(listRoot, anchor);
        if (Vertical(direction))
            listRoot->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, std::fabs(extent.y));
        else
            listRoot->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, std::fabs(extent.x));
        listRoot->SetAnchoredPosition3D(engine::Vector3::Zero());
    }
    if (engine::RectTransform* rect = itemPrefab ? itemPrefab->elementRect() : nullptr) {
        // The template gets the same anchors and pivot as the elements, but rests at zero.
        SetAnchorAndPivot(rect, anchor);
        rect->SetAnchoredPosition3D(engine::Vector3::Zero());
    }
    for (size_t i = 0; i < itemButtons.size(); ++i) {
        DropDownItemElement* item = itemButtons[i].Get();
        if (!item) continue;
        if (engine::RectTransform* rect = item->elementRect()) {
            SetAnchorAndPivot(rect, anchor);
            // With the same sizes the elements stand at y -40, -70 and -100. The place comes from
            // the index, so a destroyed element leaves its gap.
            rect->SetAnchoredPosition3D(offset + interval * static_cast<float>(i));
        }
        item->GetGameObject()->SetActive(true);
    }
}

void DropDownItem::SetAnchorAndPivot(engine::RectTransform* rect, engine::Vector2 value)
{
    if (!rect) return;
    // Equal minimum and maximum anchors make the rectangle's size independent of its parent's.
    // With the pivot at the same point, the anchored position is the distance from the parent's
    // edge to the matching edge of the rectangle, and scaling shrinks towards that edge.
    rect->SetAnchorMin(value);
    rect->SetAnchorMax(value);
    rect->SetPivot(value);
}

void DropDownItem::SetSortOrder(bool topFlag)
{
    engine::Transform* menu = menuRoot();
    engine::RectTransform* mask = menuBgMask.Get();
    // Where the menu root itself lives, remembered before anything is lifted: putting it back by the
    // drop-down's own place would misplace it, or make the default menu root (the drop-down) its own child.
    if (topFlag && oldSiblingIndex == -1) {
        // An index of -1 means never lifted. It is not reset on closing, so the place noted at the
        // first opening serves all later ones.
        oldParent = menu->GetParent();
        oldSiblingIndex = menu->GetSiblingIndex();
    }
    if (mask) mask->GetGameObject()->SetActive(topFlag);

    if (topFlag) {
        engine::Canvas* canvas = rootCanvas();
        engine::Transform* canvasNode = canvas ? canvas->GetTransform() : nullptr;
        // Without a canvas the menu stays under its own parent, though the mask has been switched
        // on and the list still unfolds.
        if (!canvasNode) {
            engine::Log::Error(GetGameObject()->Name() + " has no root canvas to lift its menu into", GetGameObject());
        } else {
            if (mask) {
                // The mask is made the last sibling before the menu is, so the menu ends up after
                // it.
                mask->SetParent(canvasNode, true);
                mask->SetAsLastSibling();
            }
            menu->SetParent(canvasNode, true);
            menu->SetAsLastSibling();
        }
    } else {
        if (mask) {
            mask->SetParent(GetTransform(), true);
            mask->SetAsFirstSibling();
        }
        // Never lifted yet: the menu root is still where it belongs.
        if (oldSiblingIndex != -1) {
            // The parent comes first, because the sibling index counts among that parent's
            // children.
            menu->SetParent(oldParent.Get(), true);
            menu->SetSiblingIndex(oldSiblingIndex);
        }
    }

    if (mask) {
        // The mask has just changed parents, so it is stretched again: anchors from 0 to 1 with
        // zero offsets make it cover its parent exactly.
        mask->SetAnchoredPosition(engine::Vector2(0, 0));
        mask->SetAnchorMax(engine::Vector2(1, 1));
        mask->SetAnchorMin(engine::Vector2(0, 0));
        mask->SetOffsetMin(engine::Vector2(0, 0));
        mask->SetOffsetMax(engine::Vector2(0, 0));
    }
}

engine::Transform* DropDownItem::menuRoot()
{
    // Without a menu root set, the drop-down's own transform is lifted and put back, and it stays
    // stored as the root.
    if (!_menuRoot) _menuRoot = GetTransform();
    return _menuRoot.Get();
}

engine::Canvas* DropDownItem::rootCanvas()
{
    // Looks on the topmost object first, then among its children, inactive ones included. A failed
    // search leaves the handle empty, so the next opening tries again.
    if (!_rootCanvas) {
        engine::GameObject* top = GetTransform()->GetRoot()->GetGameObject();
        engine::Canvas* canvas = top->GetComponent<engine::Canvas>();
        if (!canvas) canvas = top->GetComponentInChildren<engine::Canvas>(true);
        _rootCanvas = canvas;
    }
    return _rootCanvas.Get();
}

// ---------------------------------------------------------------------- enumerations

std::vector<std::string> DropDownItem::EnumNames(std::type_index type)
{
    std::vector<std::string> names;
    engine::TypeRegistry* registry = engine::TypeRegistry::Current();
    const engine::EnumInfo* info = registry ? registry->GetEnum(type) : nullptr;
    if (!info) return names;
    // Sorts a copy and leaves the registry's list as it is. Names that share a number keep their
    // registered order.
    auto values = info->values;
    std::stable_sort(values.begin(), values.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    for (auto& [name, value] : values) names.push_back(name);
    return names;
}

std::string DropDownItem::EnumName(std::type_index type, int64_t value)
{
    engine::TypeRegistry* registry = engine::TypeRegistry::Current();
    // The first name registered for the number wins. A number without a name, or an unregistered
    // type, gives the number itself as text.
    if (const engine::EnumInfo* info = registry ? registry->GetEnum(type) : nullptr)
        for (auto& [name, number] : info->values)
            if (number == value) return name;
    return std::to_string(value);
}

bool DropDownItem::ParseEnum(std::type_index type, const std::string& text, int64_t& out, std::string& failure)
{
    engine::TypeRegistry* registry = engine::TypeRegistry::Current();
    const engine::EnumInfo* info = registry ? registry->GetEnum(type) : nullptr;
    if (!info) {
        failure = "The enumeration type is not registered.";
        return false;
    }
    if (text.empty()) {
        failure = "Must specify valid information for parsing in the string.";
        return false;
    }
    // Names must match exactly, case included, and digits are not read as a number. out is written
    // only on success, failure only when the result is false.
    for (auto& [name, number] : info->values)
        if (name == text) {
            out = number;
            return true;
        }
    failure = "Requested value '" + text + "' was not found.";
    return false;
}

void DropDownItem::LogEnumParseFailure(std::type_index type, const std::string& failure)
{
    engine::TypeRegistry* registry = engine::TypeRegistry::Current();
    const engine::EnumInfo* info = registry ? registry->GetEnum(type) : nullptr;
    // An unregistered type has no registered name to print, so the log falls back on the name the
    // C++ runtime gives it.
    std::string typeName = info ? info->name : std::string(type.name());
    engine::Log::Error("Parse Value(" + _value + ") to  EnumType(" + typeName + ") Exception :" + failure,
                       GetGameObject());
}
