// Scene and template files: every field kind, references, templates with overrides, bindings,
// errors that name the file and the JSON path, and scene loading.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/DataFile.h"
#include "engine/data/DataNode.h"
#include "engine/data/SceneLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace engine;

// These values reach scene files as the names given to registerEnum below, not as numbers.
enum class Stance { Idle, Guard, Strike };

// Stands in for a signal's receiver. Its three methods cover the shapes of op the tests bind:
// without an argument, with a whole number and with a float. Each one records what arrived, so a
// test can read it after invoke.
struct Target : Behaviour {
    int hits = 0;
    // Starts at -1, which differs from the 3 the test file sends, so a call that did not arrive
    // cannot pass for one that did.
    int lastArg = -1;
    float lastValue = 0;
    void Hit() { ++hits; }
    void HitBy(int n) { lastArg = n; }
    void Slide(float v) { lastValue = v; }
};

// Carries a field of every kind the tests read from JSON. The defaults differ from the values in
// the first test (count 0 against 7, Idle against Guard), so a field that was skipped shows up as
// a failure.
struct Everything : Behaviour {
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    Color tint;
    Color32 tint32;
    Vec2 offset;
    Vec3 point;
    Stance stance = Stance::Idle;
    AngleLimits limits;
    // A file gives both handles below as an object's path. This one takes the object itself, while
    // target takes the component of its own type on that object, and reading fails if the object
    // has none.
    Handle<SceneObject> partner;
    Handle<Target> target;
    TemplateRef spawn;
    std::vector<float> weights;
    std::vector<Handle<SceneObject>> group;
    Signal onClick;
    // Three outcomes can be told apart: -1 means the hook did not run, 0 that it ran before count
    // was set, and the file's number that it ran afterwards.
    int seenInCreate = -1;  // `count` as onCreate saw it: fields are set before hooks
    void onCreate() override { seenInCreate = count; }
};

// Registration happens while this namespace-scope constant is initialised, so no test has to do
// it. "TestTarget" is the name files use under "type" and in a signal's "component"; the op names
// are what they write under "op".
const ComponentType<Target> targetType("TestTarget", [](auto& t) {
    t.op("Hit", &Target::Hit).op("HitBy", &Target::HitBy).op("Slide", &Target::Slide);
});
const ComponentType<Everything> everythingType("TestEverything", [](auto& t) {
    // These strings are the accepted values of the stance field. The error for an unknown value
    // lists them in this order, and a test compares that text exactly.
    registerEnum<Stance>({{"Idle", Stance::Idle}, {"Guard", Stance::Guard}, {"Strike", Stance::Strike}});
    // A key in a component's JSON has to match one of these names, or reading fails with "has no
    // field". seenInCreate is left out on purpose of the checks: a file cannot set it, so its
    // value can come only from onCreate.
    t.field("flag", &Everything::flag)
        .field("count", &Everything::count)
        .field("speed", &Everything::speed)
        .field("label", &Everything::label)
        .field("tint", &Everything::tint)
        .field("tint32", &Everything::tint32)
        .field("offset", &Everything::offset)
        .field("point", &Everything::point)
        .field("stance", &Everything::stance)
        .field("limits", &Everything::limits)
        .field("partner", &Everything::partner)
        .field("target", &Everything::target)
        .field("spawn", &Everything::spawn)
        .field("weights", &Everything::weights)
        .field("group", &Everything::group)
        .field("onClick", &Everything::onClick);
});

// Gives each test a data folder and an Engine of its own. The assets root and the loader's cache
// are static, so they outlive the Engine and have to be set up and put back by hand around every
// test.
class SceneFileTest : public ::testing::Test {
protected:
    std::filesystem::path root;
    std::string savedRoot;
    Engine engine;

    void SetUp() override {
        // The folder carries the running test's name, so files with the same path in two tests do
        // not meet. Fighters/Boxer.json, for example, is written with different contents by two of
        // them.
        root = std::filesystem::path(LIMBFALL_TEST_BINARY_DIR) / "scene-file-test" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Files from an earlier run go first; a leftover template could make a "no template" case
        // succeed.
        std::filesystem::remove_all(root);
        // The folders must exist before write is called, because an output stream creates a file
        // but not its parent folders.
        std::filesystem::create_directories(root / "scenes");
        std::filesystem::create_directories(root / "templates" / "Fighters");
        std::filesystem::create_directories(root / "templates" / "scenes");
        savedRoot = Assets::root();
        Assets::setRoot(root.string());
        // The cache is emptied after the root has moved, so a template read under another root is
        // not reused for the same path here.
        SceneLoader::clearCache();
        // Tags and layer names have to be declared before a file may use them: "Enemy" is accepted
        // because of this line, while "Boss" in the error cases is refused.
        engine.project().addTag("Enemy");
        engine.project().setLayerName(8, "Player1");
    }
    // Undoes the static changes, so tests that run later in the same process see the root they
    // expect and no templates from this folder.
    void TearDown() override {
        Assets::setRoot(savedRoot);
        SceneLoader::clearCache();
    }
    // The path is relative to this test's root. The stream is a temporary, so the file is flushed
    // and closed when the statement ends and can be read by the next one. Opening is not checked:
    // the parent folder has to be there already.
    void write(const std::string& relative, const std::string& text) {
        std::ofstream(root / relative) << text;
    }
    // Loads scene text in two steps: staging builds the objects and reports faults, and commit
    // hands them to the world, which happens only when staging succeeded. On failure the message
    // is in error and the returned list is expected to be empty. "scenes/Test.json" is just the
    // name that error messages carry; no test writes such a file.
    std::vector<SceneObject*> stage(const std::string& text, std::string& error) {
        std::vector<SceneObject*> roots;
        if (SceneLoader::stageSceneText(engine.world(), text, "scenes/Test.json", roots, error))
            engine.world().commit(roots);
        return roots;
    }
};

TEST_F(SceneFileTest, EveryFieldKindIsReadBeforeTheHooksRun) {
    write("templates/Spark.json", R"({"name": "Spark"})");
    std::string error;
    // Hero refers to Foe, which comes later in the text, and to its own child Arm. References can
    // therefore be resolved only once the objects of the whole file exist.
    auto roots = stage(R"({"objects": [
        {"name": "Hero", "tag": "Enemy", "layer": "Player1", "position": [1, 2, -3], "rotation": 45, "scale": 2,
         "components": [{"type": "TestEverything", "flag": true, "count": 7, "speed": 1.5, "label": "hi",
            "tint": [1, 0.5, 0, 0.25], "tint32": "#FF800040", "offset": [3, 4], "point": [5, 6],
            "stance": "Guard", "limits": {"min": -10, "max": 80}, "partner": "Hero/Arm",
            "target": "Foe", "spawn": "Spark", "weights": [0.5, 2], "group": ["Foe", "Hero/Arm"],
            "onClick": [{"target": "Foe", "component": "TestTarget", "op": "Hit"},
                        {"target": "Foe", "component": "TestTarget", "op": "HitBy", "arg": 3}]}],
         "children": [{"name": "Arm", "active": false}]},
        {"name": "Foe", "components": [{"type": "TestTarget"}]}
    ]})",
                       error);
    // Checked first, so that a failed load prints its message and stops here instead of going on
    // to index an empty list.
    ASSERT_EQ(error, "");
    ASSERT_EQ(roots.size(), 2u);
    SceneObject* hero = roots[0];
    auto* e = hero->getComponent<Everything>();
    ASSERT_NE(e, nullptr);
    // 7 is the file's count, so the field was in place when onCreate ran; 0 would mean the hook
    // came first.
    EXPECT_EQ(e->seenInCreate, 7);
    EXPECT_TRUE(e->flag);
    EXPECT_FLOAT_EQ(e->speed, 1.5f);
    EXPECT_EQ(e->label, "hi");
    EXPECT_EQ(e->tint, (Color{1, 0.5f, 0, 0.25f}));
    // Two hex digits per channel in the order red, green, blue, alpha: FF is 255, 80 is 128, 00 is
    // 0 and 40 is 64.
    EXPECT_EQ(e->tint32, (Color32{255, 128, 0, 64}));
    EXPECT_EQ(e->offset, (Vec2{3, 4}));
    // The file gives two numbers for this three-part vector, and the missing z becomes 0.
    EXPECT_EQ(e->point, (Vec3{5, 6, 0}));
    EXPECT_EQ(e->stance, Stance::Guard);
    EXPECT_EQ(e->limits, (AngleLimits{-10, 80}));
    // In the file the path starts at a root object, "Hero/Arm"; findChild starts below the object
    // it is called on, so here it is "Arm".
    EXPECT_EQ(e->partner.get(), hero->findChild("Arm"));
    // The file names just the object "Foe"; the handle's type decides which of its components is
    // meant.
    EXPECT_EQ(e->target.get(), roots[1]->getComponent<Target>());
    EXPECT_EQ(e->spawn.path, "Spark");
    EXPECT_EQ(e->weights, (std::vector<float>{0.5f, 2.0f}));
    ASSERT_EQ(e->group.size(), 2u);
    EXPECT_EQ(e->group[0].get(), roots[1]);
    EXPECT_EQ(hero->tag(), "Enemy");
    // The file says "Player1", and SetUp gave that name to layer 8.
    EXPECT_EQ(hero->layer(), 8);
    EXPECT_EQ(hero->transform().position(), (Vec3{1, 2, -3}));
    EXPECT_FALSE(hero->findChild("Arm")->activeSelf());

    // One invoke runs both bindings in the file: Hit raises hits from 0 to 1, and HitBy gets the 3
    // stored as its "arg".
    e->onClick.invoke();
    EXPECT_EQ(e->target->hits, 1);
    EXPECT_EQ(e->target->lastArg, 3);
}

// Compares whole messages, not fragments, so the file name, the JSON path and the wording are all
// fixed by this test. Changing any of them in the loader means changing the table here.
TEST_F(SceneFileTest, ErrorsNameTheFileAndPathAndLeaveNothingBehind) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Paths count from 0, so the object A that follows B is /objects/1. The last text is cut off
    // after 28 bytes, and the parser reports byte 29, the position just past its end.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "TestEverything", "count": "x"}]}]})",
         "scenes/Test.json: /objects/0/components/0/count: expected a whole number, found a string"},
        {R"({"objects": [{"name": "A", "components": [{"type": "NoSuchType"}]}]})",
         "scenes/Test.json: /objects/0/components/0/type: unknown component type \"NoSuchType\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "TestEverything", "colour": 1}]}]})",
         "scenes/Test.json: /objects/0/components/0/colour: TestEverything has no field \"colour\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "TestEverything", "stance": "Dance"}]}]})",
         "scenes/Test.json: /objects/0/components/0/stance: unknown value \"Dance\" (known: Idle, Guard, "
         "Strike)"},
        {R"({"objects": [{"name": "A", "components": [{"type": "TestEverything", "partner": "A/Nope"}]}]})",
         "scenes/Test.json: /objects/0/components/0/partner: no object \"A/Nope\" in this file"},
        {R"({"objects": [{"name": "A", "components": [{"type": "TestEverything", "target": "A"}]}]})",
         "scenes/Test.json: /objects/0/components/0/target: object \"A\" has no component of the type this "
         "field needs"},
        {R"({"objects": [{"name": "A", "components": [{"type": "TestEverything", "tint": [2, 0, 0]}]}]})",
         "scenes/Test.json: /objects/0/components/0/tint/0: colour channels go from 0 to 1"},
        {R"({"objects": [{"name": "A", "tag": "Boss"}]})",
         "scenes/Test.json: /objects/0/tag: tag \"Boss\" is not declared in project.json"},
        {R"({"objects": [{"name": "A", "colour": 1}]})",
         "scenes/Test.json: /objects/0/colour: unknown property \"colour\""},
        {R"({"objects": [{"template": "../etc/passwd"}]})",
         "scenes/Test.json: /objects/0/template: not a valid template path \"../etc/passwd\""},
        {R"({"objects": [{"template": "Missing"}]})",
         "scenes/Test.json: /objects/0/template: no template \"Missing\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "TestEverything",
             "onClick": [{"target": "A", "component": "TestTarget", "op": "Hit"}]}]}]})",
         "scenes/Test.json: /objects/0/components/0/onClick/0/component: object \"A\" has no TestTarget"},
        {R"({"objects": [{"name": "B", "components": [{"type": "TestTarget"}]}, {"name": "A", "components": [{"type": "TestEverything",
             "onClick": [{"target": "B", "component": "TestTarget", "op": "HitBy"}]}]}]})",
         "scenes/Test.json: /objects/1/components/0/onClick/0: HitBy needs an \"arg\""},
        {R"({"objects": [{"name": "A"}, )", "scenes/Test.json: not valid JSON (at byte 29)"},
    };
    // The cases share one world, so an object left behind by a failed load is caught right after
    // its case and would upset the later ones too.
    for (const Case& c : cases) {
        std::string error;
        auto roots = stage(c.text, error);
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_TRUE(roots.empty());
        EXPECT_EQ(engine.world().objectCount(), 0u);
        std::vector<SceneObject*> all;
        // The count and the list of roots are asked separately, so a failed load must leave
        // neither an object nor an entry among the roots.
        engine.world().roots(all);
        EXPECT_TRUE(all.empty());
    }
}

TEST_F(SceneFileTest, TemplatesWithOverridesNestedTemplatesAndReferencesInsideTheTemplate) {
    // The template gives no name of its own; the object gets one from whoever uses it, "Hand" in
    // the next file.
    write("templates/Fighters/Fist.json", R"({"components": [{"type": "TestTarget"}]})");
    // "Hand" is looked up from the template's own root. That keeps it unambiguous when a scene
    // holds two boxers, each with a Hand.
    write("templates/Fighters/Boxer.json", R"({
        "components": [{"type": "TestEverything", "count": 1, "target": "Hand"}],
        "children": [{"template": "Fighters/Fist", "name": "Hand"}, {"name": "Hat"}]})");
    // An override's "path" starts inside the instance, and an empty one means the instance's root.
    // References in its "fields" start from the scene instead, which is how Left can name Right,
    // an object declared after it.
    write("scenes/Ring.json", R"({"objects": [
        {"template": "Fighters/Boxer", "name": "Left", "position": [-2, 0],
         "overrides": [{"path": "", "component": "TestEverything", "fields": {"count": 5, "partner": "Right"}},
                       {"path": "Hat", "active": false}]},
        {"template": "Fighters/Boxer", "name": "Right"}]})");
    ASSERT_TRUE(engine.scenes().loadNow("Ring"));
    SceneObject* left = engine.world().find("Left");
    SceneObject* right = engine.world().find("Right");
    ASSERT_TRUE(left && right);
    auto* e = left->getComponent<Everything>();
    EXPECT_EQ(e->count, 5);
    // 5 and not the template's 1: overrides are applied before the hooks run, so onCreate does not
    // see the value they replace.
    EXPECT_EQ(e->seenInCreate, 5);
    EXPECT_EQ(e->partner.get(), right);
    // Left's own Hand, not Right's, although both came from the same template.
    EXPECT_EQ(e->target.get(), left->findChild("Hand")->getComponent<Target>());
    EXPECT_FALSE(left->findChild("Hat")->activeSelf());
    // Right has no overrides and keeps the template's values, so Left's changes touched its own
    // copy and not the template both are made from.
    EXPECT_TRUE(right->findChild("Hat")->activeSelf());
    EXPECT_EQ(right->getComponent<Everything>()->count, 1);
    EXPECT_EQ(left->transform().position().x, -2);

    // Creates a copy from code, without a parent, at (4, 1, 0) and turned by 30.
    SceneObject* copy =
        SceneLoader::instantiate(engine.world(), "Fighters/Boxer", nullptr, SpawnPose{{4, 1, 0}, 30});
    ASSERT_NE(copy, nullptr);
    // Neither the file nor the caller names this copy, so it takes the last part of the template's
    // path.
    EXPECT_EQ(copy->name(), "Boxer");
    EXPECT_EQ(copy->getComponent<Everything>()->seenInCreate, 1)
        << "onCreate ran before instantiate returned";
    EXPECT_FLOAT_EQ(copy->transform().rotation(), 30);
}

// A pop-up template with its frame: each instance adds its own controller to the root and its own
// buttons to the frame, after the template's own, written (and referring) as the scene's objects.
TEST_F(SceneFileTest, InstancesAddComponentsAndChildrenAfterTheTemplatesOwn) {
    write("templates/Fighters/Popup.json", R"({
        "components": [{"type": "TestTarget"}],
        "children": [{"name": "Frame", "children": [{"name": "Title"}]}]})");
    // Entries in "overrides" work in order: the first adds Yes under Frame, and the second can
    // then change Yes. Nested has overrides of its own, whose path starts at Nested and not at
    // Exit. References in the added parts, such as "Exit/Frame/Yes", start at the scene's root
    // objects.
    write("scenes/Menu.json", R"({"objects": [
        {"name": "Menu", "components": [{"type": "TestTarget"}]},
        {"template": "Fighters/Popup", "name": "Exit",
         "components": [{"type": "TestEverything", "count": 2, "target": "Menu", "partner": "Exit/Frame/Yes"}],
         "overrides": [{"path": "Frame", "children": [
                           {"name": "Yes", "components": [{"type": "TestEverything",
                            "onClick": [{"target": "Menu", "component": "TestTarget", "op": "Hit"}]}]},
                           {"template": "Fighters/Popup", "name": "Nested",
                            "overrides": [{"path": "Frame/Title", "active": false}]}]},
                       {"path": "Frame/Yes", "component": "TestEverything", "fields": {"count": 7}}],
         "children": [{"name": "Footer"}]}]})");
    ASSERT_TRUE(engine.scenes().loadNow("Menu"));
    SceneObject* menu = engine.world().find("Menu");
    SceneObject* exit = engine.world().find("Exit");
    ASSERT_TRUE(menu && exit);
    ASSERT_EQ(exit->components().size(), 2u);  // the template's, then the added one
    // Looks at positions in the list, because getComponent would find both components in either
    // order.
    EXPECT_NE(dynamic_cast<Target*>(exit->components()[0].get()), nullptr);
    auto* added = dynamic_cast<Everything*>(exit->components()[1].get());
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->seenInCreate, 2);
    EXPECT_EQ(added->target.get(), menu->getComponent<Target>());

    SceneObject* frame = exit->findChild("Frame");
    ASSERT_NE(frame, nullptr);
    std::vector<std::string> names;
    // Title comes from the template; Yes and Nested follow in the order the override lists them.
    for (SceneObject* child : frame->children())
        names.push_back(child->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Title", "Yes", "Nested"}));
    SceneObject* yes = frame->findChild("Yes");
    EXPECT_EQ(added->partner.get(), yes);
    EXPECT_EQ(yes->getComponent<Everything>()->count, 7) << "a later override reaches an added child";
    // The binding sits on an object added through an override, yet it reaches Menu, outside the
    // instance.
    yes->getComponent<Everything>()->onClick.invoke();
    EXPECT_EQ(menu->getComponent<Target>()->hits, 1);
    // Frame/Title exists in Exit and again in Nested; the path goes through Nested to check the
    // inner one.
    EXPECT_FALSE(frame->findChild("Nested/Frame/Title")->activeSelf());
    EXPECT_NE(exit->findChild("Footer"), nullptr);

    std::string error;
    // Children cannot be added at a path the template does not have. The error points at the
    // override's "path", not at the children it would have added.
    EXPECT_TRUE(stage(R"({"objects": [{"template": "Fighters/Popup", "overrides": [{"path": "Nope",
                         "children": [{"name": "A"}]}]}]})",
                      error)
                    .empty());
    EXPECT_EQ(error, "scenes/Test.json: /objects/0/overrides/0/path: no object \"Nope\" in the template");
}

// Without a check for templates already being built, this file would make the loader call itself
// without end.
TEST_F(SceneFileTest, TemplateThatContainsItselfIsRefused) {
    write("templates/Loop.json", R"({"children": [{"template": "Loop"}]})");
    // instantiate has no error parameter: it returns null and writes the reason to the log. The
    // capture has to exist before the call to hear it.
    LogCapture capture;
    EXPECT_EQ(SceneLoader::instantiate(engine.world(), "Loop"), nullptr);
    EXPECT_TRUE(capture.contains(LogLevel::Error,
                                 "Cannot create \"Loop\": templates/Loop.json: /children/0/template: "
                                 "template \"Loop\" contains itself"));
    EXPECT_EQ(engine.world().objectCount(), 0u);
}

TEST_F(SceneFileTest, CodeTemplatesAreInstantiatedByPath) {
    // The function receives a root that already exists and fills it in. Children are created
    // through the root's world, with the root as their parent.
    SceneLoader::registerTemplate("Test/Pair", [](SceneObject& root) {
        root.addComponent<Target>();
        root.world().createObject("Child", &root)->addComponent<Target>();
    });
    SceneObject* made = SceneLoader::instantiate(engine.world(), "Test/Pair");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "Pair");
    EXPECT_NE(made->findChild("Child")->getComponent<Target>(), nullptr);
    // Two objects: the root, named Pair after the last part of the path, and Child.
    EXPECT_EQ(engine.world().objectCount(), 2u);
    // The registration was made through a static call and not on this test's engine, so the test
    // removes it itself.
    SceneLoader::unregisterTemplate("Test/Pair");
}

TEST_F(SceneFileTest, SceneLoadsKeepMarkedObjectsAndEmptyHandlesOfTheRest) {
    engine.scenes().registerScene("One", [](World& w) { w.createObject("Local"); });
    engine.scenes().registerScene("Two", [](World& w) { w.createObject("Other"); });
    // The position in this list is the scene's number: One is 0 and Two is 1, so load(1) below
    // asks for Two.
    engine.project().setBuildList({"One", "Two"});
    ASSERT_TRUE(engine.scenes().loadNow("One"));
    SceneObject* kept = engine.world().createObject("Kept");
    kept->setKeepAcrossLoads(true);
    // The child is not marked. It survives the load because its parent is.
    SceneObject* keptChild = engine.world().createObject("KeptChild", kept);
    // Taken while Local is alive, to see what a handle holds once its object is gone.
    Handle<SceneObject> local(engine.world().find("Local"));
    ASSERT_TRUE(local);

    ASSERT_TRUE(engine.scenes().load(1));
    EXPECT_TRUE(local) << "the load happens at the end of the frame";
    engine.runFrame();
    // The load destroyed Local, and the handle now tests false, so code that kept it can notice. A
    // plain pointer would dangle.
    EXPECT_FALSE(local);
    // Compares addresses: the kept object is the same one, not a copy made in the new scene.
    EXPECT_EQ(engine.world().find("Kept"), kept);
    EXPECT_EQ(kept->findChild("KeptChild"), keptChild);
    EXPECT_NE(engine.world().find("Other"), nullptr);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Two");
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 1);
}

// A load can fail at two moments: at the request, when the name, number or path is no good, or at
// the end of the frame, when the file turns out to be faulty. After either, the scene One must
// still be there.
TEST_F(SceneFileTest, UnknownOrBrokenScenesAreErrorsAndTheCurrentSceneStays) {
    engine.scenes().registerScene("One", [](World& w) { w.createObject("Local"); });
    ASSERT_TRUE(engine.scenes().loadNow("One"));
    write("scenes/Broken.json", R"({"objects": [{"name": 3}]})");
    LogCapture capture;
    EXPECT_FALSE(engine.scenes().load("Nowhere"));
    // This test sets no build list, so any number is out of range, and the message says the list
    // has 0 scenes.
    EXPECT_FALSE(engine.scenes().load(7));
    // Refused for its form: a scene name may not climb out of its folder, even though One is
    // registered.
    EXPECT_FALSE(engine.scenes().load("../scenes/One"));
    EXPECT_TRUE(engine.scenes().load("Broken"));  // exists; its fault shows when it is read
    // Broken is read during this frame, which is where its error is logged.
    engine.runFrame();
    EXPECT_TRUE(
        capture.contains(LogLevel::Error, "Scene \"Nowhere\" cannot be loaded: there is no such scene"));
    EXPECT_TRUE(
        capture.contains(LogLevel::Error, "Scene number 7 cannot be loaded: the build list has 0 scenes"));
    EXPECT_TRUE(capture.contains(LogLevel::Error,
                                 "Scene \"Broken\" cannot be loaded: scenes/Broken.json: /objects/0/name: "
                                 "expected a string, found a number"));
    // Local is still there, so the old scene is not given up until the new one has been read
    // without error.
    EXPECT_NE(engine.world().find("Local"), nullptr);
    EXPECT_EQ(engine.scenes().activeSceneName(), "One");
}

TEST_F(SceneFileTest, SignalsPassSliderValuesAndSkipDestroyedTargets) {
    std::string error;
    // Slide has no "arg" in the file, so it takes the value given to invoke. HitBy without an
    // "arg" is an error, as the table of cases above shows.
    auto roots = stage(R"({"objects": [
        {"name": "T", "components": [{"type": "TestTarget"}]},
        {"name": "S", "components": [{"type": "TestEverything",
            "onClick": [{"target": "T", "component": "TestTarget", "op": "Slide"}]}]}]})",
                       error);
    ASSERT_EQ(error, "");
    auto* e = roots[1]->getComponent<Everything>();
    int listened = 0;
    // A listener added in code runs beside the bindings from the file, and this one ignores the
    // value passed.
    e->onClick.addListener([&] { ++listened; });
    e->onClick.invoke(0.75f);
    EXPECT_FLOAT_EQ(roots[0]->getComponent<Target>()->lastValue, 0.75f);
    engine.world().destroy(roots[0]);
    // Lets a frame pass so the destroyed object is gone before the second invoke.
    engine.runFrame();
    e->onClick.invoke(0.5f);
    // One call from each invoke. The second found its bound target destroyed, skipped it and still
    // reached the listener.
    EXPECT_EQ(listened, 2);
}

TEST_F(SceneFileTest, AVariantAddsToItsTemplateAndAnInstanceOfTheVariantReachesWhatItAdded) {
    write("templates/Fighters/Body.json", R"({"children": [{"name": "Hand"}, {"name": "Foot"}]})");
    // A variant: the body with a glove on its hand and a component of its own at the root.
    write("templates/Fighters/Boxer.json", R"({"template": "Fighters/Body",
        "components": [{"type": "TestEverything", "count": 2, "target": "Hand/Glove"}],
        "overrides": [
            {"path": "Hand", "children": [{"name": "Glove", "components": [{"type": "TestTarget"}]}]},
            {"path": "", "component": "TestEverything", "fields": {"speed": 3}}]})");
    // These overrides work on the finished variant: they can reach the Glove it added as well as
    // its component, and "Left/Foot" leads to a part that came from Body two levels down.
    write("scenes/Ring.json", R"({"objects": [{"template": "Fighters/Boxer", "name": "Left", "overrides": [
        {"path": "Hand/Glove", "active": false},
        {"path": "", "component": "TestEverything", "fields": {"count": 9, "partner": "Left/Foot"}}]}]})");
    ASSERT_TRUE(engine.scenes().loadNow("Ring"));
    SceneObject* left = engine.world().find("Left");
    ASSERT_NE(left, nullptr);
    SceneObject* glove = left->findChild("Hand/Glove");
    ASSERT_NE(glove, nullptr);
    EXPECT_FALSE(glove->activeSelf());
    auto* e = left->getComponent<Everything>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->count, 9);
    // 9 replaces the variant's 2 before onCreate runs, so the overrides of both levels are in
    // place by then.
    EXPECT_EQ(e->seenInCreate, 9);
    // The variant set speed and the instance set count on the same component. An override changes
    // the fields it lists and leaves the others.
    EXPECT_FLOAT_EQ(e->speed, 3);
    EXPECT_EQ(e->target.get(), glove->getComponent<Target>());
    EXPECT_EQ(e->partner.get(), left->findChild("Foot"));

    std::string error;
    stage(R"({"objects": [{"template": "Fighters/Body", "overrides": [
        {"path": "Knee", "children": [{"name": "X"}]}]}]})",
          error);
    EXPECT_EQ(error, "scenes/Test.json: /objects/0/overrides/0/path: no object \"Knee\" in the template");
}

TEST_F(SceneFileTest, ASceneOnABaseSharesItsReferencesAndOverridesItsObjects) {
    // Manager refers to Fighter, which this file does not contain. The reference can be resolved
    // only together with a scene that uses this base and supplies that object.
    write("templates/scenes/Arena.json", R"({"objects": [
        {"name": "Manager", "components": [{"type": "TestEverything", "count": 1, "target": "Fighter"}]},
        {"name": "Board", "children": [{"name": "Score", "components": [{"type": "TestTarget"}]}]}]})");
    // "base" is a template path, so scenes/Arena means templates/scenes/Arena.json. A base has
    // several roots, so override paths begin with a root's name, as in "Board/Score", and not with
    // an empty path.
    write("scenes/Match.json", R"({"base": "scenes/Arena", "objects": [
        {"name": "Fighter", "components": [{"type": "TestTarget"},
                                           {"type": "TestEverything", "partner": "Board/Score"}]}],
        "overrides": [{"path": "Manager", "component": "TestEverything", "fields": {"count": 4}},
                      {"path": "Board", "children": [{"name": "Clock"}]},
                      {"path": "Board/Score", "active": false}]})");
    ASSERT_TRUE(engine.scenes().loadNow("Match"));
    std::vector<SceneObject*> roots;
    engine.world().roots(roots);
    // Manager and Board from the base, then Fighter from the scene.
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(roots[0]->name(), "Manager") << "the base's objects come first";
    EXPECT_EQ(roots[2]->name(), "Fighter");
    auto* manager = roots[0]->getComponent<Everything>();
    EXPECT_EQ(manager->count, 4);
    // References cross in both directions: the base's Manager finds the scene's Fighter, and
    // Fighter finds Score in the base.
    EXPECT_EQ(manager->target.get(), roots[2]->getComponent<Target>());
    EXPECT_EQ(roots[2]->getComponent<Everything>()->partner.get(), roots[1]->findChild("Score"));
    EXPECT_NE(roots[1]->findChild("Clock"), nullptr);
    EXPECT_FALSE(roots[1]->findChild("Score")->activeSelf());

    struct Case {
        const char* scene;
        const char* error;
    };
    write("templates/scenes/Loop.json", R"({"base": "scenes/Loop"})");
    write("templates/scenes/Plain.json", R"({"objects": [{"name": "Board"}]})");
    // An error names the file that holds the fault: the loop is reported for Loop.json, while the
    // other cases name the scene being staged.
    const Case cases[] = {
        {R"({"base": "scenes/Missing"})", "scenes/Test.json: /base: no template \"scenes/Missing\""},
        {R"({"base": "scenes/Loop"})",
         "templates/scenes/Loop.json: /base: base \"scenes/Loop\" contains itself"},
        {R"({"base": "scenes/Plain", "overrides": [{"path": "Nobody", "active": false}]})",
         "scenes/Test.json: /overrides/0/path: no object \"Nobody\" in this file"},
        {R"({"objects": [], "levels": []})", "scenes/Test.json: /levels: unknown property \"levels\""},
    };
    for (const Case& c : cases) {
        std::string error;
        stage(c.scene, error);
        EXPECT_EQ(error, c.error) << c.scene;
    }
}

TEST_F(SceneFileTest, TemplatesOfASceneAreCopiedWhileItIsActiveAndGoWithIt) {
    write("templates/Fighters/Grunt.json", R"({"components": [{"type": "TestEverything", "count": 1}]})");
    // "templates" defines templates inside the scene file, keyed by path. Wave/Tough is Grunt with
    // count 7 in place of 1, and the scene's own objects can use it as if it were a file.
    write("scenes/Wave.json", R"({"templates": {
            "Wave/Tough": {"template": "Fighters/Grunt", "overrides": [
                {"path": "", "component": "TestEverything", "fields": {"count": 7}}]}},
        "objects": [{"name": "Spawner", "components": [{"type": "TestEverything", "spawn": "Wave/Tough"}]},
                    {"template": "Wave/Tough", "name": "First"}]})");
    write("scenes/Calm.json", R"({"objects": [{"name": "Nobody"}]})");
    ASSERT_TRUE(engine.scenes().loadNow("Wave"));
    EXPECT_EQ(engine.world().find("First")->getComponent<Everything>()->count, 7);
    EXPECT_TRUE(SceneLoader::templateExists("Wave/Tough"));
    // Copies can be made from code too while the scene is active, and they carry the override.
    SceneObject* copy = SceneLoader::instantiate(engine.world(), "Wave/Tough");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getComponent<Everything>()->seenInCreate, 7);

    ASSERT_TRUE(engine.scenes().loadNow("Calm"));
    // Loading another scene took the template away, so a path kept from Wave no longer leads
    // anywhere and instantiate returns null.
    EXPECT_FALSE(SceneLoader::templateExists("Wave/Tough"));
    LogCapture capture;
    EXPECT_EQ(SceneLoader::instantiate(engine.world(), "Wave/Tough"), nullptr);

    // A template that cannot be made refuses the scene when it loads.
    std::string error;
    // No object uses Wave/Bad, yet the scene is refused: templates are tried out at load time
    // instead of failing later at the first spawn. The path in the message starts at the template,
    // whose name stands in brackets.
    stage(R"({"templates": {"Wave/Bad": {"template": "Fighters/Grunt", "overrides": [
        {"path": "", "component": "TestEverything", "fields": {"count": "many"}}]}}})",
          error);
    EXPECT_EQ(error,
              "scenes/Test.json (template \"Wave/Bad\"): /overrides/0/fields/count: expected a whole "
              "number, found a string");
    EXPECT_EQ(engine.world().objectCount(), 1u) << "only the scene's Nobody; the trial copy is gone";
}

TEST_F(SceneFileTest, DocumentsMadeInCodeLoadAsFilesDo) {
    DataNode hero = DataNode::object();
    // set returns the node, so calls can be chained. The position has two numbers, and z becomes 0
    // as it does in a file.
    hero.set("name", "Hero").set("position", DataNode::array({1.5f, -2}));
    DataNode everything = DataNode::object();
    everything.set("type", "TestEverything")
        .set("count", 3)
        .set("label", "a \"quoted\" name")
        .set("flag", true);
    // "components" has not been set before: at creates the key, and push makes it a list.
    hero.at("components").push(everything);
    DataNode doc = DataNode::object();
    doc.at("objects").push(hero);
    std::vector<SceneObject*> roots;
    std::string error;
    // The third argument is just the name for error messages. As with text, staging leaves the
    // commit to the caller.
    ASSERT_TRUE(SceneLoader::stageSceneDocument(engine.world(), doc, "scenes/Made", roots, error)) << error;
    engine.world().commit(roots);
    auto* e = roots.at(0)->getComponent<Everything>();
    EXPECT_EQ(e->count, 3);
    EXPECT_EQ(e->label, "a \"quoted\" name");
    EXPECT_TRUE(e->flag);
    EXPECT_EQ(roots[0]->transform().position(), (Vec3{1.5f, -2, 0}));

    // A number of the wrong sort: 2.5 is not whole, so the message ends there, without the "found
    // a string" that a value of another type gets.
    everything.set("count", 2.5f);
    DataNode bad = DataNode::object();
    bad.at("objects").push(DataNode::object().set("components", DataNode::array({everything})));
    EXPECT_FALSE(SceneLoader::stageSceneDocument(engine.world(), bad, "scenes/Made", roots, error));
    EXPECT_EQ(error, "scenes/Made: /objects/0/components/0/count: expected a whole number");
}

TEST_F(SceneFileTest, DataFilesAreReadThroughFieldValuesWithErrorsNamingFileAndPath) {
    std::filesystem::create_directories(root / "stories");
    // The second count is wrong on purpose, so the reader gets through one level before it fails.
    write("stories/Tale.json", R"({"title": "Tale", "levels": [{"count": 2}, {"count": "two"}]})");
    std::string title;
    std::vector<int> counts;
    std::string error;
    // Reads values without checking for errors itself. The first bad value ends the reader at that
    // point, so the push_back for "two" does not happen.
    auto reader = [&](const FieldValue& doc) {
        title = doc.member("title")->asString();
        EXPECT_TRUE(doc.has("levels"));
        EXPECT_FALSE(doc.has("ending"));
        auto levels = doc.member("levels");
        EXPECT_TRUE(levels->isArray());
        for (std::size_t i = 0; i < levels->size(); ++i)
            counts.push_back(levels->element(i)->member("count")->asInt());
    };
    EXPECT_FALSE(DataFile::read("stories/Tale.json", reader, error));
    EXPECT_EQ(title, "Tale");
    // Results read before the fault stay in the caller's variables, so they may be half filled
    // when read returns false.
    EXPECT_EQ(counts, (std::vector<int>{2}));
    EXPECT_EQ(error, "stories/Tale.json: /levels/1/count: expected a whole number, found a string");
    EXPECT_FALSE(DataFile::read("stories/None.json", reader, error));
    EXPECT_EQ(error, "stories/None.json: no such file");
    // A path that leads out of the data folder is refused for its form, with a different message
    // from that of a missing file.
    EXPECT_FALSE(DataFile::read("../Tale.json", reader, error));
    EXPECT_EQ(error, "\"../Tale.json\" is not a valid data file path");
    EXPECT_TRUE(DataFile::exists("stories/Tale.json"));
}

}  // namespace
