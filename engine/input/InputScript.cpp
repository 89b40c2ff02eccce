/*
 * Builds a list of input steps, either from script text or through chained calls in code. Text is
 * cut into lines, each line into words, and the first word picks how the rest fill an InputStep;
 * the steps keep the order of their lines. Problems travel as strings, where empty means success,
 * and are gathered so that one parse reports each bad line. The text path refuses waits and drag
 * lengths outside the limits, while the chained calls clamp them into range.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/FileReader.h"

namespace engine {

namespace {

// Splits a line into words; double quotes group words, '#' outside quotes ends the line.
bool Tokenize(std::string_view line, std::vector<std::string>& out, std::string& error)
{
    // `i` is the next unread character. Each pass skips one blank or reads one whole word, and
    // '\r' counts as a blank so that lines ending in "\r\n" read the same.
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Seen only where a word would start: `a#b` stays one word, while `a #b` ends after `a`. A
        // word that begins with '#' has to be quoted.
        if (c == '#') break;
        std::string word;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                // The bounds test keeps a backslash at the very end of the line from reading past
                // it; it is then added as a plain character and the quote is reported as open.
                if (d == '\\' && i < line.size()) {
                    char e = line[i++];
                    word += e == 'n' ? '\n' : (e == 'b' ? '\b' : (e == 't' ? '\t' : e));
                } else if (d == '"') {
                    closed = true;
                    break;
                } else {
                    word += d;
                }
            }
            if (!closed) {
                error = "unterminated quote";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
        }
        // A quoted word is kept even when empty, so "" counts as an argument.
        out.push_back(std::move(word));
    }
    return true;
}

// Succeeds only when the whole word is a number: "1.5s" fails because reading stops before the
// 's'.
bool ToFloat(const std::string& s, float& out)
{
    const char* b = s.data();
    const char* e = s.data() + s.size();
    // std::from_chars takes no leading plus sign, so it is skipped here.
    if (b != e && *b == '+') ++b;
    auto r = std::from_chars(b, e, out);
    // "nan" and "inf" read as numbers, but no step has a use for them.
    return r.ec == std::errc() && r.ptr == e && std::isfinite(out);
}

// Whole word only, as in ToFloat: "3.5" fails at the dot. A leading plus is refused, and so is a
// number that does not fit an int.
bool ToInt(const std::string& s, int& out)
{
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Reads the arguments of one line into a step; returns an empty string or the problem.
class LineReader {
public:
    // Keeps a reference, so `words` must outlive the reader.
    LineReader(const std::vector<std::string>& words) : w_(words) {}

    // Leaves out the verb in words[0]. The list must not be empty, or the unsigned subtraction
    // would wrap.
    size_t Count() const { return w_.size() - 1; }
    // Argument `i`, counted from 0 after the verb. The index is not checked, so the argument count
    // must be tested first.
    const std::string& Word(size_t i) const { return w_[i + 1]; }

    // Reads `n` arguments starting at argument `from` into `out`, which needs room for them, and
    // stops at the first bad one.
    std::string Floats(size_t from, size_t n, float* out) const
    {
        for (size_t i = 0; i < n; ++i)
            if (!ToFloat(Word(from + i), out[i])) return "'" + Word(from + i) + "' is not a finite number";
        return {};
    }
    std::string OptionalFinger(size_t at, int& finger) const
    {
        // With no such argument, `finger` keeps the value it came with.
        if (Count() <= at) return {};
        if (!ToInt(Word(at), finger) || finger < 0) return "'" + Word(at) + "' is not a finger id";
        return {};
    }

private:
    const std::vector<std::string>& w_;
};

// Both bounds are allowed counts. With 4 to 5 wanted and 3 given for drag, the text is "'drag'
// takes 4 to 5 arguments, got 3".
std::string Arity(const std::string& verb, size_t min, size_t max, size_t got)
{
    if (got >= min && got <= max) return {};
    std::string want = min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max);
    return "'" + verb + "' takes " + want + " argument" + (max == 1 ? "" : "s") + ", got " + std::to_string(got);
}

// Accepts 1 up to and including kMaxDragFrames. A number too large for an int gets the first
// message, not the one about the limit.
std::string DragFrames(const std::string& word, int& frames)
{
    if (!ToInt(word, frames) || frames < 1) return "'" + word + "' is not a frame count above 0";
    if (frames > InputScript::kMaxDragFrames)
        return "a drag of " + word + " frames is longer than the limit of " +
               std::to_string(InputScript::kMaxDragFrames);
    return {};
}

// Fills `s` from one line and returns an empty string or the first problem. `words` must hold at
// least the verb. After a problem `s` may be half filled, so the caller has to drop it. Each
// branch checks the argument count before it touches a word, because LineReader does not.
std::string ParseStep(const std::vector<std::string>& words, InputStep& s)
{
    const std::string& verb = words[0];
    LineReader r(words);
    size_t n = r.Count();
    std::string err;
    // Scratch space for number arguments; the longest read is the four numbers of drag-at.
    float f[5] = {};
    if (verb == "wait") {
        if (!(err = Arity(verb, 1, 1, n)).empty()) return err;
        s.kind = InputStepKind::Wait;
        if (!(err = r.Floats(0, 1, f)).empty()) return err;
        // Checked after Floats, which has already ruled out nan and infinity, so these two
        // comparisons settle the range.
        if (f[0] < 0) return "a wait cannot be negative";
        if (f[0] > InputScript::kMaxWaitSeconds)
            return "a wait of " + r.Word(0) + " s is longer than the limit of " +
                   std::to_string(int(InputScript::kMaxWaitSeconds)) + " s";
        s.value = f[0];
    } else if (verb == "wait-frames") {
        if (!(err = Arity(verb, 1, 1, n)).empty()) return err;
        s.kind = InputStepKind::WaitFrames;
        // Zero is allowed here, unlike for a drag, which needs at least one frame.
        if (!ToInt(r.Word(0), s.frames) || s.frames < 0) return "'" + r.Word(0) + "' is not a frame count";
        if (s.frames > InputScript::kMaxWaitFrames)
            return "a wait of " + r.Word(0) + " frames is longer than the limit of " +
                   std::to_string(InputScript::kMaxWaitFrames);
    } else if (verb == "tap" || verb == "press" || verb == "release") {
        s.kind = verb == "tap" ? InputStepKind::Tap : (verb == "press" ? InputStepKind::Press : InputStepKind::Release);
        // A tap takes no finger id: with at most one argument, the optional read below finds
        // nothing and the step keeps its default finger.
        size_t max = verb == "tap" ? 1 : 2;
        if (!(err = Arity(verb, 1, max, n)).empty()) return err;
        s.path = r.Word(0);
        if (!(err = r.OptionalFinger(1, s.finger)).empty()) return err;
    } else if (verb == "tap-at" || verb == "press-at" || verb == "release-at" || verb == "move-to") {
        // The point forms share their kinds with the path forms; what differs is that `point` is
        // filled and `path` is left alone. move-to has no path form.
        s.kind = verb == "tap-at"     ? InputStepKind::Tap
                 : verb == "press-at" ? InputStepKind::Press
                 : verb == "move-to"  ? InputStepKind::MoveTo
                                      : InputStepKind::Release;
        // As with tap, the lower maximum for tap-at leaves no place for a finger id.
        size_t max = verb == "tap-at" ? 2 : 3;
        if (!(err = Arity(verb, 2, max, n)).empty()) return err;
        if (!(err = r.Floats(0, 2, f)).empty()) return err;
        s.point = {f[0], f[1]};
        if (!(err = r.OptionalFinger(2, s.finger)).empty()) return err;
    } else if (verb == "drag") {
        if (!(err = Arity(verb, 4, 5, n)).empty()) return err;
        s.kind = InputStepKind::Drag;
        s.path = r.Word(0);
        // The path is argument 0, so the delta is read from arguments 1 and 2, the frame count
        // from 3 and the finger from 4.
        if (!(err = r.Floats(1, 2, f)).empty()) return err;
        s.delta = {f[0], f[1]};
        if (!(err = DragFrames(r.Word(3), s.frames)).empty()) return err;
        if (!(err = r.OptionalFinger(4, s.finger)).empty()) return err;
    } else if (verb == "drag-at") {
        if (!(err = Arity(verb, 5, 6, n)).empty()) return err;
        s.kind = InputStepKind::Drag;
        if (!(err = r.Floats(0, 4, f)).empty()) return err;
        s.point = {f[0], f[1]};
        // The second pair is a movement, not an end point: `drag-at 100 200 50 0 10` starts at
        // (100, 200) and has the delta (50, 0) over 10 frames.
        s.delta = {f[2], f[3]};
        if (!(err = DragFrames(r.Word(4), s.frames)).empty()) return err;
        if (!(err = r.OptionalFinger(5, s.finger)).empty()) return err;
    } else if (verb == "key" || verb == "key-down" || verb == "key-up") {
        if (!(err = Arity(verb, 1, 1, n)).empty()) return err;
        s.kind =
            verb == "key" ? InputStepKind::Key : (verb == "key-down" ? InputStepKind::KeyDown : InputStepKind::KeyUp);
        if (KeyCodeFromName(r.Word(0)) == KeyCode::None) return "unknown key '" + r.Word(0) + "'";
        // Going from name to code and back stores the name that KeyCodeName gives, the same text
        // that the Key, KeyDown and KeyUp builders store.
        s.text = KeyCodeName(KeyCodeFromName(r.Word(0)));
    } else if (verb == "axis") {
        if (!(err = Arity(verb, 2, 2, n)).empty()) return err;
        s.text = r.Word(0);
        // "off" is tested before the number is read. It makes a ClearAxis step, which is not the
        // same as setting the axis to 0.
        if (r.Word(1) == "off") {
            s.kind = InputStepKind::ClearAxis;
        } else {
            s.kind = InputStepKind::SetAxis;
            if (!(err = r.Floats(1, 1, f)).empty()) return err;
            s.value = f[0];
        }
    } else if (verb == "virtual-axis") {
        if (!(err = Arity(verb, 3, 3, n)).empty()) return err;
        s.kind = InputStepKind::SetVirtualAxis;
        // The registry word is checked first, so that the comparison below can treat whatever is
        // not "second" as "main".
        if (r.Word(0) != "main" && r.Word(0) != "second")
            return "the registry must be 'main' or 'second', not '" + r.Word(0) + "'";
        s.secondRegistry = r.Word(0) == "second";
        s.text = r.Word(1);
        if (!(err = r.Floats(2, 1, f)).empty()) return err;
        s.value = f[0];
    } else if (verb == "tilt") {
        if (!(err = Arity(verb, 3, 3, n)).empty()) return err;
        s.kind = InputStepKind::Tilt;
        if (!(err = r.Floats(0, 3, f)).empty()) return err;
        s.vector = {f[0], f[1], f[2]};
    } else if (verb == "scroll") {
        if (!(err = Arity(verb, 2, 2, n)).empty()) return err;
        s.kind = InputStepKind::Scroll;
        if (!(err = r.Floats(0, 2, f)).empty()) return err;
        s.delta = {f[0], f[1]};
    } else if (verb == "type" || verb == "gui-click" || verb == "log") {
        if (n == 0) return "'" + verb + "' needs a text";
        s.kind = verb == "type" ? InputStepKind::Type
                                : (verb == "gui-click" ? InputStepKind::GuiClick : InputStepKind::LogLine);
        // Words are joined by single spaces, so `type a   b` gives "a b"; quoting the text keeps
        // its spacing.
        for (size_t i = 0; i < n; ++i) s.text += (i ? " " : "") + r.Word(i);
    } else if (verb == "quit") {
        if (!(err = Arity(verb, 0, 0, n)).empty()) return err;
        s.kind = InputStepKind::Quit;
    } else {
        return "unknown step '" + verb + "'";
    }
    return {};
}

}  // namespace

// Parses every line even after a problem and fails with all messages joined by newlines, so a
// script with one bad line yields no steps at all.
Result<InputScript> InputScript::Parse(std::string_view text, const std::string& sourceName)
{
    InputScript script;
    script.source_ = sourceName;
    std::string errors;
    int lineNo = 0;
    size_t pos = 0;
    // `<=` lets a last empty line through, and substr allows a start equal to the size. For "wait
    // 1\nquit" the first line ends at 6, the next starts at 7, finds no newline and leaves the
    // loop at the break.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        // Blank and comment lines are counted too, so the number in a message matches the place in
        // the source.
        ++lineNo;
        std::vector<std::string> words;
        std::string problem;
        if (!Tokenize(line, words, problem)) {
            errors += (errors.empty() ? "" : "\n") + sourceName + ":" + std::to_string(lineNo) + ": " + problem;
        } else if (!words.empty()) {
            InputStep step;
            step.line = lineNo;
            problem = ParseStep(words, step);
            if (problem.empty())
                script.steps_.push_back(std::move(step));
            else
                errors += (errors.empty() ? "" : "\n") + sourceName + ":" + std::to_string(lineNo) + ": " + problem;
        }
        if (end == std::string_view::npos) break;
        pos = end + 1;
    }
    if (!errors.empty()) return Result<InputScript>::Fail(errors);
    return Result<InputScript>::Ok(std::move(script));
}

// The path doubles as the source name, so it stands in front of each parse message. A failed read
// is reported without parsing.
Result<InputScript> InputScript::LoadFile(const std::string& path)
{
    auto text = FileReader::ReadText(path, kMaxScriptBytes);
    if (!text) return Result<InputScript>::Fail("cannot read the input script: " + text.error());
    return Parse(text.value(), path);
}

// The chained calls below end here. Returning the script itself is what lets them be strung
// together, and steps stay in call order.
InputScript& InputScript::Add(InputStep step)
{
    steps_.push_back(std::move(step));
    return *this;
}

InputScript& InputScript::Wait(float seconds)
{
    InputStep s;
    s.kind = InputStepKind::Wait;
    // The finite test has to come first because std::clamp passes nan through. Infinity becomes 0
    // as well, not the limit, and a negative wait becomes 0.
    s.value = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, kMaxWaitSeconds) : 0.0f;
    return Add(s);
}

InputScript& InputScript::WaitFrames(int frames)
{
    InputStep s;
    s.kind = InputStepKind::WaitFrames;
    s.frames = std::clamp(frames, 0, kMaxWaitFrames);
    return Add(s);
}

namespace {
// Sets the target by path and leaves `point` at its default.
InputStep PathStep(InputStepKind kind, std::string path, int finger)
{
    InputStep s;
    s.kind = kind;
    s.path = std::move(path);
    s.finger = finger;
    return s;
}
// The counterpart of PathStep for a target given as a point; `path` keeps its default.
InputStep PointStep(InputStepKind kind, Vector2 point, int finger)
{
    InputStep s;
    s.kind = kind;
    s.point = point;
    s.finger = finger;
    return s;
}
// `text` serves several kinds: a key name, an axis name, typed text, a label or a log line,
// depending on `kind`.
InputStep TextStep(InputStepKind kind, std::string text)
{
    InputStep s;
    s.kind = kind;
    s.text = std::move(text);
    return s;
}
}  // namespace

// Taps use finger 0, as neither tap builder takes a finger.
InputScript& InputScript::Tap(std::string path)
{
    return Add(PathStep(InputStepKind::Tap, std::move(path), 0));
}
InputScript& InputScript::TapAt(Vector2 point)
{
    return Add(PointStep(InputStepKind::Tap, point, 0));
}
InputScript& InputScript::Press(std::string path, int finger)
{
    return Add(PathStep(InputStepKind::Press, std::move(path), finger));
}
InputScript& InputScript::PressAt(Vector2 point, int finger)
{
    return Add(PointStep(InputStepKind::Press, point, finger));
}
InputScript& InputScript::Release(std::string path, int finger)
{
    return Add(PathStep(InputStepKind::Release, std::move(path), finger));
}
InputScript& InputScript::ReleaseAt(Vector2 point, int finger)
{
    return Add(PointStep(InputStepKind::Release, point, finger));
}
InputScript& InputScript::MoveTo(Vector2 point, int finger)
{
    return Add(PointStep(InputStepKind::MoveTo, point, finger));
}

InputScript& InputScript::Drag(std::string path, Vector2 delta, int frames, int finger)
{
    InputStep s = PathStep(InputStepKind::Drag, std::move(path), finger);
    s.delta = delta;
    // At least one frame, the same range that DragFrames enforces for text; a request for 0
    // becomes 1.
    s.frames = std::clamp(frames, 1, kMaxDragFrames);
    return Add(s);
}

// Makes the same kind of step as Drag, with `from` as the starting point in place of a path.
InputScript& InputScript::DragAt(Vector2 from, Vector2 delta, int frames, int finger)
{
    InputStep s = PointStep(InputStepKind::Drag, from, finger);
    s.delta = delta;
    s.frames = std::clamp(frames, 1, kMaxDragFrames);
    return Add(s);
}

// The step carries the key as a name, not as a code, matching what a parsed `key` line stores.
InputScript& InputScript::Key(KeyCode key)
{
    return Add(TextStep(InputStepKind::Key, KeyCodeName(key)));
}
InputScript& InputScript::KeyDown(KeyCode key)
{
    return Add(TextStep(InputStepKind::KeyDown, KeyCodeName(key)));
}
InputScript& InputScript::KeyUp(KeyCode key)
{
    return Add(TextStep(InputStepKind::KeyUp, KeyCodeName(key)));
}

InputScript& InputScript::SetAxis(std::string name, float value)
{
    InputStep s = TextStep(InputStepKind::SetAxis, std::move(name));
    s.value = value;
    return Add(s);
}

// The step that a script line writes as `axis <name> off`.
InputScript& InputScript::ClearAxis(std::string name)
{
    return Add(TextStep(InputStepKind::ClearAxis, std::move(name)));
}

// False stands for the registry that script lines call "main", true for "second".
InputScript& InputScript::SetVirtualAxis(bool secondRegistry, std::string name, float value)
{
    InputStep s = TextStep(InputStepKind::SetVirtualAxis, std::move(name));
    s.secondRegistry = secondRegistry;
    s.value = value;
    return Add(s);
}

InputScript& InputScript::Tilt(Vector3 acceleration)
{
    InputStep s;
    s.kind = InputStepKind::Tilt;
    s.vector = acceleration;
    return Add(s);
}

// The text is stored as it is. Backslash escapes are handled only when a script line is split, so
// callers pass a real newline or backspace character.
InputScript& InputScript::Type(std::string text)
{
    return Add(TextStep(InputStepKind::Type, std::move(text)));
}

InputScript& InputScript::Scroll(Vector2 delta)
{
    InputStep s;
    s.kind = InputStepKind::Scroll;
    // `delta` holds the scroll amount here and the movement in a drag step; `kind` tells them
    // apart.
    s.delta = delta;
    return Add(s);
}

InputScript& InputScript::GuiClick(std::string label)
{
    return Add(TextStep(InputStepKind::GuiClick, std::move(label)));
}
InputScript& InputScript::LogLine(std::string text)
{
    return Add(TextStep(InputStepKind::LogLine, std::move(text)));
}

// Carries nothing but its kind, which is why the `quit` line accepts no arguments.
InputScript& InputScript::Quit()
{
    InputStep s;
    s.kind = InputStepKind::Quit;
    return Add(s);
}

}  // namespace engine
