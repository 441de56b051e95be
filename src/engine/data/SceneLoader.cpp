/*
 * Turns scene and template documents into staged objects in two passes. The first walks the JSON,
 * creates objects, sets their own properties and attaches components, while queuing component
 * fields and overrides. The second applies those queues, so a reference may name an object that
 * comes later in its file. A Stager holds the state of one load, and a FileContext resolves paths
 * within one file. Faults travel as json::Error to the entry points, which discard what was
 * staged. Code templates, parsed template files and the active scene's templates sit in static
 * maps that later loads share.
 */
#include "engine/data/SceneLoader.h"

#include "engine/core/Limits.h"
#include "engine/core/Log.h"
#include "engine/core/Project.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/DataNode.h"
#include "engine/data/internal/JsonFieldValue.h"
#include "engine/data/internal/JsonUtil.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>

namespace engine {

namespace {

// Limits templates and bases together, because both push their paths onto templateStack_.
constexpr int kMaxTemplateDepth = 16;

// A function-local static is built on first use, so templates can be registered while other static
// objects are still being initialised. std::less<> allows lookups by string_view.
std::map<std::string, SceneLoader::TemplateBuilder, std::less<>>& codeTemplates() {
    static std::map<std::string, SceneLoader::TemplateBuilder, std::less<>> templates;
    return templates;
}

using DocumentMap = std::map<std::string, std::unique_ptr<json::Document>, std::less<>>;

// Parsed template files, bases included, by path. An entry stays until clearCache, so a file
// changed on disk is not read again before that.
DocumentMap& templateCache() {
    static DocumentMap cache;
    return cache;
}

// The templates the active scene defines for itself (its "templates"): replaced whenever a scene is
// staged, so they live as long as the scene that brought them.
DocumentMap& sceneTemplates() {
    static DocumentMap templates;
    return templates;
}

class Stager;

// How paths inside one file are resolved.
class FileContext final : public LoadContext {
public:
    /// `stager`: the load it belongs to, which knows the templates a reference may name.
    FileContext(bool isTemplate, const Stager& stager) : isTemplate_(isTemplate), stager_(&stager) {}
    // A scene's context gains its roots one by one, a template's gets its single root after the
    // whole tree is staged. Both are complete by the time applyPending resolves references.
    std::vector<SceneObject*> roots;

    // In a scene, "Canvas/PausePanel" finds the first root named "Canvas" and looks up
    // "PausePanel" below it. If two roots share a name the earlier one decides, even when the
    // child exists only under the later one.
    SceneObject* resolveObject(std::string_view path) const override {
        if (isTemplate_) {
            if (roots.empty()) return nullptr;
            return path.empty() ? roots[0] : roots[0]->findChild(path);
        }
        // Without a slash `slash` is npos, so `first` is the whole path and the matching root is
        // itself the answer.
        std::size_t slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        for (SceneObject* root : roots) {
            if (root->name() != first) continue;
            if (slash == std::string_view::npos) return root;
            return root->findChild(path.substr(slash + 1));
        }
        return nullptr;
    }
    bool templateExists(std::string_view path) const override;

private:
    bool isTemplate_;
    const Stager* stager_;
};

// A component whose fields wait for the second pass. `context` belongs to the file that wrote the
// entry, so a component that a scene adds to a template instance resolves its references in the
// scene.
struct PendingFields {
    Component* component;
    const ComponentTypeInfo* info;
    json::Value entry;  // the component's object in the file
    const FileContext* context;
};

// The path is followed from `instanceRoot`, but references in the override's fields resolve
// through `context`, the file that wrote the override. The two differ for a template instance.
struct PendingOverride {
    SceneObject* instanceRoot;  // nullptr: an override of a scene file, whose path starts at a root
    json::Value entry;
    FileContext* context;
};

// Serves a single load: stage first, then applyPending, then either leave the objects to be
// committed or call discardAll. The queues are not cleared, so a second applyPending would apply
// them again.
class Stager {
public:
    /// `objectLimit`: how many objects this load may create. `sceneLoad`: a scene is being staged, so
    /// the templates of the scene before it no longer count (its own do).
    Stager(World& world, std::size_t objectLimit, bool sceneLoad)
        : world_(world), objectLimit_(objectLimit), sceneLoad_(sceneLoad) {}

    SceneObject* stageObject(const json::Value& entry, SceneObject* parent, FileContext& context);
    SceneObject* stageTemplate(const json::Value& where, const std::string& path, SceneObject* parent);
    /// A scene document: its base's objects first, then its own, its overrides and its templates.
    void stageScene(const json::Value& scene, FileContext& context, std::vector<SceneObject*>& roots);
    void applyPending();
    /// The templates of the staged scene, taken over when it is committed.
    DocumentMap takeSceneTemplates() { return std::move(sceneTemplates_); }
    const json::Document* findSceneTemplate(std::string_view path) const;
    /// Deletes everything staged so far (a refused load).
    void discardAll() {
        for (SceneObject* top : tops_)
            world_.discardStaged(top);
        tops_.clear();
    }

    // A deque, because emplace_back leaves existing elements where they are. The queues and the
    // running stageObject calls hold pointers and references to contexts while nested templates
    // add more; a vector could move them.
    std::deque<FileContext> contexts;

private:
    void applyProperties(const json::Value& entry, SceneObject& object, bool allowStructure);
    void applyFields(Component& component, const ComponentTypeInfo& info, const json::Value& fields,
                     const FileContext& context);
    void applyOverride(const PendingOverride& o);
    SceneObject* overrideTarget(const PendingOverride& o) const;
    void stageBase(const json::Value& where, FileContext& context, std::vector<SceneObject*>& roots);
    void readSceneTemplates(const json::Value& list);
    void addComponents(const json::Value& list, SceneObject& object, FileContext& context);
    /// An override's "children": staged under its target, after the template's own children.
    void addChildren(const PendingOverride& o);

    // Counts before creating, so a limit of 3 refuses the fourth object. Nested templates share
    // the Stager and therefore the count.
    SceneObject* create(std::string name, SceneObject* parent, const json::Value& where) {
        if (++created_ > objectLimit_)
            where.fail("more than " + std::to_string(objectLimit_) + " objects in one load");
        SceneObject* object = world_.createStaged(std::move(name), parent);
        // An object placed under a parent already live in the world is a top as well; without this
        // entry discardAll would miss it.
        if (!parent || !parent->staged()) tops_.push_back(object);
        return object;
    }

    World& world_;
    std::size_t objectLimit_;
    bool sceneLoad_;
    std::size_t created_ = 0;
    std::vector<SceneObject*> tops_;  // staged objects whose parent is not staged
    std::vector<PendingFields> pending_;
    std::vector<PendingOverride> overrides_;
    // Paths of the template and base documents now being staged, outermost first. Code templates
    // are not entered.
    std::vector<std::string> templateStack_;
    DocumentMap sceneTemplates_;  // those of the scene being staged
};

// The returned reference holds until clearCache, since adding to a std::map does not move its
// other entries. A parse that throws does so before emplace, so a broken file is not cached and is
// read again next time.
const json::Document& loadTemplateDocument(const json::Value& where, const std::string& path) {
    auto& cache = templateCache();
    if (auto it = cache.find(path); it != cache.end()) return *it->second;
    std::string file = Assets::templateFile(path);
    if (file.empty()) where.fail("not a valid template path \"" + path + "\"");
    if (!Assets::fileExists(file)) where.fail("no template \"" + path + "\"");
    auto doc = std::make_unique<json::Document>(json::parseFile(file, "templates/" + path + ".json"));
    return *cache.emplace(path, std::move(doc)).first->second;
}

// std::visit picks the overload for the kind of value the node holds; arrays and members call back
// into toJson for each element, so the result has the same shape as the node tree.
nlohmann::json toJson(const DataNode& node) {
    struct Convert {
        nlohmann::json operator()(std::monostate) const { return nullptr; }
        nlohmann::json operator()(bool b) const { return b; }
        nlohmann::json operator()(double d) const {
            // Whole numbers stay whole, so integer fields read them.
            if (d == static_cast<double>(static_cast<long long>(d)) && d > -1e15 && d < 1e15)
                return static_cast<long long>(d);
            return d;
        }
        nlohmann::json operator()(const std::string& s) const { return s; }
        nlohmann::json operator()(const DataNode::Array& a) const {
            nlohmann::json out = nlohmann::json::array();
            for (const DataNode& e : a)
                out.push_back(toJson(e));
            return out;
        }
        nlohmann::json operator()(const DataNode::Members& m) const {
            nlohmann::json out = nlohmann::json::object();
            for (const auto& [key, value] : m)
                out[key] = toJson(value);
            return out;
        }
    };
    return std::visit(Convert{}, node.value());
}

// An empty key is unknown, and testing for that first keeps key[0] inside the view.
bool isKnownProperty(std::string_view key) {
    static const char* const known[] = {"name",       "tag",      "layer",    "active",
                                        "position",   "rotation", "scale",    "keepAcrossLoads",
                                        "components", "children", "template", "overrides"};
    for (const char* k : known)
        if (key == k) return true;
    return !key.empty() && key[0] == '_';
}

// Serves new objects, template instances and overrides alike. A property missing from the entry
// leaves the object's present value, which is how an instance changes just what it names. Keys are
// all checked before the first is applied. With `allowStructure` false, keys that would add
// components or objects are refused as unknown.
void Stager::applyProperties(const json::Value& entry, SceneObject& object, bool allowStructure) {
    for (const auto& [key, value] : entry.members()) {
        if (!isKnownProperty(key) || (!allowStructure && (key == "components" || key == "children" ||
                                                          key == "template" || key == "overrides")))
            value.fail("unknown property \"" + key + "\"");
    }
    if (entry.has("name")) object.setName(entry.member("name").asString());
    if (entry.has("tag")) {
        json::Value tag = entry.member("tag");
        if (!object.setTag(tag.asString()))
            tag.fail("tag \"" + tag.asString() + "\" is not declared in project.json");
    }
    if (entry.has("layer")) {
        json::Value layer = entry.member("layer");
        bool ok = layer.isNumber() ? object.setLayer(layer.asInt()) : object.setLayer(layer.asString());
        if (!ok) layer.fail("layer is not declared in project.json");
    }
    if (entry.has("active")) object.setActive(entry.member("active").asBool());
    if (entry.has("keepAcrossLoads")) object.setKeepAcrossLoads(entry.member("keepAcrossLoads").asBool());
    Transform& t = object.transform();
    if (entry.has("position")) {
        json::Value p = entry.member("position");
        std::size_t n = p.size();
        if (n != 2 && n != 3) p.fail("expected [x, y] or [x, y, z]");
        // Two numbers reset z instead of keeping it: [4, 5] over a template's z of 2 gives (4, 5,
        // 0).
        t.setLocalPosition({p.at(0).asFloat(), p.at(1).asFloat(), n == 3 ? p.at(2).asFloat() : 0.0f});
    }
    if (entry.has("rotation")) t.setLocalRotation(entry.member("rotation").asFloat());
    if (entry.has("scale")) {
        json::Value s = entry.member("scale");
        // A single number scales x and y alone: 2 gives (2, 2, 1).
        if (s.isNumber()) {
            float v = s.asFloat();
            t.setLocalScale({v, v, 1});
        } else {
            std::size_t n = s.size();
            if (n != 2 && n != 3) s.fail("expected a number, [x, y] or [x, y, z]");
            t.setLocalScale({s.at(0).asFloat(), s.at(1).asFloat(), n == 3 ? s.at(2).asFloat() : 1.0f});
        }
    }
}

// Creates one object with its subtree and returns it. A template instance is staged from its
// template first and then adjusted by the entry; a plain object is created empty and filled from
// the entry. Component fields are not set yet when it returns.
SceneObject* Stager::stageObject(const json::Value& entry, SceneObject* parent, FileContext& context) {
    entry.expectObject();
    SceneObject* object = nullptr;
    if (entry.has("template")) {
        json::Value where = entry.member("template");
        object = stageTemplate(where, where.asString(), parent);
        // Runs after the template set its own values, so the instance's name, position and the
        // rest replace them.
        applyProperties(entry, *object, true);
        // What an instance adds comes after the template's own components and children.
        if (entry.has("components")) addComponents(entry.member("components"), *object, context);
        if (entry.has("overrides"))
            for (const json::Value& o : entry.member("overrides").elements()) {
                // Children are added now, so that references and later overrides find them.
                PendingOverride pending{object, o, &context};
                // An entry that is not an object is queued all the same and refused by
                // overrideTarget when the override is applied.
                if (o.isObject() && o.has("children")) addChildren(pending);
                overrides_.push_back(pending);
            }
    } else {
        std::string name = entry.has("name") ? entry.member("name").asString() : std::string("Object");
        object = create(std::move(name), parent, entry);
        applyProperties(entry, *object, true);
        if (entry.has("overrides")) entry.member("overrides").fail("overrides belong to template instances");
        if (entry.has("components")) addComponents(entry.member("components"), *object, context);
    }
    // Shared by both kinds, so an instance's children are staged after the template's own and
    // after those its overrides added.
    if (entry.has("children"))
        for (const json::Value& child : entry.member("children").elements())
            stageObject(child, object, context);
    return object;
}

// Attaches the components in list order and queues their fields. `context` is stored by address,
// so it has to live until applyPending has run.
void Stager::addComponents(const json::Value& list, SceneObject& object, FileContext& context) {
    for (const json::Value& c : list.elements()) {
        std::string type = c.member("type").asString();
        const ComponentTypeInfo* info = TypeRegistry::find(type);
        if (!info) c.member("type").fail("unknown component type \"" + type + "\"");
        if (!info->make) c.member("type").fail("\"" + type + "\" cannot be created from a data file");
        Component* component = object.attach(info->make());
        pending_.push_back({component, info, c, &context});
    }
}

// The children hang inside the template but are staged in the context of the file that wrote the
// override, so their references name objects of that file. The target must be staged already; it
// may be a child that an earlier override added.
void Stager::addChildren(const PendingOverride& o) {
    SceneObject* target = overrideTarget(o);
    for (const json::Value& child : o.entry.member("children").elements())
        stageObject(child, target, *o.context);
}

// Looked up afresh at each call, so an override that renames an object changes the path by which
// later overrides reach it. Without "path" an instance override means the instance's root; a scene
// has no such default, hence the separate message.
SceneObject* Stager::overrideTarget(const PendingOverride& o) const {
    const json::Value& entry = o.entry;
    entry.expectObject();
    std::string path = entry.has("path") ? entry.member("path").asString() : std::string();
    SceneObject* target = nullptr;
    if (o.instanceRoot)
        target = path.empty() ? o.instanceRoot : o.instanceRoot->findChild(path);
    else
        target = o.context->resolveObject(path);
    if (!target) {
        if (!entry.has("path")) entry.fail("an override of a scene names its object with \"path\"");
        entry.member("path").fail("no object \"" + path + "\" in " +
                                  (o.instanceRoot ? "the template" : "this file"));
    }
    return target;
}

// A scene being staged stops at its own templates, because the shared map still holds those of the
// scene before it. When a template is instantiated later, this Stager's own map is empty and the
// active scene's map answers.
const json::Document* Stager::findSceneTemplate(std::string_view path) const {
    if (auto it = sceneTemplates_.find(path); it != sceneTemplates_.end()) return it->second.get();
    if (sceneLoad_) return nullptr;
    auto& active = sceneTemplates();
    if (auto it = active.find(path); it != active.end()) return it->second.get();
    return nullptr;
}

// Asks the Stager first, so a field can name a template of the scene still being staged. The file
// check comes last and does not parse, so true does not promise that the template can be built.
bool FileContext::templateExists(std::string_view path) const {
    if (stager_->findSceneTemplate(path)) return true;
    if (codeTemplates().count(path) || templateCache().count(path)) return true;
    return Assets::fileExists(Assets::templateFile(path));
}

// Looks for the path among code templates, then scene templates, then files. The leaf names a root
// that brings no name: in "Fighters/Player" the slash is at 8, so the leaf starts at 9 and is
// "Player".
SceneObject* Stager::stageTemplate(const json::Value& where, const std::string& path, SceneObject* parent) {
    if (!Assets::isSafeRelativePath(path)) where.fail("not a valid template path \"" + path + "\"");
    std::string_view leaf =
        std::string_view(path).substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    auto& code = codeTemplates();
    // The builder fills the root at once and queues nothing here, but overrides of the instance
    // still reach what it made, as they are applied later.
    if (auto it = code.find(path); it != code.end()) {
        SceneObject* root = create(std::string(leaf), parent, where);
        it->second(*root);
        return root;
    }
    // Only open paths count, so a template may be used twice side by side. If A holds B and B
    // holds A, the stack is [A, B] when A is asked for again, and the load is refused.
    for (const auto& open : templateStack_)
        if (open == path) where.fail("template \"" + path + "\" contains itself");
    // Tested before the push: 16 documents may be open at once and a seventeenth is refused.
    if (templateStack_.size() >= kMaxTemplateDepth) where.fail("templates nested too deeply");
    const json::Document* local = findSceneTemplate(path);
    const json::Document& doc = local ? *local : loadTemplateDocument(where, path);
    templateStack_.push_back(path);
    FileContext& context = contexts.emplace_back(true, *this);
    json::Value rootEntry = doc.root();
    SceneObject* root = stageObject(rootEntry, parent, context);
    // Applies even when the root is itself an instance of another template: the outer path's leaf
    // replaces the inner name. An instance's own "name" is set after this and wins.
    if (!rootEntry.has("name")) root->setName(std::string(leaf));
    context.roots.push_back(root);
    templateStack_.pop_back();
    return root;
}

// Fields the entry leaves out keep what the component already has. The context travels with each
// value so that references resolve in the file that wrote it.
void Stager::applyFields(Component& component, const ComponentTypeInfo& info, const json::Value& fields,
                         const FileContext& context) {
    for (const auto& [key, value] : fields.members()) {
        if (key == "type" || (!key.empty() && key[0] == '_')) continue;
        const FieldInfo* field = info.findField(key);
        if (!field) value.fail(info.name + " has no field \"" + key + "\"");
        field->apply(component, JsonFieldValue(value, context));
    }
}

// Has two forms: with "component" it sets fields of one component and returns, without it the
// entry is read as properties of the object itself.
void Stager::applyOverride(const PendingOverride& o) {
    const json::Value& entry = o.entry;
    SceneObject* target = overrideTarget(o);
    std::string path = entry.has("path") ? entry.member("path").asString() : std::string();
    if (entry.has("component")) {
        std::string type = entry.member("component").asString();
        const ComponentTypeInfo* info = TypeRegistry::find(type);
        if (!info) entry.member("component").fail("unknown component type \"" + type + "\"");
        int index = entry.has("index") ? entry.member("index").asInt() : 0;
        Component* found = nullptr;
        // Counts matching components only, as `seen` is raised after the type test. For components
        // A, B, A and type A, index 1 skips the first A (seen 0), passes over B and takes the
        // last. A negative index matches nothing and is reported as missing.
        int seen = 0;
        for (const auto& c : target->components())
            if (const Component& each = *c; TypeRegistry::find(typeid(each)) == info && seen++ == index) {
                found = c.get();
                break;
            }
        if (!found)
            entry.member("component")
                .fail("\"" + path + "\" has no " + type + " number " + std::to_string(index));
        for (const auto& [key, value] : entry.members())
            if (key != "path" && key != "component" && key != "index" && key != "fields" &&
                key != "children" && key[0] != '_')
                value.fail("unknown override property \"" + key + "\"");
        applyFields(*found, *info, entry.member("fields"), *o.context);
        return;
    }
    // An override of object properties: everything but "path" (and "children", added when staged).
    for (const auto& [key, value] : entry.members()) {
        if (key == "path" || key == "children") continue;
        if (key == "components" || key == "children" || key == "template" || key == "overrides" ||
            !isKnownProperty(key))
            value.fail("unknown override property \"" + key + "\"");
    }
    // applyProperties would refuse "path" and "children", so it gets a copy without them. `view`
    // points into `props`, which must outlive it, and carries the original file and pointer so
    // that errors name the place in the real file.
    nlohmann::json props = entry.raw();
    props.erase("path");
    props.erase("children");
    json::Value view(&props, std::make_shared<const std::string>(entry.file()), entry.pointer());
    applyProperties(view, *target, false);
}

bool isSceneProperty(std::string_view key) {
    return key == "objects" || key == "base" || key == "overrides" || key == "templates" ||
           (!key.empty() && key[0] == '_');
}

// Templates come first because objects may name them, and overrides last because their paths must
// find the objects. A base comes back through here with the same context, so its overrides are
// queued before those of the scene that names it, and the scene's values win.
void Stager::stageScene(const json::Value& scene, FileContext& context, std::vector<SceneObject*>& roots) {
    scene.expectObject();
    for (const auto& [key, value] : scene.members())
        if (!isSceneProperty(key)) value.fail("unknown property \"" + key + "\"");
    if (scene.has("templates")) readSceneTemplates(scene.member("templates"));
    if (scene.has("base")) stageBase(scene.member("base"), context, roots);
    if (scene.has("objects"))
        for (const json::Value& entry : scene.member("objects").elements()) {
            SceneObject* object = stageObject(entry, nullptr, context);
            // `roots` is the caller's list of objects to commit, while context.roots serves the
            // references.
            roots.push_back(object);
            context.roots.push_back(object);
        }
    if (scene.has("overrides"))
        for (const json::Value& o : scene.member("overrides").elements()) {
            PendingOverride pending{nullptr, o, &context};
            if (o.isObject() && o.has("children")) addChildren(pending);
            overrides_.push_back(pending);
        }
}

// A base is a scene document under templates/ whose objects become the first objects of the scene
// that names it, in one file context with the scene's own: references go both ways.
void Stager::stageBase(const json::Value& where, FileContext& context, std::vector<SceneObject*>& roots) {
    std::string path = where.asString();
    if (!Assets::isSafeRelativePath(path)) where.fail("not a valid base path \"" + path + "\"");
    for (const auto& open : templateStack_)
        if (open == path) where.fail("base \"" + path + "\" contains itself");
    if (templateStack_.size() >= kMaxTemplateDepth) where.fail("bases nested too deeply");
    // A base is taken from the template files alone; templates from code or from the scene are not
    // consulted.
    const json::Document& doc = loadTemplateDocument(where, path);
    templateStack_.push_back(path);
    stageScene(doc.root(), context, roots);
    templateStack_.pop_back();
}

// {"Path/Name": {...an object...}, ...}: each is tried at once (staged and let go), so a scene whose
// templates cannot be made is refused when it loads, not when its spawner first copies one.
void Stager::readSceneTemplates(const json::Value& list) {
    // All entries are stored before the first is tried, so they may name each other in any order.
    for (const auto& [path, entry] : list.members()) {
        if (!Assets::isSafeRelativePath(path)) entry.fail("not a valid template path \"" + path + "\"");
        entry.expectObject();
        // A Document of its own, since the template is still needed for spawning after the scene's
        // document is gone.
        auto doc =
            std::make_unique<json::Document>(entry.raw(), entry.file() + " (template \"" + path + "\")");
        sceneTemplates_[path] = std::move(doc);
    }
    for (const auto& [path, entry] : list.members()) {
        // A separate Stager keeps the trial's objects and queues out of the real load, and they do
        // not count towards its object limit.
        Stager trial(world_, objectLimit_, true);
        trial.sceneTemplates_.swap(sceneTemplates_);
        // The map is lent to the trial, not copied, and returned at the end of each round, also
        // when staging throws. Being declared after `trial`, this is destroyed before it, while
        // both maps still exist.
        struct SwapBack {
            Stager& a;
            Stager& b;
            ~SwapBack() { a.sceneTemplates_.swap(b.sceneTemplates_); }
        } swapBack{trial, *this};
        try {
            trial.stageTemplate(entry, path, nullptr);
            trial.applyPending();
        } catch (...) {
            trial.discardAll();
            throw;
        }
        trial.discardAll();
    }
}

void Stager::applyPending() {
    // Fields of templates come first (they were staged first), then the overrides of the files
    // that use them, so an instance's values win.
    for (const PendingFields& p : pending_)
        applyFields(*p.component, *p.info, p.entry, *p.context);
    // Overrides are queued from the inside out. If a template sets a field to 100, a template
    // using it overrides that with 80 and the scene with 50, they run in that order and 50
    // remains.
    for (const PendingOverride& o : overrides_)
        applyOverride(o);
}

// `roots` is added to on success alone; a refused load leaves it as it was and fills `error`.
bool stageDocument(World& world, const json::Document& doc, std::vector<SceneObject*>& roots,
                   std::string& error) {
    Stager stager(world, kMaxObjectsPerLoad, true);
    std::vector<SceneObject*> staged;
    try {
        FileContext& context = stager.contexts.emplace_back(false, stager);
        stager.stageScene(doc.root(), context, staged);
        stager.applyPending();
    } catch (const json::Error& e) {
        error = e.what();
        stager.discardAll();
        return false;
    }
    // Comes after the last step that can refuse the scene, so a refused one leaves the active
    // templates in place. A scene that defines none empties the map.
    sceneTemplates() = stager.takeSceneTemplates();
    roots.insert(roots.end(), staged.begin(), staged.end());
    return true;
}

}  // namespace

// Registering a path again replaces its builder.
void SceneLoader::registerTemplate(std::string path, TemplateBuilder builder) {
    codeTemplates()[std::move(path)] = std::move(builder);
}

// An unknown path is ignored. Finding first and erasing by iterator avoids building a std::string
// for the key.
void SceneLoader::unregisterTemplate(std::string_view path) {
    auto& code = codeTemplates();
    if (auto it = code.find(path); it != code.end()) code.erase(it);
}

// Asks about the active scene's templates; during staging, FileContext::templateExists answers for
// the scene being built.
bool SceneLoader::templateExists(std::string_view path) {
    if (codeTemplates().count(path) || sceneTemplates().count(path) || templateCache().count(path))
        return true;
    return Assets::fileExists(Assets::templateFile(path));
}

// Templates registered in code stay, as they have no file to be read from again.
void SceneLoader::clearCache() {
    templateCache().clear();
    sceneTemplates().clear();
}

SceneObject* SceneLoader::instantiate(World& world, std::string_view path, SceneObject* parent,
                                      std::optional<SpawnPose> pose) {
    // Hooks of a new copy may instantiate further templates (pools of fighters carrying their own
    // pools); a template that, through them, creates itself would recurse without end.
    static int depth = 0;
    // `depth` counts copies whose commit is still running. templateStack_ cannot see this nesting,
    // because each call here has a Stager of its own.
    if (depth >= kMaxInstantiationDepth) {
        log::error(
            "Cannot create \"{}\": templates are created inside each other more than {} deep (does "
            "one create itself?)",
            path, kMaxInstantiationDepth);
        return nullptr;
    }
    // The comparison keeps the unsigned subtraction from wrapping once the world is full. With a
    // limit of 1000 and 990 live objects the room is 10; at 1000 or more it is 0 and the first
    // create is refused.
    std::size_t room = world.objectCount() < kMaxLiveObjects ? kMaxLiveObjects - world.objectCount() : 0;
    Stager stager(world, std::min(room, kMaxObjectsPerLoad), false);
    SceneObject* root = nullptr;
    try {
        // stageTemplate reports faults through a json::Value, so the path is wrapped in one;
        // `where` must outlive it.
        nlohmann::json where = std::string(path);
        json::Value whereValue(&where, std::make_shared<const std::string>("instantiate"), "");
        root = stager.stageTemplate(whereValue, std::string(path), parent);
        stager.applyPending();
    } catch (const json::Error& e) {
        log::error("Cannot create \"{}\": {}", path, e.what());
        stager.discardAll();
        return nullptr;
    }
    // Set after the template's own values, so it replaces them, and before commit, so that hooks
    // already find the object in its place.
    if (pose) {
        root->transform().setPosition(pose->position);
        root->transform().setRotation(pose->rotation);
    }
    // A guard object, so the depth is lowered again even if a hook throws out of commit.
    struct Nested {
        Nested() { ++depth; }
        ~Nested() { --depth; }
    } nested;
    world.commit(root);
    return root;
}

// The parse runs before stageDocument is entered, outside its try block, so its errors need a
// handler here.
bool SceneLoader::stageSceneText(World& world, std::string_view text, const std::string& displayName,
                                 std::vector<SceneObject*>& roots, std::string& error) {
    try {
        return stageDocument(world, json::parse(text, displayName), roots, error);
    } catch (const json::Error& e) {
        error = e.what();
        return false;
    }
}

// Converting to JSON sends a composed scene through the same checks as one read from a file.
bool SceneLoader::stageSceneDocument(World& world, const DataNode& document, const std::string& displayName,
                                     std::vector<SceneObject*>& roots, std::string& error) {
    return stageDocument(world, json::Document(toJson(document), displayName), roots, error);
}

// `file` is what gets opened; `displayName` appears in messages only.
bool SceneLoader::stageSceneFile(World& world, const std::string& file, const std::string& displayName,
                                 std::vector<SceneObject*>& roots, std::string& error) {
    std::string text;
    if (!Assets::readText(file, text)) {
        error = displayName + ": cannot be read";
        return false;
    }
    return stageSceneText(world, text, displayName, roots, error);
}

}  // namespace engine
