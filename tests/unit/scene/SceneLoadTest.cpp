/*
 * Loads scenes and templates from JSON text written into a temporary content folder, then checks
 * the objects built or the error returned. The fixture registers Probe, a component with one field
 * of each kind under test, so that the loader can fill it by name. Tests of good input look
 * objects up and compare fields, references and positions. Tests of bad input run tables of text
 * and expected error fragments, and check that nothing was left in the world. The last tests run
 * frames to see when a requested load replaces the current scene.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Layers.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TempContent.h"

using namespace Engine;

namespace {

enum class Mood { Calm, Angry };
}  // namespace

// Stands between the two unnamed namespaces because a specialization of an Engine template has to
// be declared in a namespace that encloses Engine, here the global one.
template <>
struct Engine::EnumNames<Mood> {
    // In the order of the enumerators: "Angry" is at index 1, the value of Mood::Angry. A new mood
    // needs its name at the matching place and a higher COUNT, which is not derived from the
    // array.
    static constexpr const char* NAMES_[] = {"Calm", "Angry"};
    static constexpr const char* const* NAMES = NAMES_;
    static constexpr int COUNT = 2;
};

namespace {

// Target for the loader, with plain values, an enum, a list and references to an object and to a
// component. A member is reachable from JSON only under the name given to it in SetUp.
class Probe : public Component {
    ROLLFIRE_COMPONENT(Probe)
public:
    int count = 0;
    float speed = 0.0f;
    std::string label;
    Vector3 offset;
    Color tint;
    Mood mood = Mood::Calm;
    std::vector<int> list;
    Ref<SceneObject> target;
    Ref<Probe> other;
    bool sawTargetAtCreation = false;
    // Keeps whether target was already set when the hook ran; looking at it after the load could
    // not tell a reference resolved in time from one resolved later.
    void OnCreate() override { sawTargetAtCreation = static_cast<bool>(target); }
};

class SceneLoad : public ::testing::Test {
protected:
    // Puts shared static state into a known condition before each test. Layer 8 gets the name
    // "Player" that the scene text uses, and the template cache is emptied because it is keyed by
    // name and could hold a template from an earlier test.
    void SetUp() override {
        ComponentRegistry::Register<Probe>()
            .Field("count", &Probe::count)
            .Field("speed", &Probe::speed)
            .Field("label", &Probe::label)
            .Field("offset", &Probe::offset)
            .Field("tint", &Probe::tint)
            .Field("mood", &Probe::mood)
            .Field("list", &Probe::list)
            .Field("target", &Probe::target)
            .Field("other", &Probe::other)
            // A reader that trusts its value, as a hand-written one may: the load still fails cleanly.
            .Custom("careless", [](Probe& probe, const Json& v, LoadContext&) { probe.speed = v.get<float>(); });
        Layers::ResetToDefaults();
        Layers::SetName(8, "Player");
        ObjectTemplate::ClearCache();
    }
    void TearDown() override { ObjectTemplate::ClearCache(); }

    // Writes the text under one fixed name, which is why the expected errors can start with
    // scenes/Test.json, and loads it at once, with no frame needed. On failure it returns false
    // and error holds the message.
    bool Load(const std::string& text, std::string& error) {
        content.Write("scenes/Test.json", text);
        return SceneManager::LoadSceneNow("Test", error);
    }

    // Declared before the runtime and so destroyed after it: the content outlives the world that
    // was loaded from it.
    TestSupport::TempContent content;
    Runtime runtime;
};

TEST_F(SceneLoad, BuildsObjectsFieldsAndReferences) {
    std::string error;
    // Hud refers to Gun twice by the same path: target wants the object, other the Probe on it.
    // Gun is inactive, so this also shows that paths resolve to inactive objects.
    ASSERT_TRUE(Load(R"({"objects": [
      {"name": "Player", "layer": "Player", "position": [1, 2], "rotation": 45, "children": [
         {"name": "Gun", "active": false, "components": [{"type": "Probe", "label": "gun"}]}
      ]},
      {"name": "Hud", "components": [{"type": "Probe", "count": 3, "speed": 2.5, "offset": [1, 2, 3], "tint": "#FF0000",
                                      "mood": "Angry", "list": [1, 2], "target": {"ref": "/Player/Gun"},
                                      "other": {"ref": "/Player/Gun"}, "enabled": false}]}
    ]})", error)) << error;
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Test");
    SceneObject* hud = SceneObject::Find("Hud");
    ASSERT_NE(hud, nullptr);
    Probe* p = hud->GetComponent<Probe>();
    EXPECT_EQ(p->count, 3);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_EQ(p->offset, Vector3(1, 2, 3));
    EXPECT_EQ(p->tint, Color::Red());
    EXPECT_EQ(p->mood, Mood::Angry);
    EXPECT_EQ(p->list, (std::vector<int>{1, 2}));
    EXPECT_FALSE(p->Enabled());
    ASSERT_TRUE(p->target);
    EXPECT_EQ(p->target->Path(), "/Player/Gun");
    EXPECT_EQ(p->other->label, "gun");
    EXPECT_TRUE(p->sawTargetAtCreation) << "references resolve before the creation hooks";
    SceneObject* player = SceneObject::Find("Player");
    // The file gives the layer by name; 8 is the index that SetUp named "Player".
    EXPECT_EQ(player->Layer(), 8);
    EXPECT_NEAR(player->GetTransform().Angle(), 45.0f, 1e-4f);
    EXPECT_FALSE(p->target->ActiveInHierarchy());
}

// Each case holds one mistake and a part of the message it must give. Matching a fragment leaves
// the rest of the wording free to change, while the place of the error, where the fragment
// includes it, stays fixed.
TEST_F(SceneLoad, BadFilesGiveOneErrorNamingFileObjectAndField) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    // The keys "speeed" and "colour" have to stay as they are: they stand for misspelt names,
    // which must be reported and not skipped. The count of 1.5 likewise must be refused, not cut
    // to 1.
    const Case cases[] = {
        {"{\"objects\": [", "scenes/Test.json: not valid JSON"},
        {R"({"things": []})", "scenes/Test.json: a scene is"},
        {R"({"objects": [{"components": []}]})", "every object needs a \"name\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})", "object '/A', component 'Nope': unknown component type"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "count": "three"}]}]}]})",
         "scenes/Test.json: object '/A/B', component 'Probe', field 'count': expected a number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": 1.5}]}]})", "field 'count': expected a whole number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "speeed": 1}]}]})", "field 'speeed': no such field"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": {"ref": "/Missing"}}]}]})",
         "field 'target': no object at '/Missing'"},
        {R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "Probe", "other": {"ref": "/A"}}]}]})",
         "object '/A' has no Probe"},
        {R"({"objects": [{"name": "A", "layer": "Nowhere"}]})", "field 'layer': unknown layer 'Nowhere'"},
        {R"({"objects": [{"name": "A", "colour": 1}]})", "object '/A': unknown key 'colour'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "mood": "Sleepy"}]}]})", "unknown name 'Sleepy'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "careless": "fast"}]}]})",
         "scenes/Test.json: object '/A', component 'Probe', field 'careless': type must be number, but is string"},
    };
    // The cases share one runtime, so an object left behind by any of them would still be there
    // for the count after the loop.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Load(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << "got: " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
    EXPECT_EQ(runtime.GetWorld().ObjectCount(), 0u) << "a failed load creates nothing";
}

// `depth` objects, each the only child of the one before: {"name": "N", "children": [...]}.
std::string NestedObjects(int depth) {
    // For depth 1 this gives {"name": "N", "children": [{"name": "Leaf"}]}. The Leaf comes on top
    // of the depth objects named N and sits depth levels below the root.
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
    text += R"({"name": "Leaf"})";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text;
}

// "/N/N/.../N": the path of the object `depth` levels below the root.
std::string NestedPath(int depth) {
    std::string path;
    // Runs to depth inclusive because the root has a segment of its own: depth 0 gives "/N" and
    // depth 2 gives "/N/N/N".
    for (int i = 0; i <= depth; ++i) path += "/N";
    return path;
}

TEST_F(SceneLoad, NumbersOutOfRangeAndDeepNestingAreRefusedWithOneLine) {
    // Strings and not the const char* of the earlier table: the nested cases are put together at
    // run time, and pointers into those temporaries would dangle.
    struct Case {
        std::string text;
        std::string fragment;
    };
    // The numbers sit just past a limit or would turn into harmless-looking values. 1e39 is above
    // the largest float, about 3.4e38. Cut to 32 bits, 4294967296 (2^32) would become 0 and
    // 18446744073709551615 (2^64 - 1) would become -1. Column 15 is where 1e400 starts on the
    // second line of its text. NestedObjects(65) has an N at each of the levels 0 to 64 and the
    // Leaf at 65, so the N at level 64, NestedPath(64), is named.
    const Case cases[] = {
        // Beyond any double: the parser's own refusal, with where it is.
        {"{\"objects\": [{\"name\": \"A\",\n \"position\": [1e400, 0]}]}",
         "scenes/Test.json: not valid JSON, line 2, column 15 (at objects[0].position[0]): number overflow parsing '1e400'"},
        // A double, but not a float: refused, not made infinite.
        {R"({"objects": [{"name": "A", "position": [0, 1e39]}]})", "object '/A', field 'position': number out of range"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "speed": -1e300}]}]})",
         "field 'speed': number out of range"},
        // Whole numbers that do not fit an int: refused, not wrapped.
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": 4294967296}]}]})",
         "field 'count': number out of range (-2147483648 to 2147483647)"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": -9223372036854775808}]}]})",
         "field 'count': number out of range"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "list": [1, 18446744073709551615]}]}]})",
         "field 'list': number out of range"},
        // Children nest 64 levels at most; the error names the object holding the 65th level.
        {"{\"objects\": [" + NestedObjects(65) + "]}",
         "scenes/Test.json: object '" + NestedPath(64) + "': children nest deeper than 64 levels"},
        // Far deeper data is refused by the reader before anything is built.
        {"{\"objects\": [" + NestedObjects(5000) + "]}", "nested deeper than 256 levels"},
    };
    for (const Case& c : cases) {
        std::string error;
        // Cut short because the text with 5000 levels is about 145,000 characters long.
        EXPECT_FALSE(Load(c.text, error)) << c.text.substr(0, 200);
        EXPECT_NE(error.find(c.fragment), std::string::npos) << "got: " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
    EXPECT_EQ(runtime.GetWorld().ObjectCount(), 0u) << "a failed load creates nothing";
}

TEST_F(SceneLoad, SixtyFourLevelsOfChildrenStillLoad) {
    std::string error;
    // The deepest nesting that passes: the Leaf is at level 64, one less than in the refused case
    // above. Finding it shows that the chain was built to its end.
    ASSERT_TRUE(Load("{\"objects\": [" + NestedObjects(64) + "]}", error)) << error;
    EXPECT_NE(SceneObject::Find("Leaf"), nullptr);
}

// Puts a faulty template 40 levels down in a scene and expects the error to name the template's
// file and a path counted from the template's own root.
TEST_F(SceneLoad, TemplatesAreHeldToTheSameLimits) {
    struct Case {
        std::string templateText;
        std::string fragment;
    };
    // In the last case the template's root takes the Leaf's place at level 40, so its N at depth
    // 24 is at level 64 and holds the first level too many. That gives NestedPath(24), although
    // the template alone, with 30 levels, would be within the limit.
    const Case cases[] = {
        {R"({"name": "pfBad", "position": [1e400, 0]})",
         "templates/pfBad.json: not valid JSON, line 1, column 32 (at position[0]): number overflow parsing '1e400'"},
        {R"({"name": "pfBad", "scale": [1, 1e39]})", "templates/pfBad.json: object '/pfBad', field 'scale': number out of range"},
        // The levels count on through a placed template: 40 in the scene, so 24 more in the template.
        {NestedObjects(30), "templates/pfBad.json: object '" + NestedPath(24) + "': children nest deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        // All cases use the name pfBad and the cache goes by name, so it is emptied before the
        // next text is written.
        ObjectTemplate::ClearCache();
        content.Write("templates/pfBad.json", c.templateText);
        std::string scene = NestedObjects(40);
        // 16 is the length of {"name": "Leaf"}; the two have to change together, or the scene text
        // is no longer valid JSON.
        scene.replace(scene.find(R"({"name": "Leaf"})"), 16, R"({"template": "pfBad"})");
        std::string error;
        EXPECT_FALSE(Load("{\"objects\": [" + scene + "]}", error));
        EXPECT_NE(error.find(c.fragment), std::string::npos) << "got: " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
    EXPECT_EQ(runtime.GetWorld().ObjectCount(), 0u) << "a failed load creates nothing";
}

TEST_F(SceneLoad, TemplatesInstantiateWithTheirOwnReferencesAndOverrides) {
    // The reference starts at the template's own root name. It has to lead to the Body of each
    // instance even where the root has been renamed, as with "Enemy 1" below.
    content.Write("templates/pfEnemy.json", R"({"name": "pfEnemy", "components": [{"type": "Probe", "target": {"ref": "/pfEnemy/Body"}}],
        "children": [{"name": "Body", "position": [0, 1]}]})");
    std::string error;
    // The Probe entry changes the one that came from the template: count becomes 7, while target,
    // not mentioned here, keeps the template's reference.
    ASSERT_TRUE(Load(R"({"objects": [{"template": "pfEnemy", "name": "Enemy 1", "position": [10, 0],
                                      "components": [{"type": "Probe", "count": 7}]}]})", error)) << error;
    SceneObject* enemy = SceneObject::Find("Enemy 1");
    ASSERT_NE(enemy, nullptr);
    Probe* p = enemy->GetComponent<Probe>();
    EXPECT_EQ(p->count, 7);
    EXPECT_EQ(p->target->Name(), "Body");
    // The instance's position plus the child's local one: (10, 0) + (0, 1) = (10, 1). The copy
    // below gives (-5, -5) + (0, 1) = (-5, -4) in the same way.
    EXPECT_EQ(p->target->GetTransform().Position(), Vector3(10, 1, 0));

    TemplateRef pf = ObjectTemplate::Load("pfEnemy");
    ASSERT_TRUE(pf);
    SceneObject* copy = pf->Instantiate({-5, -5, 0});
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<Probe>()->target->GetTransform().Position(), Vector3(-5, -4, 0));
    // Each instance refers to its own Body; a reference shared through the template would make
    // these equal.
    EXPECT_NE(copy->GetComponent<Probe>()->target.Get(), p->target.Get());

    std::string missing;
    EXPECT_FALSE(ObjectTemplate::Load("pfNothing", &missing));
    EXPECT_NE(missing.find("templates/pfNothing.json: template not found"), std::string::npos);
    // A name that leads out of the templates folder gives no template.
    EXPECT_FALSE(ObjectTemplate::Load("../escape", &missing));
}

TEST_F(SceneLoad, AsyncLoadSpreadsOverFramesAndKeepsKeptObjects) {
    std::string objects;
    // Makes o0 to o999, with a comma before each object but the first. The number has to stay
    // large enough for the build to take several frames, and o999 is looked up at the end to show
    // that the last batch arrived.
    for (int i = 0; i < 1000; ++i) objects += std::string(i ? "," : "") + "{\"name\": \"o" + std::to_string(i) + "\"}";
    content.Write("scenes/Big.json", "{\"objects\": [" + objects + "]}");
    std::string error;
    ASSERT_TRUE(Load(R"({"objects": [{"name": "Old"}, {"name": "Kept", "keepAcrossLoads": true}]})", error)) << error;

    auto op = SceneManager::LoadSceneAsync("Big");
    std::vector<float> progress;
    int frames = 0;
    // The limit of 20 frames turns a load that never finishes into a failed assertion instead of
    // an endless loop.
    while (!op->IsDone() && frames < 20) {
        runtime.Frame(0.016f);
        progress.push_back(op->Progress());
        ++frames;
    }
    ASSERT_TRUE(op->IsDone());
    EXPECT_GE(frames, 4) << "parsed, built in batches, then switched";
    // Progress may stand still between two frames but must not go back; is_sorted accepts equal
    // neighbours.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Big");
    EXPECT_EQ(SceneObject::Find("Old"), nullptr);
    EXPECT_NE(SceneObject::Find("Kept"), nullptr);
    EXPECT_NE(SceneObject::Find("o999"), nullptr);
}

TEST_F(SceneLoad, ASynchronousLoadReplacesTheSceneAtTheEndOfTheFrame) {
    content.Write("scenes/Next.json", R"({"objects": [{"name": "New"}]})");
    std::string error;
    ASSERT_TRUE(Load(R"({"objects": [{"name": "Old"}]})", error));
    // Only makes the request, unlike the LoadSceneNow behind Load, which has replaced the scene by
    // the time it returns.
    SceneManager::LoadScene("Next");
    EXPECT_NE(SceneObject::Find("Old"), nullptr) << "nothing changes before the frame ends";
    runtime.Frame(0.016f);
    EXPECT_EQ(SceneObject::Find("Old"), nullptr);
    EXPECT_NE(SceneObject::Find("New"), nullptr);

    // Set up before the request because LoadScene returns no error: the failure appears only in
    // the log, during the frame that carries the load out.
    LogCapture log;
    SceneManager::LoadScene("Absent");
    runtime.Frame(0.016f);
    EXPECT_TRUE(log.Contains("Scene load failed: scenes/Absent.json: scene file not found"));
    EXPECT_NE(SceneObject::Find("New"), nullptr) << "a failed load keeps the current scene";
}

}  // namespace
