/*
 * Checks that cloning an object tree gives the same result as reading each reflected field of the
 * original, redirecting its references and writing it into a new component. The fixture registers
 * the types, and the test fills one component with a distinct value per field kind before calling
 * Instantiate. MatchTrees pairs the original handles with the copied ones, RemapLinks applies
 * those pairs to the values read, and the component built from them is compared with the clone.
 * The warnings of both passes are compared too, so the log is cleared before each. Direct
 * expectations follow, because the comparison reads both sides through the same reflection.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/ObjectCloner.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

enum class Mode { Off, Slow, Fast };

struct Token : Asset {};

// What a new component holds before anything is written into it.
std::shared_ptr<Token> MadeToken()
{
    // The function-local static makes one instance for the whole process. New components therefore
    // start with the same pointer, and a test can tell a field left as made from a copied one by
    // comparing pointers.
    static auto made = std::make_shared<Token>();
    return made;
}

// A plain record with a reference inside: copied through its map of fields.
struct Pair {
    int a = 0;
    Ref<GameObject> who;
    static void Reflect(TypeBuilder<Pair>& t) { t.Field("a", &Pair::a).Field("who", &Pair::who); }
};

// A record holding a record and an asset: copied field by field, an empty asset warned of as its
// map of fields would be.
struct Holder {
    Pair pair;
    std::shared_ptr<Token> token;
    float weight = 0;
    static void Reflect(TypeBuilder<Holder>& t)
    {
        t.Field("pair", &Holder::pair).Field("token", &Holder::token).Field("weight", &Holder::weight);
    }
};

// A record with a field that only its map copies.
struct Curved {
    AnimationCurve curve;
    Ref<GameObject> who;
    static void Reflect(TypeBuilder<Curved>& t) { t.Field("curve", &Curved::curve).Field("who", &Curved::who); }
};

// A derived record whose field hides its base's: through the map, both values land in the derived one.
struct Hiding : Pair {
    int a = 0;
    // Just the derived field is declared here. The base's "a" and "who" come in because the type
    // is registered with Pair as its base, which gives two fields under the one name "a".
    static void Reflect(TypeBuilder<Hiding>& t) { t.Field("a", &Hiding::a); }
};

// One field of every kind a component can declare, and two properties.
class EveryKind : public Behaviour {
public:
    // Starts with one element so that a refused write can be seen: had the list started empty, a
    // refusal would look the same as an empty list being written.
    EveryKind() { tokens = {MadeToken()}; }

    bool flag = false;
    int count = 0;
    int64_t big = 0;
    uint8_t small = 0;
    float ratio = 0;
    double precise = 0;
    Mode mode = Mode::Off;
    std::string label;
    Vector2 v2;
    Vector3 v3;
    Vector4 v4;
    Quaternion turn = Quaternion::Identity();
    Color tint;
    Rect area;
    AnimationCurve curve;
    Gradient gradient;
    Pair pair;
    // Three cases for a reference: an object inside the cloned tree, one outside it, and one
    // destroyed before the clone is made.
    Ref<GameObject> inner, outer, gone;
    Ref<EveryKind> sibling;
    Ref<Transform> innerTransform;
    std::shared_ptr<Token> token;
    std::shared_ptr<Token> kept = MadeToken();  // an empty original leaves this as made
    std::vector<int> numbers;
    std::vector<bool> bits;
    std::vector<std::string> words;
    std::vector<Ref<GameObject>> links;
    std::vector<std::shared_ptr<Token>> tokens;  // a list holding an empty one is refused whole
    std::vector<Pair> pairs;
    Holder holder, emptyHolder;
    Curved curved;
    Hiding hiding;
    std::vector<Holder> holders;

    float speed = 0;
    // Left out of Reflect, so it is not among the declared fields; it counts the SetSpeed calls
    // made on this very instance.
    int speedSets = 0;
    float Speed() const { return speed; }
    void SetSpeed(float s)
    {
        speed = s;
        ++speedSets;
    }
    Ref<GameObject> Target() const { return target; }
    void SetTarget(Ref<GameObject> t) { target = t; }
    // Not declared as a field: its value reaches a clone by way of the "target" property, through
    // Target and SetTarget.
    Ref<GameObject> target;

    // The comparison in the test walks the declared fields, so a member added above but not listed
    // here would go unchecked by it. The properties are given as a getter and a setter, and the
    // members behind them stay undeclared.
    static void Reflect(TypeBuilder<EveryKind>& t)
    {
        t.Field("flag", &EveryKind::flag)
            .Field("count", &EveryKind::count)
            .Field("big", &EveryKind::big)
            .Field("small", &EveryKind::small)
            .Field("ratio", &EveryKind::ratio)
            .Field("precise", &EveryKind::precise)
            .Field("mode", &EveryKind::mode)
            .Field("label", &EveryKind::label)
            .Field("v2", &EveryKind::v2)
            .Field("v3", &EveryKind::v3)
            .Field("v4", &EveryKind::v4)
            .Field("turn", &EveryKind::turn)
            .Field("tint", &EveryKind::tint)
            .Field("area", &EveryKind::area)
            .Field("curve", &EveryKind::curve)
            .Field("gradient", &EveryKind::gradient)
            .Field("pair", &EveryKind::pair)
            .Field("inner", &EveryKind::inner)
            .Field("outer", &EveryKind::outer)
            .Field("gone", &EveryKind::gone)
            .Field("sibling", &EveryKind::sibling)
            .Field("innerTransform", &EveryKind::innerTransform)
            .Field("token", &EveryKind::token)
            .Field("kept", &EveryKind::kept)
            .Field("numbers", &EveryKind::numbers)
            .Field("bits", &EveryKind::bits)
            .Field("words", &EveryKind::words)
            .Field("links", &EveryKind::links)
            .Field("tokens", &EveryKind::tokens)
            .Field("pairs", &EveryKind::pairs)
            .Field("holder", &EveryKind::holder)
            .Field("emptyHolder", &EveryKind::emptyHolder)
            .Field("curved", &EveryKind::curved)
            .Field("hiding", &EveryKind::hiding)
            .Field("holders", &EveryKind::holders)
            .Property("speed", &EveryKind::Speed, &EveryKind::SetSpeed)
            .Property("target", &EveryKind::Target, &EveryKind::SetTarget);
    }
};

// A derived type: its base's fields are copied first, then its own.
class MoreKind : public EveryKind {
public:
    std::string extra;
    static void Reflect(TypeBuilder<MoreKind>& t) { t.Field("extra", &MoreKind::extra); }
};

class ObjectClonerTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        // An override replaces the base's SetUp, so the engine fixture's own preparation happens
        // only if it is called here, and it comes before Eng() is used.
        EngineTest::SetUp();
        // The order keeps what a type builds on ahead of it: Pair before Holder and Hiding, the
        // records before EveryKind, and EveryKind before MoreKind.
        Eng().Types().Register<Pair>("Pair");
        Eng().Types().Register<Holder>("Holder");
        Eng().Types().Register<Curved>("Curved");
        Eng().Types().Register<Hiding, Pair>("Hiding");
        Eng().Types().Register<EveryKind, Behaviour>("EveryKind");
        Eng().Types().Register<MoreKind, EveryKind>("MoreKind");
    }
};

// Original handles to the copy's, matching the two trees object by object and component by component.
void MatchTrees(GameObject* a, GameObject* b, std::unordered_map<uint64_t, uint64_t>& out)
{
    out[a->GetHandle()] = b->GetHandle();
    auto ca = a->GetAllComponents(), cb = b->GetAllComponents();
    // A failed ASSERT returns from this call alone. The test is marked as failed, but the caller
    // carries on with a map that is only partly filled.
    ASSERT_EQ(ca.size(), cb.size());
    for (size_t i = 0; i < ca.size(); ++i) {
        ASSERT_EQ(ca[i]->GetType(), cb[i]->GetType()) << "components keep their order";
        // Components share the map with objects, because references to a component or a Transform
        // are remapped too. This relies on an object and a component never having the same handle.
        out[ca[i]->GetHandle()] = cb[i]->GetHandle();
    }
    auto ka = a->GetTransform()->Children(), kb = b->GetTransform()->Children();
    ASSERT_EQ(ka.size(), kb.size());
    // Children are paired by position, so a clone that reordered them would give wrong pairs even
    // when the counts agree.
    for (size_t i = 0; i < ka.size(); ++i) MatchTrees(ka[i]->GetGameObject(), kb[i]->GetGameObject(), out);
}

// Rebuilds a value with its links pointed at the copies, going down through lists and maps. The
// "who" inside a Holder in a list is reached as list, map, map, link. A handle that is not in the
// map, such as that of an outside object, is kept.
Value RemapLinks(const Value& v, const std::unordered_map<uint64_t, uint64_t>& map)
{
    switch (v.GetKind()) {
        case Value::Kind::Link: {
            // Works on a copy of the link, so that whatever else it holds is kept and only the
            // handle is replaced.
            ObjectLink link = *v.As<ObjectLink>();
            if (auto it = map.find(link.handle); it != map.end()) link.handle = it->second;
            return Value(link);
        }
        case Value::Kind::List: {
            ValueList list;
            for (const Value& e : v.List()) list.push_back(RemapLinks(e, map));
            return Value(std::move(list));
        }
        case Value::Kind::Map: {
            ValueMap m;
            // Entries are appended in the order of the source, without merging equal keys, so the
            // later write sees the same sequence as the read gave.
            for (const auto& [k, e] : v.Map()) m.emplace_back(k, RemapLinks(e, map));
            return Value(std::move(m));
        }
        default:
            return v;
    }
}

std::vector<std::string> Warnings(const testing_support::LogCapture& log)
{
    // Messages stay in log order, so comparing two results checks their text, their number and
    // their order.
    std::vector<std::string> out;
    for (const LogEntry& e : log.Entries())
        if (e.level == LogLevel::Warning) out.push_back(e.message);
    return out;
}

// A clone holds, field for field, what reading each field of the original, pointing its references
// at the copies and writing it into a new component gives, with the same warnings; and the copies'
// own references, the references outside the tree, empty assets and refused lists come out as that
// rule says.
TEST_F(ObjectClonerTest, EveryFieldKindCopiesAsReadAndWrittenWithReferencesToTheCopy)
{
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Inner");
    child->GetTransform()->SetParent(root->GetTransform(), false);
    GameObject* outside = GameObject::Create("Outer");
    GameObject* doomed = GameObject::Create("Gone");
    // The root gets the derived type so that inherited fields and the derived type's own "extra"
    // are both covered.
    auto* k = root->AddComponent<MoreKind>();
    auto* sib = child->AddComponent<EveryKind>();
    sib->label = "child";

    auto token = std::make_shared<Token>();
    sib->holder.token = sib->emptyHolder.token = token;  // so that only the root's records warn
    k->flag = true;
    k->count = -7;
    // A double cannot hold this value: near the minimum its steps are 1024 or more, so the added 3
    // would be lost if the number passed through floating point on the way.
    k->big = std::numeric_limits<int64_t>::min() + 3;
    // Above 127, so a detour through a signed byte would show up as -6.
    k->small = 250;
    k->ratio = 0.1f;
    k->precise = 1.0 / 3.0;
    k->mode = Mode::Fast;
    k->label = "root label";
    // Negative zero equals zero under ==, and 1e-30 vanishes within a tolerance. The byte
    // comparison at the end of the test is what catches a loss of either.
    k->v2 = Vector2(-0.0f, 1e-30f);
    k->v3 = Vector3(1, 2, 3e38f);
    k->v4 = Vector4(1, -2, 3, -4);
    k->turn = Quaternion::Euler(10, 20, 30);
    k->tint = Color(0.1f, 0.2f, 0.3f, 0.4f);
    k->area = Rect(1, 2, 3, 4);
    k->curve = AnimationCurve({Keyframe{0, 1, 0, 0}, Keyframe{1, 3, 2, 2}});
    k->gradient.SetKeys({{Color(1, 0, 0, 1), 0}, {Color(0, 0, 1, 1), 1}}, {{1, 0}, {0.5f, 1}});
    k->pair = Pair{4, child};
    k->inner = child;
    k->outer = outside;
    k->gone = doomed;
    k->sibling = sib;
    k->innerTransform = child->GetTransform();
    k->token = token;
    // Empties a field that new components fill, so the clone shows whether the empty value was
    // written or skipped.
    k->kept = nullptr;
    k->numbers = {3, 1, 2};
    k->bits = {true, false, true};
    k->words = {"a", "", "c"};
    // The four cases in one list: inside the tree, outside it, empty, and the root that holds the
    // list. They should come out as the copied child, the same outside object, empty, and the copy
    // itself.
    k->links = {child, outside, nullptr, root};
    k->tokens = {token, nullptr};
    k->pairs = {Pair{1, root}, Pair{2, outside}};
    k->holder = Holder{Pair{5, child}, token, 0.3f};
    k->emptyHolder = Holder{Pair{6, outside}, nullptr, -1.5f};
    k->curved.curve = AnimationCurve({Keyframe{0, 2, 0, 0}, Keyframe{2, 1, 1, 1}});
    k->curved.who = child;
    k->hiding.a = 8;
    k->hiding.Pair::a = 9;
    k->hiding.who = child;
    k->holders = {Holder{Pair{7, root}, token, 1}, Holder{Pair{8, child}, nullptr, 2}};
    k->SetSpeed(2.5f);
    k->SetTarget(child);
    k->extra = "more";
    // Comes after "gone" was set, so that at clone time the field holds a handle whose object no
    // longer exists.
    Eng().DestroyImmediate(doomed);

    log.Clear();
    GameObject* copy = Instantiate(root);
    ASSERT_NE(copy, nullptr);
    const std::vector<std::string> cloneWarnings = Warnings(log);
    // Has to follow the reading of cloneWarnings and precede the loop below, so that the log then
    // holds just what the field-by-field pass reports.
    log.Clear();
    std::unordered_map<uint64_t, uint64_t> map;
    MatchTrees(root, copy, map);
    auto* c = copy->GetComponent<MoreKind>();
    ASSERT_NE(c, nullptr);

    // The rule, worked out through each field's read and write.
    MoreKind expected;
    for (const FieldInfo* f : k->GetType()->AllFields()) {
        SCOPED_TRACE(f->name);
        // A field's accessors work on the type that declares it, so the component is first
        // converted through that owner: EveryKind for "label", MoreKind for "extra".
        auto at = [&](Component* x) { return f->owner->fromComponent(x); };
        f->set(at(&expected), RemapLinks(f->get(at(k)), map));
        // Both sides are read back after writing, so a write that is refused or changes the value
        // counts equally for both. For "tokens", the expected component keeps its made list, and
        // so must the clone.
        const Value got = f->get(at(c)), want = f->get(at(&expected));
        EXPECT_TRUE(got == want) << got.ToText() << " against " << want.ToText();
    }
    EXPECT_EQ(cloneWarnings, Warnings(log));
    EXPECT_EQ(cloneWarnings.size(), 2u) << "the empty assets of emptyHolder and holders[1]";

    GameObject* copiedChild = copy->GetTransform()->Children().at(0)->GetGameObject();
    EXPECT_EQ(c->inner.Get(), copiedChild);
    EXPECT_EQ(c->pair.who.Get(), copiedChild);
    EXPECT_EQ(c->innerTransform.Get(), copiedChild->GetTransform());
    EXPECT_EQ(c->sibling.Get(), copiedChild->GetComponent<EveryKind>());
    EXPECT_EQ(c->sibling->label, "child");
    EXPECT_EQ(c->outer.Get(), outside);
    // Looks at the stored handle, not at what it resolves to, since a stale handle could also
    // resolve to nothing.
    EXPECT_EQ(c->gone.GetHandle(), 0u) << "a reference to a destroyed object copies as empty";
    EXPECT_EQ(c->target.Get(), copiedChild);
    EXPECT_EQ(c->links, (std::vector<Ref<GameObject>>{copiedChild, outside, nullptr, copy}));
    EXPECT_EQ(c->pairs.at(0).who.Get(), copy);
    EXPECT_EQ(c->pairs.at(1).who.Get(), outside);
    EXPECT_EQ(c->holder.pair.who.Get(), copiedChild);
    EXPECT_EQ(c->holder.token, token);
    EXPECT_EQ(c->emptyHolder.pair.a, 6);
    EXPECT_EQ(c->emptyHolder.weight, -1.5f);
    EXPECT_EQ(c->curved.who.Get(), copiedChild);
    EXPECT_EQ(c->hiding.a, 8);
    // The original held 9 in the base and 8 in the derived field. The derived one ends as 8, and
    // the base's keeps its initial 0.
    EXPECT_EQ(c->hiding.Pair::a, 0) << "the base's hidden field is written into the derived one";
    EXPECT_EQ(c->hiding.who.Get(), copiedChild);
    ASSERT_EQ(c->holders.size(), 2u);
    EXPECT_EQ(c->holders[0].pair.who.Get(), copy);
    EXPECT_EQ(c->holders[1].token, nullptr);
    EXPECT_EQ(c->token, token);
    EXPECT_EQ(c->kept, MadeToken()) << "an empty asset does not read back, so the copy keeps its own";
    EXPECT_EQ(c->tokens, std::vector<std::shared_ptr<Token>>{MadeToken()}) << "a list with an empty asset is refused";
    EXPECT_EQ(c->speed, 2.5f);
    EXPECT_EQ(c->speedSets, 1) << "a property is written once, through its setter";
    // Vectors compare within a tolerance: the maths values must come through bit for bit.
    auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    EXPECT_TRUE(same(c->v2, k->v2) && same(c->v3, k->v3) && same(c->v4, k->v4) && same(c->turn, k->turn) &&
                same(c->tint, k->tint) && same(c->area, k->area));
    EXPECT_EQ(c->extra, "more");
    EXPECT_EQ(c->ratio, 0.1f);
    EXPECT_EQ(c->precise, 1.0 / 3.0);
}

}  // namespace
