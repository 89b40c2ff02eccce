/*
 * Turns JSON text into a tree of Json values and writes such a tree back as text. Parse runs
 * JsonReader first; when that gives up, nlohmann's event parser reads the same text again and
 * TreeBuilder assembles the tree, so error messages come from the second pass. Objects keep their
 * members in insertion order in items_, and past kIndexFrom members a list of positions sorted by
 * key serves the lookups. Reading a value as the wrong kind yields a default or a shared empty
 * value instead of an error.
 */
#include "engine/storage/Json.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/FileReader.h"
#include "engine/core/JsonString.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// A parse error quotes the bytes it stopped at; a damaged file may hold any bytes, so a log line gets
// them escaped (\xNN) and only printable ASCII as it is.
std::string Printable(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // The backslash is escaped as well, so a \x in the output marks an escape and not text
        // from the file: byte 0x1f becomes \x1f and a backslash becomes \x5c.
        if (u >= 0x20 && u < 0x7f && c != '\\') {
            out += c;
        } else {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[u >> 4];
            out += kHex[u & 0xf];
        }
    }
    return out;
}

// Lookups that return a reference need something to refer to when they find nothing. These live as
// long as the program, so such a reference does not dangle.
const Json kNullJson;
const std::vector<Json> kNoElements;
const std::vector<std::pair<std::string, Json>> kNoItems;

// Deeper documents are refused so that dumping and destroying the tree (both recursive) stay within the stack.
constexpr std::size_t kMaxDepth = 512;

// Builds our tree straight from the parser's events, so object order and duplicate keys follow our rules
// (last value wins, first position kept) and no intermediate tree is made.
class TreeBuilder {
public:
    using number_integer_t = std::int64_t;
    using number_unsigned_t = std::uint64_t;
    using number_float_t = double;
    using string_t = std::string;
    using binary_t = nlohmann::json::binary_t;

    // The parser stops as soon as a handler returns false, so a refusal by Add or Open ends the
    // parse at that value.
    bool null() { return Add(Json()); }
    bool boolean(bool value) { return Add(Json(value)); }
    bool number_integer(number_integer_t value) { return Add(Json(value)); }
    bool number_unsigned(number_unsigned_t value) { return Add(Json(value)); }
    bool number_float(number_float_t value, const string_t&) { return Add(Json(value)); }
    bool string(string_t& value) { return Add(Json(std::move(value))); }
    bool binary(binary_t&) { return Fail("binary values are not JSON"); }

    bool start_object(std::size_t) { return Open(Json::Object()); }
    bool key(string_t& key)
    {
        // The key waits in the frame of its object until the value arrives. A nested container
        // gets its own frame, so the outer key is still there when the inner one closes.
        stack_.back().key = std::move(key);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Json::Array()); }
    bool end_array() { return Close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& ex)
    {
        return Fail(Printable(ex.what()));
    }

    explicit TreeBuilder(std::size_t maxValues) : maxValues_(maxValues) {}
    Json TakeRoot() { return std::move(root_); }
    const std::string& Error() const { return error_; }

private:
    // One container still open, with the key its next value goes under; for an array the key stays
    // empty.
    struct Frame {
        Json value;
        std::string key;
    };

    bool Add(Json value)
    {
        // Containers pass through here when they close, so they count like scalars: [1,2] is three
        // values. JsonReader counts the same way, which keeps the limit equal on both paths.
        if (++values_ > maxValues_) return Fail("JSON holds more than " + std::to_string(maxValues_) + " values");
        // With no container open, the value is the document itself.
        if (stack_.empty()) {
            root_ = std::move(value);
            return true;
        }
        Frame& top = stack_.back();
        if (top.value.IsArray())
            top.value.Push(std::move(value));
        else
            top.value.Set(top.key, std::move(value));
        return true;
    }

    bool Open(Json container)
    {
        // The stack holds the containers already open, so 512 levels pass and the 513th is
        // refused. JsonReader draws the line at the same place.
        if (stack_.size() >= kMaxDepth) return Fail("JSON nested deeper than " + std::to_string(kMaxDepth) + " levels");
        stack_.push_back({std::move(container), {}});
        return true;
    }

    bool Close()
    {
        // Moved out first because pop_back destroys the frame; only then is the parent on top,
        // where Add puts the finished container.
        Json done = std::move(stack_.back().value);
        stack_.pop_back();
        return Add(std::move(done));
    }

    bool Fail(std::string message)
    {
        // The first message is kept, as it names the cause.
        if (error_.empty()) error_ = std::move(message);
        return false;
    }

    std::vector<Frame> stack_;
    std::size_t values_ = 0;
    std::size_t maxValues_ = Json::kDefaultMaxValues;
    Json root_;
    std::string error_;
};

}  // namespace

// Reads JSON straight into the tree: most of what the game loads is its own content, and the general
// parser spends several times as long per byte. It takes only what it can read exactly as the general
// parser would (strict JSON, the same numbers, strings checked as UTF-8, duplicate keys as Set keeps
// them); on anything else it gives up and the general parser reads the text again, so errors, their
// messages and every unusual form stay the general parser's.
class JsonReader {
public:
    // Only pointers into the text are held, so the text must outlive the reader.
    JsonReader(std::string_view text, std::size_t maxValues)
        : p_(text.data()), end_(text.data() + text.size()), maxValues_(maxValues)
    {
    }

    // False means that this reader gives up, not that the text is invalid, and out may then be
    // partly filled. Anything but white space after the value also counts as giving up.
    bool Read(Json& out)
    {
        SkipSpace();
        if (!ReadValue(out, 0)) return false;
        SkipSpace();
        return p_ == end_;
    }

private:
    // Content files are indented, and their runs of spaces are skipped a word at a time.
    void SkipSpace()
    {
        while (p_ != end_) {
            const char c = *p_;
            if (c == ' ') {
                SkipSpaceRun();
            } else if (c == '\n' || c == '\r' || c == '\t') {
                ++p_;
            } else {
                return;
            }
        }
    }

    void SkipSpaceRun()
    {
        constexpr std::uint64_t kSpaces = 0x2020202020202020ull;
        while (end_ - p_ >= 8) {
            std::uint64_t word = 0;
            // Copied rather than read through a cast pointer, since p_ may stand at any alignment.
            std::memcpy(&word, p_, sizeof word);
            // A space XORs to a zero byte, so the first set bit lies in the first other byte. Two
            // spaces and an 'a' on a little-endian machine: 0x61 ^ 0x20 = 0x41 in byte 2, 16
            // trailing zero bits, and 16 / 8 moves p_ by 2.
            if (const std::uint64_t other = word ^ kSpaces; other != 0) {
                // The bytes before the first one that is not a space, counted in memory order.
                if constexpr (std::endian::native == std::endian::little)
                    p_ += std::countr_zero(other) / 8;
                else
                    p_ += std::countl_zero(other) / 8;
                return;
            }
            p_ += 8;
        }
        while (p_ != end_ && *p_ == ' ') ++p_;
    }

    // Called once a value is complete, for a container after its contents. Exactly maxValues_
    // values are accepted; one more makes the read give up.
    bool Count() { return ++values_ <= maxValues_; }

    // Every value is read into a fresh null one, so the reader sets its kind and scalar in place
    // instead of assigning a whole new value over it.
    static void SetKind(Json& out, JsonKind kind) { out.kind_ = kind; }
    static void SetBool(Json& out, bool value)
    {
        out.kind_ = JsonKind::Bool;
        out.bool_ = value;
    }
    static void SetInt(Json& out, std::int64_t value)
    {
        out.kind_ = JsonKind::Int;
        out.int_ = value;
    }
    static void SetDouble(Json& out, double value)
    {
        out.kind_ = JsonKind::Double;
        out.double_ = value;
    }

    bool ReadValue(Json& out, std::size_t depth)
    {
        if (p_ == end_) return false;
        switch (*p_) {
            case '{':
                return ReadObject(out, depth);
            case '[':
                return ReadArray(out, depth);
            case '"':
                out.kind_ = JsonKind::String;
                ++p_;
                // ReadString appends, which works here because a fresh value has an empty string_.
                return ReadString(out.string_) && Count();
            case 't':
                if (!Literal("true")) return false;
                SetBool(out, true);
                return Count();
            case 'f':
                if (!Literal("false")) return false;
                SetBool(out, false);
                return Count();
            case 'n':
                // The fresh value is null already, so there is nothing to set.
                if (!Literal("null")) return false;
                return Count();
            default:
                // Any other character lands here as well; ReadNumber refuses what does not start
                // with '-' or a digit.
                return ReadNumber(out) && Count();
        }
    }

    bool Literal(std::string_view word)
    {
        // The length is tested first because the text need not end in a terminator. Only the word
        // itself is matched: for "truex" the caller fails on the x, where it expects a separator
        // or the end.
        if (std::size_t(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
        p_ += word.size();
        return true;
    }

    bool ReadObject(Json& out, std::size_t depth)
    {
        if (depth >= kMaxDepth) return false;
        ++p_;
        SetKind(out, JsonKind::Object);
        SkipSpace();
        if (p_ != end_ && *p_ == '}') {
            ++p_;
            return Count();
        }
        // Members gather on one stack shared by all open objects and move into the object once it
        // closes, at its final size.
        const std::size_t first = members_.size();
        // Maps a key to its position in members_, counted from the bottom of the shared stack. It
        // stays empty until the object outgrows the search in order.
        std::map<std::string, std::size_t, std::less<>> seen;
        std::string key;
        while (true) {
            if (p_ == end_ || *p_ != '"') return false;
            ++p_;
            // The buffer is reused for each key and ReadString only appends, so the previous key
            // has to go first.
            key.clear();
            if (!ReadString(key)) return false;
            SkipSpace();
            if (p_ == end_ || *p_ != ':') return false;
            ++p_;
            SkipSpace();
            // Read into a local and not into members_: a nested object pushes its own members
            // there, which can reallocate the stack and would leave a reference into it dangling.
            Json value;
            if (!ReadValue(value, depth + 1)) return false;
            // A repeated key keeps its first place and takes the last value. A search in order is
            // quicker than any index for the objects content holds; a huge one gets an index, so
            // that a hostile document cannot make the read quadratic.
            const std::size_t count = members_.size() - first;
            // The size of the stack stands for "not found". It is taken after the nested read,
            // when inner objects have removed their members again.
            std::size_t at = members_.size();
            if (count <= kSearchInOrder) {
                for (std::size_t i = first; i < members_.size(); ++i)
                    if (SameKey(members_[i].first, key)) {
                        at = i;
                        break;
                    }
            } else {
                // Built once, when a key arrives with 257 members already gathered; from then on
                // the insertion below keeps it current.
                if (seen.empty())
                    for (std::size_t i = first; i < members_.size(); ++i) seen.emplace(members_[i].first, i);
                if (auto it = seen.find(key); it != seen.end()) at = it->second;
            }
            if (at < members_.size()) {
                // So {"a":1,"b":2,"a":3} becomes a = 3, b = 2. The replaced value has still been
                // counted towards the limit, as in TreeBuilder.
                members_[at].second = std::move(value);
            } else {
                // Must precede the emplace_back: until then the size of the stack is the position
                // the new member will get.
                if (!seen.empty()) seen.emplace(key, members_.size());
                members_.emplace_back(key, std::move(value));
            }
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == '}') {
                ++p_;
                out.items_.reserve(members_.size() - first);
                for (std::size_t i = first; i < members_.size(); ++i) out.items_.push_back(std::move(members_[i]));
                // Cuts the stack back to where this object began, so the enclosing object finds
                // its own members on top. If it had gathered two, first is 2 here and those two
                // stay.
                members_.resize(first);
                // items_ was filled directly, without Slot, so a large object gets its index here.
                out.Reindex();
                return Count();
            }
            if (*p_ != ',') return false;
            // The loop top demands a quote next, so a trailing comma as in {"a":1,} makes the read
            // give up.
            ++p_;
            SkipSpace();
        }
    }

    bool ReadArray(Json& out, std::size_t depth)
    {
        if (depth >= kMaxDepth) return false;
        ++p_;
        SetKind(out, JsonKind::Array);
        SkipSpace();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
            return Count();
        }
        // Most arrays in content are vectors of two or three numbers: room for three at once (growing
        // one element at a time would allocate three times for them).
        out.elements_.reserve(3);
        while (true) {
            // The element is created first and read in place. Nested reads grow only containers
            // inside it, not this vector, so the reference from back() holds until the next turn
            // of the loop.
            out.elements_.emplace_back();
            if (!ReadValue(out.elements_.back(), depth + 1)) return false;
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == ']') {
                ++p_;
                return Count();
            }
            if (*p_ != ',') return false;
            // A trailing comma fails on the next turn, as ']' does not start a value.
            ++p_;
            SkipSpace();
        }
    }

    // Tests a byte that follows a UTF-8 lead byte. Some lead bytes allow only part of the usual
    // range for the second byte, which low and high express.
    static bool Continuation(unsigned char c, unsigned char low = 0x80, unsigned char high = 0xBF)
    {
        return c >= low && c <= high;
    }

    // Reads the rest of a string after its opening quote: well-formed UTF-8, no raw control characters.
    // Characters a string takes as they are: printable ASCII but the quote and the backslash.
    static constexpr auto kPlainInString = [] {
        // Built at compile time. Control characters and bytes from 0x80 up stay false, so they end
        // the fast run in ReadString and get their own checks; 0x7F is taken as it is.
        std::array<bool, 256> plain{};
        for (int c = 0x20; c < 0x80; ++c) plain[std::size_t(c)] = c != '"' && c != '\\';
        return plain;
    }();

    bool ReadString(std::string& out)
    {
        while (true) {
            // Plain characters are gathered as one run and appended together, which spares an
            // append per character.
            const char* run = p_;
            while (p_ != end_ && kPlainInString[static_cast<unsigned char>(*p_)]) ++p_;
            out.append(run, std::size_t(p_ - run));
            if (p_ == end_) return false;
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                return true;
            }
            if (c < 0x20) return false;
            if (c == '\\') {
                // ReadEscape starts at the backslash and consumes the whole sequence, so the next
                // run begins right after it.
                if (!ReadEscape(out)) return false;
                continue;
            }
            if (!ReadMultibyte(out)) return false;
        }
    }

    bool ReadMultibyte(std::string& out)
    {
        const auto* u = reinterpret_cast<const unsigned char*>(p_);
        const std::size_t left = std::size_t(end_ - p_);
        std::size_t n = 0;
        // Each branch tests the bytes left before it looks at them. The lead bytes 0xC0 and 0xC1
        // are excluded, and the second byte is narrowed after 0xE0 and 0xF0, because those forms
        // would encode a character in more bytes than it needs. After 0xED the limit 0x9F keeps
        // out surrogates; after 0xF4 the limit 0x8F ends the range at U+10FFFF.
        if (u[0] >= 0xC2 && u[0] <= 0xDF)
            n = left >= 2 && Continuation(u[1]) ? 2 : 0;
        else if (u[0] == 0xE0)
            n = left >= 3 && Continuation(u[1], 0xA0) && Continuation(u[2]) ? 3 : 0;
        else if ((u[0] >= 0xE1 && u[0] <= 0xEC) || u[0] == 0xEE || u[0] == 0xEF)
            n = left >= 3 && Continuation(u[1]) && Continuation(u[2]) ? 3 : 0;
        else if (u[0] == 0xED)
            n = left >= 3 && Continuation(u[1], 0x80, 0x9F) && Continuation(u[2]) ? 3 : 0;
        else if (u[0] == 0xF0)
            n = left >= 4 && Continuation(u[1], 0x90) && Continuation(u[2]) && Continuation(u[3]) ? 4 : 0;
        else if (u[0] >= 0xF1 && u[0] <= 0xF3)
            n = left >= 4 && Continuation(u[1]) && Continuation(u[2]) && Continuation(u[3]) ? 4 : 0;
        else if (u[0] == 0xF4)
            n = left >= 4 && Continuation(u[1], 0x80, 0x8F) && Continuation(u[2]) && Continuation(u[3]) ? 4 : 0;
        // Zero covers a broken or cut-off sequence as well as a byte that cannot lead one, such as
        // a stray 0x80.
        if (n == 0) return false;
        out.append(p_, n);
        p_ += n;
        return true;
    }

    bool Hex4(unsigned& code)
    {
        if (end_ - p_ < 4) return false;
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *p_++;
            // Each digit shifts the earlier ones up by four bits: "00e9" gives 0xE9. On a bad
            // digit p_ has already moved, which is harmless as the whole read is then given up.
            code <<= 4;
            if (c >= '0' && c <= '9')
                code |= unsigned(c - '0');
            else if (c >= 'a' && c <= 'f')
                code |= unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                code |= unsigned(c - 'A' + 10);
            else
                return false;
        }
        return true;
    }

    bool ReadEscape(std::string& out)
    {
        ++p_;
        if (p_ == end_) return false;
        const char c = *p_++;
        switch (c) {
            case '"':
            case '\\':
            case '/':
                out += c;
                return true;
            case 'b':
                out += '\b';
                return true;
            case 'f':
                out += '\f';
                return true;
            case 'n':
                out += '\n';
                return true;
            case 'r':
                out += '\r';
                return true;
            case 't':
                out += '\t';
                return true;
            case 'u':
                break;
            default:
                return false;
        }
        unsigned code = 0;
        if (!Hex4(code)) return false;
        // A low surrogate is valid only as the second half of a pair, which the next branch
        // consumes; alone it makes the read give up.
        if (code >= 0xDC00 && code <= 0xDFFF) return false;
        if (code >= 0xD800 && code <= 0xDBFF) {
            unsigned low = 0;
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
            p_ += 2;
            if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            // Each half carries ten bits. For D83D and DE00: 0x3D << 10 is 0xF400, plus 0x200 is
            // 0xF600, plus 0x10000 gives U+1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        if (code < 0x80) {
            out += char(code);
        } else if (code < 0x800) {
            // The top bits go into the lead byte and six bits into each byte after it: 0xE9 gives
            // 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9. The longer forms below follow the same
            // pattern.
            out += char(0xC0 | (code >> 6));
            out += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += char(0xE0 | (code >> 12));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        } else {
            out += char(0xF0 | (code >> 18));
            out += char(0x80 | ((code >> 12) & 0x3F));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        }
        return true;
    }

    static bool Digit(char c) { return c >= '0' && c <= '9'; }

    // JSON's number grammar; integers as int64 (or uint64 above it, as a double past the int64 range),
    // anything else or out of range as the nearest double. Overflow is left to the general parser.
    bool ReadNumber(Json& out)
    {
        const char* start = p_;
        if (p_ != end_ && *p_ == '-') ++p_;
        if (p_ == end_) return false;
        // A leading zero stands alone: for "012" the number ends after the 0, and the caller then
        // fails on the 1.
        if (*p_ == '0') {
            ++p_;
        } else if (*p_ >= '1' && *p_ <= '9') {
            while (p_ != end_ && Digit(*p_)) ++p_;
        } else {
            return false;
        }
        // A fraction or an exponent makes the value a Double even when it is whole: 1e2 is read as
        // the Double 100, not as an Int.
        bool integral = true;
        if (p_ != end_ && *p_ == '.') {
            integral = false;
            ++p_;
            if (p_ == end_ || !Digit(*p_)) return false;
            while (p_ != end_ && Digit(*p_)) ++p_;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            integral = false;
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !Digit(*p_)) return false;
            while (p_ != end_ && Digit(*p_)) ++p_;
        }
        if (integral) {
            if (*start == '-') {
                std::int64_t v = 0;
                // Below the int64 range from_chars reports an error and control falls through to
                // the double conversion at the end.
                if (auto r = std::from_chars(start, p_, v); r.ec == std::errc() && r.ptr == p_) {
                    SetInt(out, v);
                    return true;
                }
            } else {
                std::uint64_t v = 0;
                // 18446744073709551615 still fits here and becomes a Double through the range
                // test; 18446744073709551616 does not, and takes the double conversion below.
                if (auto r = std::from_chars(start, p_, v); r.ec == std::errc() && r.ptr == p_) {
                    // As Json(uint64_t): above the int64 range a Double.
                    if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                        SetDouble(out, static_cast<double>(v));
                    else
                        SetInt(out, static_cast<std::int64_t>(v));
                    return true;
                }
            }
        }
        double d = 0;
        auto r = std::from_chars(start, p_, d);
        if (r.ec != std::errc() || r.ptr != p_ || !std::isfinite(d)) return false;
        SetDouble(out, d);
        return true;
    }

    static constexpr std::size_t kSearchInOrder = 256;

    // Keys of one object mostly differ in length or first letter: both are tested before the bytes.
    static bool SameKey(const std::string& a, const std::string& b)
    {
        // Lengths are equal by the time the first letters are compared, so one emptiness test
        // covers both strings.
        return a.size() == b.size() && (a.empty() || (a[0] == b[0] && std::memcmp(a.data(), b.data(), a.size()) == 0));
    }

    // The next unread byte. The methods compare it with end_ before reading through it.
    const char* p_;
    const char* end_;
    std::vector<std::pair<std::string, Json>> members_;
    std::size_t values_ = 0;
    std::size_t maxValues_;
};

namespace {

void AppendDouble(std::string& out, double value)
{
    // JSON has no form for infinity or NaN, so these are written as null and do not read back as
    // numbers.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // The shortest form of a double takes at most 24 characters, so the buffer has room to spare.
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string_view text(buffer, ec == std::errc() ? static_cast<std::size_t>(end - buffer) : 0);
    // to_chars writes the shortest text that parses back to the same double: 5.0 comes out as "5"
    // and needs the ".0" below, while 0.1 and 1e+300 already show what they are.
    out += text;
    // Shortest form of a whole double has no '.', which would read back as an Int.
    if (text.find_first_of(".eE") == std::string_view::npos) out += ".0";
}

// Cuts the fraction off towards zero and clamps to the range of Int, because casting a double
// outside that range is undefined behaviour. Infinities clamp as well; only NaN gives def.
template <class Int>
Int TruncateDouble(double value, Int def)
{
    // Has to come first: both range comparisons are false for NaN, so it would reach the cast.
    if (std::isnan(value)) return def;
    double t = std::trunc(value);
    // Bounds as doubles: max() of int64 is not representable, so compare against 2^63 instead.
    const double low = static_cast<double>(std::numeric_limits<Int>::min());
    // The minimum is a power of two and exact as a double, so its negation is the first value too
    // large. For int that is 2147483648: 2147483647.9 truncates to 2147483647 and passes,
    // 2147483648.0 is clamped.
    const double high = -low;
    if (t < low) return std::numeric_limits<Int>::min();
    if (t >= high) return std::numeric_limits<Int>::max();
    return static_cast<Int>(t);
}

}  // namespace

// A deep copy. The index holds positions and not pointers, so its copy fits the copied items_
// unchanged.
Json::Json(const Json& other)
    : kind_(other.kind_),
      string_(other.string_),
      elements_(other.elements_),
      items_(other.items_),
      index_(other.index_ ? std::make_unique<KeyIndex>(*other.index_) : nullptr)
{
    std::memcpy(&int_, &other.int_, sizeof int_);  // whichever scalar the kind means
}

Json& Json::operator=(const Json& other)
{
    // The copy is complete before the old content is released, so assigning a value its own child
    // works, and a failed allocation leaves this value as it was.
    if (this != &other) *this = Json(other);
    return *this;
}

Json::Json(std::nullptr_t) {}
Json::Json(bool value) : kind_(JsonKind::Bool)
{
    // The copy constructor copies the full width of int_ whatever the kind, so all of those bytes
    // get a value before bool_ is written.
    int_ = 0;
    bool_ = value;
}
Json::Json(double value) : kind_(JsonKind::Double), double_(value) {}
// A null pointer gives an empty string, not a null value.
Json::Json(const char* value) : kind_(JsonKind::String), string_(value ? value : "") {}
Json::Json(std::string value) : kind_(JsonKind::String), string_(std::move(value)) {}
Json::Json(std::string_view value) : kind_(JsonKind::String), string_(value) {}

JsonKind Json::Kind() const
{
    return kind_;
}
bool Json::IsNull() const
{
    return kind_ == JsonKind::Null;
}
bool Json::IsBool() const
{
    return kind_ == JsonKind::Bool;
}
bool Json::IsNumber() const
{
    return kind_ == JsonKind::Int || kind_ == JsonKind::Double;
}
bool Json::IsInt() const
{
    return kind_ == JsonKind::Int;
}
bool Json::IsDouble() const
{
    return kind_ == JsonKind::Double;
}
bool Json::IsString() const
{
    return kind_ == JsonKind::String;
}
bool Json::IsArray() const
{
    return kind_ == JsonKind::Array;
}
bool Json::IsObject() const
{
    return kind_ == JsonKind::Object;
}

Json Json::Array()
{
    Json j;
    j.kind_ = JsonKind::Array;
    return j;
}

Json Json::Object()
{
    Json j;
    j.kind_ = JsonKind::Object;
    return j;
}

Result<Json> Json::Parse(std::string_view text, std::size_t maxValues)
{
    {
        // The inner scope frees what a failed first pass has built before the second pass
        // allocates its own tree.
        Json root;
        if (JsonReader(text, maxValues).Read(root)) return Result<Json>::Ok(std::move(root));
    }
    TreeBuilder builder(maxValues);
    bool parsed = false;
    // Syntax errors arrive through parse_error and a false result; the catch handles what is
    // thrown on the way, such as a failed allocation.
    try {
        parsed = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception& ex) {
        return Result<Json>::Fail(std::string("JSON parse failed: ") + Printable(ex.what()));
    }
    if (!parsed) {
        std::string error = builder.Error().empty() ? std::string("JSON parse failed") : builder.Error();
        return Result<Json>::Fail(std::move(error));
    }
    return Result<Json>::Ok(builder.TakeRoot());
}

Result<Json> Json::ParseFile(const std::string& path, std::size_t maxBytes)
{
    Result<std::string> text = FileReader::ReadText(path, maxBytes);
    if (!text) return Result<Json>::Fail("JSON file: " + text.error());
    Result<Json> parsed = Parse(text.value());
    // Parse sees only text, so the path is added to its message here.
    if (!parsed.ok()) return Result<Json>::Fail("JSON file '" + path + "': " + parsed.error());
    return parsed;
}

bool Json::AsBool(bool def) const
{
    return kind_ == JsonKind::Bool ? bool_ : def;
}

int Json::AsInt(int def) const
{
    if (kind_ == JsonKind::Int) {
        // Out-of-range values clamp instead of wrapping: 3000000000 gives 2147483647. A Double is
        // truncated, so -2.7 gives -2, and other kinds give def; a string "5" is not converted.
        if (int_ < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
        if (int_ > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
        return static_cast<int>(int_);
    }
    if (kind_ == JsonKind::Double) return TruncateDouble<int>(double_, def);
    return def;
}

std::int64_t Json::AsInt64(std::int64_t def) const
{
    if (kind_ == JsonKind::Int) return int_;
    if (kind_ == JsonKind::Double) return TruncateDouble<std::int64_t>(double_, def);
    return def;
}

float Json::AsFloat(float def) const
{
    // A float holds whole numbers exactly only up to 2^24, so 16777217 comes back as 16777216.
    if (kind_ == JsonKind::Int) return static_cast<float>(int_);
    if (kind_ == JsonKind::Double) return static_cast<float>(double_);
    return def;
}

double Json::AsDouble(double def) const
{
    if (kind_ == JsonKind::Int) return static_cast<double>(int_);
    if (kind_ == JsonKind::Double) return double_;
    return def;
}

std::string Json::AsString(std::string def) const
{
    return kind_ == JsonKind::String ? string_ : def;
}

std::size_t Json::Size() const
{
    if (kind_ == JsonKind::Array) return elements_.size();
    if (kind_ == JsonKind::Object) return items_.size();
    return 0;
}

const Json& Json::operator[](std::size_t index) const
{
    // A miss yields the shared null, on which further lookups miss in turn, so chained reads need
    // no test at each step.
    if (kind_ != JsonKind::Array || index >= elements_.size()) return kNullJson;
    return elements_[index];
}

void Json::Push(Json value)
{
    // A null value becomes an array on its first Push, just as Set turns one into an object.
    if (kind_ == JsonKind::Null) kind_ = JsonKind::Array;
    if (kind_ != JsonKind::Array) {
        Log::Warning("Json::Push on a value that is not an array; ignored");
        return;
    }
    elements_.push_back(std::move(value));
}

const std::vector<Json>& Json::Elements() const
{
    return kind_ == JsonKind::Array ? elements_ : kNoElements;
}

const Json* Json::Find(std::string_view key) const
{
    if (kind_ != JsonKind::Object) return nullptr;
    std::size_t at = Position(key);
    // Points into items_, so it holds only until members are added or removed.
    return at == items_.size() ? nullptr : &items_[at].second;
}

std::size_t Json::Position(std::string_view key) const
{
    // Without an index the members are scanned in order. Either way the number of members is
    // returned for a missing key.
    if (!index_) {
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i].first == key) return i;
        return items_.size();
    }
    // Searches positions by the keys they refer to. For members b, a the index is 1, 0, and
    // looking up b ends at the second entry, position 0. lower_bound stops at the first key not
    // less than the one sought, hence the equality test.
    auto it = std::lower_bound(index_->begin(), index_->end(), key,
                               [this](std::size_t at, std::string_view k) { return items_[at].first < k; });
    return it != index_->end() && items_[*it].first == key ? *it : items_.size();
}

bool Json::Has(std::string_view key) const
{
    return Find(key) != nullptr;
}

const Json& Json::Get(std::string_view key) const
{
    const Json* found = Find(key);
    return found ? *found : kNullJson;
}

void Json::Set(std::string_view key, Json value)
{
    if (kind_ == JsonKind::Null) kind_ = JsonKind::Object;
    if (kind_ != JsonKind::Object) {
        Log::Warning("Json::Set on a value that is not an object; ignored");
        return;
    }
    // value is a parameter of its own, so it survives Slot growing items_ even when the caller
    // copied it from this object.
    Slot(key) = std::move(value);
}

Json& Json::Slot(std::string_view key)
{
    std::size_t at = Position(key);
    if (at != items_.size()) return items_[at].second;
    items_.emplace_back(std::string(key), Json());
    // at is the place the new member has just taken at the end of items_. Inserting it at its
    // sorted place leaves the other entries right, so no full sort is needed.
    if (index_)
        index_->insert(std::lower_bound(index_->begin(), index_->end(), key,
                                        [this](std::size_t i, std::string_view k) { return items_[i].first < k; }),
                       at);
    else if (items_.size() > kIndexFrom)
        Reindex();
    return items_[at].second;
}

bool Json::Erase(std::string_view key)
{
    if (kind_ != JsonKind::Object) return false;
    std::size_t at = Position(key);
    if (at == items_.size()) return false;
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
    // Removing a member moves the later ones down by one, which makes their stored positions
    // wrong, so the index is built anew.
    Reindex();
    return true;
}

void Json::Reindex()
{
    // Dropped even when no new one follows: an object that has shrunk to kIndexFrom members goes
    // back to the scan in Position.
    index_.reset();
    if (items_.size() <= kIndexFrom) return;
    index_ = std::make_unique<KeyIndex>(items_.size());
    for (std::size_t i = 0; i < items_.size(); ++i) (*index_)[i] = i;
    // Keys of an object are unique, so the order is total.
    std::sort(index_->begin(), index_->end(),
              [this](std::size_t a, std::size_t b) { return items_[a].first < items_[b].first; });
}

const std::vector<std::pair<std::string, Json>>& Json::Items() const
{
    // Other kinds give the shared empty list, so callers may loop without testing the kind first.
    return kind_ == JsonKind::Object ? items_ : kNoItems;
}

std::vector<std::string> Json::Keys() const
{
    std::vector<std::string> keys;
    keys.reserve(Items().size());
    for (const auto& item : Items()) keys.push_back(item.first);
    return keys;
}

std::string Json::Dump(int indent) const
{
    std::string out;
    DumpTo(out, indent, 0);
    return out;
}

void Json::DumpTo(std::string& out, int indent, int depth) const
{
    // A negative indent writes everything on one line; zero still breaks lines but adds no spaces.
    // With indent 2, members of the outermost container are set in by 2 and those one level deeper
    // by 4.
    auto newline = [&](int level) {
        if (indent < 0) return;
        out += '\n';
        out.append(static_cast<std::size_t>(indent) * static_cast<std::size_t>(level), ' ');
    };
    switch (kind_) {
        case JsonKind::Null:
            out += "null";
            return;
        case JsonKind::Bool:
            out += bool_ ? "true" : "false";
            return;
        case JsonKind::Int:
            out += std::to_string(int_);
            return;
        case JsonKind::Double:
            AppendDouble(out, double_);
            return;
        case JsonKind::String:
            AppendJsonString(out, string_);
            return;
        case JsonKind::Array:
            // An empty container is written in one piece, without a line break between its
            // brackets.
            if (elements_.empty()) {
                out += "[]";
                return;
            }
            out += '[';
            for (std::size_t i = 0; i < elements_.size(); ++i) {
                if (i) out += ',';
                newline(depth + 1);
                elements_[i].DumpTo(out, indent, depth + 1);
            }
            // The closing bracket goes back to the level of the container, one less than its
            // elements.
            newline(depth);
            out += ']';
            return;
        case JsonKind::Object:
            if (items_.empty()) {
                out += "{}";
                return;
            }
            out += '{';
            for (std::size_t i = 0; i < items_.size(); ++i) {
                if (i) out += ',';
                newline(depth + 1);
                AppendJsonString(out, items_[i].first);
                out += indent < 0 ? ":" : ": ";
                items_[i].second.DumpTo(out, indent, depth + 1);
            }
            newline(depth);
            out += '}';
            return;
    }
}

bool Json::operator==(const Json& other) const
{
    if (IsNumber() && other.IsNumber()) {
        // Two Ints are compared as integers because doubles merge neighbours above 2^53:
        // 9007199254740993 and 9007199254740992 would look equal. Mixed kinds go through double,
        // so Int 2 equals Double 2.0.
        if (kind_ == JsonKind::Int && other.kind_ == JsonKind::Int) return int_ == other.int_;
        return AsDouble() == other.AsDouble();
    }
    if (kind_ != other.kind_) return false;
    switch (kind_) {
        case JsonKind::Null:
            return true;
        case JsonKind::Bool:
            return bool_ == other.bool_;
        case JsonKind::String:
            return string_ == other.string_;
        case JsonKind::Array:
            return elements_ == other.elements_;
        case JsonKind::Object:
            // Keys are unique, so with equal sizes it is enough to find each of our members on the
            // other side. Order does not matter for objects, while arrays compare element by
            // element.
            if (items_.size() != other.items_.size()) return false;
            for (const auto& [key, value] : items_) {
                const Json* theirs = other.Find(key);
                if (!theirs || !(*theirs == value)) return false;
            }
            return true;
        // Int and Double do not get here with equal kinds, as the number branch above has settled
        // them.
        default:
            return false;
    }
}

}  // namespace engine
