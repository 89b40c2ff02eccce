/*
 * Turns fed key, mouse, touch and text events into state that stays steady for a frame, and
 * answers named axes and buttons from it. Feed methods change key flags and touch records at once,
 * or mark the change as pending when the frame already shows an earlier one, so that a fast press
 * and release are both seen. RollFrame, run at the end of a frame, clears the per-frame values and
 * promotes what is pending. The first finger can also drive the mouse, sharing its position and
 * left button slot. Axis definitions load on first use, and smoothed axis values advance when they
 * are read.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Asset.h"
#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {
// The key code itself is the index into keys_.
constexpr size_t Slot(KeyCode key)
{
    return size_t(key);
}
size_t MouseSlot(int button)
{
    // Relies on the codes of the three mouse buttons following each other from Mouse0.
    return Slot(KeyCode::Mouse0) + size_t(button);
}
bool ValidMouseButton(int button)
{
    return button >= 0 && button <= 2;
}
}  // namespace

namespace {
// Current() is asked several times a frame (every axis read). While exactly one input system lives
// in the process, the engine it was last found in keeps answering with it: systems are owned by
// their engine and never taken out of it, and a second one (added over it, or elsewhere) makes two.
int liveSystems = 0;
const Engine* foundIn = nullptr;
InputSystem* found = nullptr;
}  // namespace

InputSystem::InputSystem()
{
    ++liveSystems;
    mainAxes_.label = "main";
    secondAxes_.label = "second";
}

InputSystem::~InputSystem()
{
    --liveSystems;
    // Forgets the cached pointer, so Current cannot hand out a destroyed system.
    if (found == this) {
        found = nullptr;
        foundIn = nullptr;
    }
}

InputSystem* InputSystem::Current()
{
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    // A miss is not kept: while found is null, each call looks the system up again.
    if (found && e == foundIn && liveSystems == 1) return found;
    found = e->GetSystem<InputSystem>();
    foundIn = e;
    return found;
}

// ---------------------------------------------------------------- keys and buttons

void InputSystem::PressSlot(size_t slot)
{
    // Flags tell what this frame shows (Held, Down, Up) and what the next roll applies
    // (PendingDown, PendingUp). A slot enters liveKeys_ only when its flags leave zero, so it is
    // listed once, and RollFrame visits just the listed slots.
    uint8_t& k = keys_[slot];
    if (k == 0) liveKeys_.push_back(uint16_t(slot));
    if (k & Up) {  // released earlier this frame: the new press waits for the next frame
        k = uint8_t(k | PendingDown);
        return;
    }
    // Already held: a repeated press gives no second Down, and it cancels a release queued this
    // frame, so press, release, press within one frame leaves the key held.
    if (k & Held) {
        k = uint8_t(k & ~PendingUp);
        return;
    }
    k = uint8_t(k | Held | Down);
}

void InputSystem::ReleaseSlot(size_t slot)
{
    uint8_t& k = keys_[slot];
    // The press was still queued, so dropping it is enough: release, press, release within one
    // frame shows a single Up.
    if (k & PendingDown) {
        k = uint8_t(k & ~PendingDown);
        return;
    }
    // Releasing a key that is not held does nothing, so no Up appears without a press before it.
    if (!(k & Held)) return;
    if (k & Down) {  // pressed this frame: it reads as held for this frame, up in the next
        k = uint8_t(k | PendingUp);
        return;
    }
    k = uint8_t((k & ~Held) | Up);
}

void InputSystem::FeedKeyDown(KeyCode key)
{
    if (key == KeyCode::None || key == KeyCode::Count) return;
    PressSlot(Slot(key));
}

void InputSystem::FeedKeyUp(KeyCode key)
{
    if (key == KeyCode::None || key == KeyCode::Count) return;
    ReleaseSlot(Slot(key));
}

void InputSystem::MoveMouse(Vector2 position)
{
    // Moves within a frame add up: from x = 10 to 15 and then to 12 leaves a delta of 2.
    mouseDelta_ += position - mousePosition_;
    mousePosition_ = position;
}

void InputSystem::FeedMouseMove(Vector2 position)
{
    // Set only by real mouse events; a finger simulating the mouse goes through MoveMouse directly
    // and leaves this alone.
    mousePresent_ = true;
    MoveMouse(position);
}

void InputSystem::FeedMouseButtonDown(int button)
{
    if (!ValidMouseButton(button)) {
        Log::Error("Mouse button " + std::to_string(button) + " is not 0, 1 or 2.");
        return;
    }
    mousePresent_ = true;
    PressSlot(MouseSlot(button));
}

void InputSystem::FeedMouseButtonUp(int button)
{
    if (!ValidMouseButton(button)) {
        Log::Error("Mouse button " + std::to_string(button) + " is not 0, 1 or 2.");
        return;
    }
    mousePresent_ = true;
    ReleaseSlot(MouseSlot(button));
}

void InputSystem::FeedMouseScroll(Vector2 delta)
{
    scrollDelta_ += delta;
}

bool InputSystem::Key(KeyCode key) const
{
    return key != KeyCode::None && key != KeyCode::Count && (keys_[Slot(key)] & Held);
}

bool InputSystem::KeyDown(KeyCode key) const
{
    return key != KeyCode::None && key != KeyCode::Count && (keys_[Slot(key)] & Down);
}

bool InputSystem::KeyUp(KeyCode key) const
{
    return key != KeyCode::None && key != KeyCode::Count && (keys_[Slot(key)] & Up);
}

bool InputSystem::AnyKey() const
{
    // Mouse buttons share keys_ with the keyboard, so they count too, including the left button
    // pressed by a simulating finger.
    return std::any_of(keys_.begin(), keys_.end(), [](uint8_t k) { return (k & Held) != 0; });
}

bool InputSystem::AnyKeyDown() const
{
    return std::any_of(keys_.begin(), keys_.end(), [](uint8_t k) { return (k & Down) != 0; });
}

// ---------------------------------------------------------------- touches

InputSystem::TouchRecord* InputSystem::FindTouch(int fingerId)
{
    // There is at most one record per finger id, since FeedTouchDown adds one only when this
    // search finds none. The pointer must not be kept across a change of touchRecords_, which may
    // move the records.
    for (auto& r : touchRecords_)
        if (r.touch.fingerId == fingerId) return &r;
    return nullptr;
}

void InputSystem::FeedTouchDown(int fingerId, Vector2 position)
{
    if (TouchRecord* r = FindTouch(fingerId)) {
        TouchPhase p = r->touch.phase;
        // The finger's previous touch is still to be shown as finished, so the new one waits.
        // Down, up, down in frame 1 reads as Began in frame 1, Ended in frame 2 and Began again in
        // frame 3.
        if (p == TouchPhase::Ended || p == TouchPhase::Canceled || r->pendingEnd || r->pendingCancel) {
            pendingBegins_.push_back({fingerId, position});
            return;
        }
        FeedTouchMove(fingerId, position);  // a finger already down just moves
        return;
    }
    TouchRecord rec;
    rec.touch.fingerId = fingerId;
    rec.touch.position = position;
    rec.touch.rawPosition = position;
    rec.touch.phase = TouchPhase::Began;
    rec.lastChange = Time::UnscaledTime();
    // Taken before the record is added. Only a finger that lands while no other touch is recorded
    // can become the mouse; a second finger does not take over when the first one lifts.
    bool firstFinger = touchRecords_.empty();
    touchRecords_.push_back(rec);
    // touches_ is a plain copy of the records' touch data, rebuilt after each change so that both
    // lists agree.
    touches_.clear();
    for (auto& r : touchRecords_) touches_.push_back(r.touch);
    if (simulateMouse_ && firstFinger && mouseTouch_ < 0) {
        mouseTouch_ = fingerId;
        MoveMouse(position);
        PressSlot(MouseSlot(0));
    }
}

void InputSystem::FeedTouchMove(int fingerId, Vector2 position)
{
    TouchRecord* r = FindTouch(fingerId);
    if (!r || r->touch.phase == TouchPhase::Ended || r->touch.phase == TouchPhase::Canceled) return;
    // Movement adds up over the frame, while position holds the latest point.
    r->touch.deltaPosition += position - r->touch.position;
    r->touch.position = position;
    // A touch that began this frame keeps the phase Began even if it moves, so its start is not
    // lost.
    if (r->touch.phase == TouchPhase::Stationary) r->touch.phase = TouchPhase::Moved;
    double now = Time::UnscaledTime();
    r->touch.deltaTime = float(now - r->lastChange);
    r->lastChange = now;
    if (simulateMouse_ && mouseTouch_ == fingerId) MoveMouse(position);
    touches_.clear();
    for (auto& t : touchRecords_) touches_.push_back(t.touch);
}

void InputSystem::FeedTouchUp(int fingerId, Vector2 position)
{
    TouchRecord* r = FindTouch(fingerId);
    if (!r || r->touch.phase == TouchPhase::Ended || r->touch.phase == TouchPhase::Canceled) return;
    // Feeds the last stretch as a move first, so the position, the delta and a simulated mouse
    // include the lift point.
    if (r->touch.position != position) FeedTouchMove(fingerId, position);
    r = FindTouch(fingerId);
    // A touch that began this frame ends at the next roll, so Began and Ended each get a frame.
    // The simulated mouse button is released at that roll too.
    if (r->touch.phase == TouchPhase::Began) {
        r->pendingEnd = true;
    } else {
        r->touch.phase = TouchPhase::Ended;
        if (simulateMouse_ && mouseTouch_ == fingerId) {
            ReleaseSlot(MouseSlot(0));
            mouseTouch_ = -1;
        }
    }
    touches_.clear();
    for (auto& t : touchRecords_) touches_.push_back(t.touch);
}

void InputSystem::FeedTouchCancel(int fingerId)
{
    TouchRecord* r = FindTouch(fingerId);
    if (!r || r->touch.phase == TouchPhase::Ended || r->touch.phase == TouchPhase::Canceled) return;
    // Delayed like a lift in the frame of the touch's start; if both are pending, RollFrame lets
    // the cancel win.
    if (r->touch.phase == TouchPhase::Began) {
        r->pendingCancel = true;
    } else {
        r->touch.phase = TouchPhase::Canceled;
        if (simulateMouse_ && mouseTouch_ == fingerId) {
            ReleaseSlot(MouseSlot(0));
            mouseTouch_ = -1;
        }
    }
    touches_.clear();
    for (auto& t : touchRecords_) touches_.push_back(t.touch);
}

void InputSystem::FeedAcceleration(Vector3 acceleration)
{
    // Kept until the next feed; the frame roll does not reset it.
    acceleration_ = acceleration;
}

void InputSystem::FeedText(std::string_view text)
{
    typedText_ += text;
}

// ---------------------------------------------------------------- frame roll

void InputSystem::OnEndOfFrame()
{
    RollFrame();
}

void InputSystem::RollFrame()
{
    // No key, finger or queued touch: only the frame's deltas and text are left to clear.
    if (liveKeys_.empty() && touchRecords_.empty() && pendingBegins_.empty()) {
        mouseDelta_ = Vector2::Zero();
        scrollDelta_ = Vector2::Zero();
        typedText_.clear();
        touches_.clear();
        return;
    }
    // Only a press makes a slot's flags non-zero (a release changes set flags only).
    std::erase_if(liveKeys_, [this](uint16_t slot) {
        // This frame's Down and Up go first, then pending changes become the new frame's. A key
        // pressed and released in one frame goes from Held, Down and PendingUp to Up alone, and to
        // zero at the following roll, which takes it off the list.
        uint8_t& k = keys_[slot];
        k = uint8_t(k & ~(Down | Up));
        if (k & PendingUp) k = uint8_t((k & ~(PendingUp | Held)) | Up);
        if (k & PendingDown) k = uint8_t((k & ~PendingDown) | Held | Down);
        return k == 0;
    });
    mouseDelta_ = Vector2::Zero();
    scrollDelta_ = Vector2::Zero();
    typedText_.clear();

    // Touches already shown as finished leave before pending ends are applied below; the other way
    // round, those ends would be removed before being read.
    std::erase_if(touchRecords_, [](const TouchRecord& r) {
        return r.touch.phase == TouchPhase::Ended || r.touch.phase == TouchPhase::Canceled;
    });
    std::vector<int> ending;
    for (auto& r : touchRecords_) {
        r.touch.deltaPosition = Vector2::Zero();
        if (r.pendingEnd || r.pendingCancel) {
            r.touch.phase = r.pendingCancel ? TouchPhase::Canceled : TouchPhase::Ended;
            r.pendingEnd = r.pendingCancel = false;
            ending.push_back(r.touch.fingerId);
        } else if (r.touch.phase == TouchPhase::Began || r.touch.phase == TouchPhase::Moved) {
            r.touch.phase = TouchPhase::Stationary;
        }
    }
    // Runs after the key flags have rolled, so Down is already gone and the button goes Up at
    // once, in the same frame in which the touch reads as Ended or Canceled.
    for (int id : ending)
        if (simulateMouse_ && mouseTouch_ == id) {
            ReleaseSlot(MouseSlot(0));
            mouseTouch_ = -1;
        }
    touches_.clear();
    for (auto& r : touchRecords_) touches_.push_back(r.touch);
    std::vector<PendingBegin> begins;
    // Swapped out first because FeedTouchDown may queue a touch again while its finger's last one
    // still reads as finished. Replaying after the roll makes these touches begin in the new
    // frame.
    begins.swap(pendingBegins_);
    for (auto& b : begins) FeedTouchDown(b.fingerId, b.position);
}

// ---------------------------------------------------------------- named axes

void InputSystem::SetAxes(std::vector<InputAxis> axes)
{
    // axesByName_ and axisStates_ hold pointers to the elements of axes_, so both are emptied
    // whenever the list is replaced, and axes_ must not change in any other way. Smoothed values
    // start afresh. Axes with the same name are grouped under it in list order.
    axes_ = std::move(axes);
    axesLoaded_ = true;
    axesByName_.clear();
    axisStates_.clear();
    for (const InputAxis& a : axes_) axesByName_[a.name].push_back(&a);
}

void InputSystem::EnsureAxes()
{
    // Loading happens once, at the first use of a named axis; a list given to SetAxes before that
    // stays in force.
    if (axesLoaded_) return;
    // A document that loads replaces this list as a whole; its axes are not merged with the
    // defaults.
    std::vector<InputAxis> axes = InputSettings::DefaultAxes();
    // The document is optional; look before loading so that its absence is not an error.
    std::error_code ec;
    std::string file = Application::DataPath() + "/resources/InputSettings.json";
    if (!Application::DataPath().empty() && std::filesystem::is_regular_file(file, ec)) {
        // The cast gives null when the asset is missing or of another type, and the defaults then
        // stay.
        auto settings = std::dynamic_pointer_cast<InputSettings>(Asset::Load("InputSettings"));
        if (settings)
            axes = settings->axes;
        else
            Log::Error("The input settings (" + file + ") could not be read; using the default axes.");
    }
    SetAxes(std::move(axes));
}

const std::vector<InputAxis>& InputSystem::Axes()
{
    EnsureAxes();
    return axes_;
}

const std::vector<const InputAxis*>* InputSystem::Lookup(std::string_view name)
{
    EnsureAxes();
    auto it = axesByName_.find(std::string(name));
    if (it != axesByName_.end()) return &it->second;
    std::string n(name);
    // Each missing name is logged once, as axes are commonly read every frame. Callers get null
    // and answer 0 or false.
    if (std::find(reportedMissing_.begin(), reportedMissing_.end(), n) == reportedMissing_.end()) {
        reportedMissing_.push_back(n);
        Log::Error("Input axis " + n + " is not set up.");
    }
    return nullptr;
}

bool InputSystem::IsAxisDefined(std::string_view name)
{
    // Unlike Lookup, this asks without logging a missing name.
    EnsureAxes();
    return axesByName_.count(std::string(name)) > 0;
}

float InputSystem::KeyAxisTarget(const InputAxis& a, bool) const
{
    auto held = [&](const std::string& keyName) {
        // An unset key name counts as not held rather than being looked up.
        if (keyName.empty()) return false;
        return Key(KeyCodeFromName(keyName));
    };
    // Two keys for one direction count once, and opposite directions cancel out: right and d give
    // 1, left and right give 0.
    float target = 0;
    if (held(a.positiveButton) || held(a.altPositiveButton)) target += 1;
    if (held(a.negativeButton) || held(a.altNegativeButton)) target -= 1;
    return target;
}

float InputSystem::AxisValue(const InputAxis& a, bool raw)
{
    float v = 0;
    switch (a.type) {
        case InputAxisType::KeyOrMouseButton: {
            float target = KeyAxisTarget(a, raw);
            if (raw) {
                v = target;
                break;
            }
            // Only the smoothed reading keeps state; a raw one returns the target of -1, 0 or 1
            // and leaves the state untouched.
            AxisState& st = axisStates_[&a];
            double now = Time::UnscaledTime();
            // A negative lastUpdate means the axis has not been stepped yet, so the frame's own
            // length is used. Later steps cover the whole time since the last read, even if frames
            // passed without one.
            float dt = st.lastUpdate < 0 ? Time::UnscaledDeltaTime() : float(now - st.lastUpdate);
            // Further reads at the same time return the value without moving it again. At
            // sensitivity 3 and 0.02 s a frame, a held key adds 0.06 per frame however often the
            // axis is read.
            if (st.lastUpdate != now) {
                if (target != 0) {
                    // With snap, a value of 0.8 and a target of -1 restart from 0, giving -0.06
                    // after such a frame instead of 0.74.
                    if (a.snap && st.value != 0 && Mathf::Sign(st.value) != Mathf::Sign(target)) st.value = 0;
                    st.value = Mathf::MoveTowards(st.value, target, a.sensitivity * dt);
                } else {
                    st.value = Mathf::MoveTowards(st.value, 0, a.gravity * dt);
                }
                st.lastUpdate = now;
            }
            // The dead zone shapes only the returned value; the stored one keeps moving, so slow
            // changes can still grow out of it.
            v = std::fabs(st.value) < a.dead ? 0 : st.value;
            break;
        }
        case InputAxisType::MouseMovement: {
            // An axis number other than 0 and 1 reads the vertical scroll. These are sums for the
            // frame, so they are not multiplied by time.
            float d = a.axis == 0 ? mouseDelta_.x : (a.axis == 1 ? mouseDelta_.y : scrollDelta_.y);
            v = raw ? d : d * a.sensitivity;
            break;
        }
        case InputAxisType::JoystickAxis:
            v = 0;
            break;  // no joysticks on this platform
    }
    return a.invert ? -v : v;
}

float InputSystem::GetAxis(std::string_view name)
{
    // An override is returned as it is, without smoothing or inversion, and before the lookup, so
    // its name need not be a defined axis.
    if (auto it = overrides_.find(std::string(name)); it != overrides_.end()) return it->second;
    const auto* list = Lookup(name);
    if (!list) return 0;
    // Among axes sharing a name the one farthest from 0 wins, sign kept: -0.5 beats 0.3. On a tie
    // the earlier one stays.
    float best = 0;
    for (const InputAxis* a : *list) {
        float v = AxisValue(*a, false);
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    return best;
}

float InputSystem::GetAxisRaw(std::string_view name)
{
    if (auto it = overrides_.find(std::string(name)); it != overrides_.end()) return it->second;
    const auto* list = Lookup(name);
    if (!list) return 0;
    float best = 0;
    for (const InputAxis* a : *list) {
        float v = AxisValue(*a, true);
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    return best;
}

namespace {
// Only the positive keys of key axes act as a button: with the default axes, "Horizontal" answers
// to right and d but not to left or a. Axis overrides are not consulted, so overriding an axis
// does not press its button.
template <class F>
bool AnyButton(const std::vector<const InputAxis*>& list, F test)
{
    for (const InputAxis* a : list) {
        if (a->type != InputAxisType::KeyOrMouseButton) continue;
        for (const std::string* n : {&a->positiveButton, &a->altPositiveButton})
            if (!n->empty() && test(KeyCodeFromName(*n))) return true;
    }
    return false;
}
}  // namespace

bool InputSystem::GetButton(std::string_view name)
{
    const auto* list = Lookup(name);
    return list && AnyButton(*list, [this](KeyCode k) { return Key(k); });
}

bool InputSystem::GetButtonDown(std::string_view name)
{
    const auto* list = Lookup(name);
    return list && AnyButton(*list, [this](KeyCode k) { return KeyDown(k); });
}

bool InputSystem::GetButtonUp(std::string_view name)
{
    const auto* list = Lookup(name);
    return list && AnyButton(*list, [this](KeyCode k) { return KeyUp(k); });
}

void InputSystem::SetAxisOverride(std::string_view name, float value)
{
    overrides_[std::string(name)] = value;
}

void InputSystem::ClearAxisOverride(std::string_view name)
{
    // Erasing a name without an override does nothing.
    overrides_.erase(std::string(name));
}

void InputSystem::ResetInputAxes()
{
    // Only the smoothed values drop to 0. Overrides and held keys remain, so an axis whose key is
    // still down climbs again from 0 at its next step.
    for (auto& [axis, st] : axisStates_) st.value = 0;
}

// ---------------------------------------------------------------- controls, clipboard, vibration, resolvers

bool InputSystem::ControlPressesIgnored() const
{
    if (!pressFilter_) return false;
    // Becomes true only if the filter returns true, so a call that fails before returning leaves
    // presses counted.
    bool ignored = false;
    CallGuarded("The control press filter failed", [&] { ignored = pressFilter_(); });
    return ignored;
}

bool InputSystem::ScreenPointOf(GameObject* object, Vector2& screenPoint) const
{
    // A null object or an unset resolver gives false, and screenPoint is then left untouched.
    return object && objectResolver_ && objectResolver_(object, screenPoint);
}

bool InputSystem::ScreenPointOfGuiLabel(std::string_view label, Vector2& screenPoint) const
{
    return labelResolver_ && labelResolver_(label, screenPoint);
}

}  // namespace engine
