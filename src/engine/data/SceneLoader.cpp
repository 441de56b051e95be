#include "engine/data/SceneLoader.h"

#include "engine/core/Limits.h"
#include "engine/core/Log.h"
#include "engine/core/Project.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/internal/JsonFieldValue.h"
#include "engine/data/internal/JsonUtil.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>

namespace engine {

namespace {

constexpr int kMaxTemplateDepth = 16;

std::map<std::string, SceneLoader::TemplateBuilder, std::less<>>& codeTemplates() {
    static std::map<std::string, SceneLoader::TemplateBuilder, std::less<>> templates;
    return templates;
}

std::map<std::string, std::unique_ptr<json::Document>, std::less<>>& templateCache() {
    static std::map<std::string, std::unique_ptr<json::Document>, std::less<>> cache;
    return cache;
}

// How paths inside one file are resolved.
class FileContext final : public LoadContext {
public:
    explicit FileContext(bool isTemplate) : isTemplate_(isTemplate) {}
    std::vector<SceneObject*> roots;

    SceneObject* resolveObject(std::string_view path) const override {
        if (isTemplate_) {
            if (roots.empty()) return nullptr;
            return path.empty() ? roots[0] : roots[0]->findChild(path);
        }
        std::size_t slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        for (SceneObject* root : roots) {
            if (root->name() != first) continue;
            if (slash == std::string_view::npos) return root;
            return root->findChild(path.substr(slash + 1));
        }
        return nullptr;
    }
    bool templateExists(std::string_view path) const override { return SceneLoader::templateExists(path); }

private:
    bool isTemplate_;
};

struct PendingFields {
    Component* component;
    const ComponentTypeInfo* info;
    json::Value entry;  // the component's object in the file
    const FileContext* context;
};

struct PendingOverride {
    SceneObject* instanceRoot;
    json::Value entry;
    const FileContext* context;
};

class Stager {
public:
    /// `objectLimit`: how many objects this load may create.
    Stager(World& world, std::size_t objectLimit) : world_(world), objectLimit_(objectLimit) {}

    SceneObject* stageObject(const json::Value& entry, SceneObject* parent, FileContext& context);
    SceneObject* stageTemplate(const json::Value& where, const std::string& path, SceneObject* parent);
    void applyPending();
    /// Deletes everything staged so far (a refused load).
    void discardAll() {
        for (SceneObject* top : tops_)
            world_.discardStaged(top);
        tops_.clear();
    }

    std::deque<FileContext> contexts;

private:
    void applyProperties(const json::Value& entry, SceneObject& object, bool allowStructure);
    void applyFields(Component& component, const ComponentTypeInfo& info, const json::Value& fields,
                     const FileContext& context);
    void applyOverride(const PendingOverride& o);
    void addComponents(const json::Value& list, SceneObject& object, FileContext& context);
    /// An override's "children": staged under its target, after the template's own children.
    void addChildren(const json::Value& override, SceneObject& instanceRoot, FileContext& context);

    SceneObject* create(std::string name, SceneObject* parent, const json::Value& where) {
        if (++created_ > objectLimit_)
            where.fail("more than " + std::to_string(objectLimit_) + " objects in one load");
        SceneObject* object = world_.createStaged(std::move(name), parent);
        if (!parent || !parent->staged()) tops_.push_back(object);
        return object;
    }

    World& world_;
    std::size_t objectLimit_;
    std::size_t created_ = 0;
    std::vector<SceneObject*> tops_;  // staged objects whose parent is not staged
    std::vector<PendingFields> pending_;
    std::vector<PendingOverride> overrides_;
    std::vector<std::string> templateStack_;
};

const json::Document& loadTemplateDocument(const json::Value& where, const std::string& path) {
    auto& cache = templateCache();
    if (auto it = cache.find(path); it != cache.end()) return *it->second;
    std::string file = Assets::templateFile(path);
    if (file.empty()) where.fail("not a valid template path \"" + path + "\"");
    if (!Assets::fileExists(file)) where.fail("no template \"" + path + "\"");
    auto doc = std::make_unique<json::Document>(json::parseFile(file, "templates/" + path + ".json"));
    return *cache.emplace(path, std::move(doc)).first->second;
}

bool isKnownProperty(std::string_view key) {
    static const char* const known[] = {"name",       "tag",      "layer",    "active",
                                        "position",   "rotation", "scale",    "keepAcrossLoads",
                                        "components", "children", "template", "overrides"};
    for (const char* k : known)
        if (key == k) return true;
    return !key.empty() && key[0] == '_';
}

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
        t.setLocalPosition({p.at(0).asFloat(), p.at(1).asFloat(), n == 3 ? p.at(2).asFloat() : 0.0f});
    }
    if (entry.has("rotation")) t.setLocalRotation(entry.member("rotation").asFloat());
    if (entry.has("scale")) {
        json::Value s = entry.member("scale");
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

SceneObject* Stager::stageObject(const json::Value& entry, SceneObject* parent, FileContext& context) {
    entry.expectObject();
    SceneObject* object = nullptr;
    if (entry.has("template")) {
        json::Value where = entry.member("template");
        object = stageTemplate(where, where.asString(), parent);
        applyProperties(entry, *object, true);
        // What an instance adds comes after the template's own components and children.
        if (entry.has("components")) addComponents(entry.member("components"), *object, context);
        if (entry.has("overrides"))
            for (const json::Value& o : entry.member("overrides").elements()) {
                // Children are added now, so that references and later overrides find them.
                if (o.isObject() && o.has("children")) addChildren(o, *object, context);
                overrides_.push_back({object, o, &context});
            }
    } else {
        std::string name = entry.has("name") ? entry.member("name").asString() : std::string("Object");
        object = create(std::move(name), parent, entry);
        applyProperties(entry, *object, true);
        if (entry.has("overrides")) entry.member("overrides").fail("overrides belong to template instances");
        if (entry.has("components")) addComponents(entry.member("components"), *object, context);
    }
    if (entry.has("children"))
        for (const json::Value& child : entry.member("children").elements())
            stageObject(child, object, context);
    return object;
}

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

void Stager::addChildren(const json::Value& override, SceneObject& instanceRoot, FileContext& context) {
    std::string path = override.has("path") ? override.member("path").asString() : std::string();
    SceneObject* target = path.empty() ? &instanceRoot : instanceRoot.findChild(path);
    if (!target) override.member("path").fail("no object \"" + path + "\" in the template");
    for (const json::Value& child : override.member("children").elements())
        stageObject(child, target, context);
}

SceneObject* Stager::stageTemplate(const json::Value& where, const std::string& path, SceneObject* parent) {
    if (!Assets::isSafeRelativePath(path)) where.fail("not a valid template path \"" + path + "\"");
    std::string_view leaf =
        std::string_view(path).substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    auto& code = codeTemplates();
    if (auto it = code.find(path); it != code.end()) {
        SceneObject* root = create(std::string(leaf), parent, where);
        it->second(*root);
        return root;
    }
    for (const auto& open : templateStack_)
        if (open == path) where.fail("template \"" + path + "\" contains itself");
    if (templateStack_.size() >= kMaxTemplateDepth) where.fail("templates nested too deeply");
    const json::Document& doc = loadTemplateDocument(where, path);
    templateStack_.push_back(path);
    FileContext& context = contexts.emplace_back(true);
    json::Value rootEntry = doc.root();
    SceneObject* root = stageObject(rootEntry, parent, context);
    if (!rootEntry.has("name")) root->setName(std::string(leaf));
    context.roots.push_back(root);
    templateStack_.pop_back();
    return root;
}

void Stager::applyFields(Component& component, const ComponentTypeInfo& info, const json::Value& fields,
                         const FileContext& context) {
    for (const auto& [key, value] : fields.members()) {
        if (key == "type" || (!key.empty() && key[0] == '_')) continue;
        const FieldInfo* field = info.findField(key);
        if (!field) value.fail(info.name + " has no field \"" + key + "\"");
        field->apply(component, JsonFieldValue(value, context));
    }
}

void Stager::applyOverride(const PendingOverride& o) {
    const json::Value& entry = o.entry;
    entry.expectObject();
    std::string path = entry.has("path") ? entry.member("path").asString() : std::string();
    SceneObject* target = path.empty() ? o.instanceRoot : o.instanceRoot->findChild(path);
    if (!target) entry.member("path").fail("no object \"" + path + "\" in the template");
    if (entry.has("component")) {
        std::string type = entry.member("component").asString();
        const ComponentTypeInfo* info = TypeRegistry::find(type);
        if (!info) entry.member("component").fail("unknown component type \"" + type + "\"");
        int index = entry.has("index") ? entry.member("index").asInt() : 0;
        Component* found = nullptr;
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
    nlohmann::json props = entry.raw();
    props.erase("path");
    props.erase("children");
    json::Value view(&props, std::make_shared<const std::string>(entry.file()), entry.pointer());
    applyProperties(view, *target, false);
}

void Stager::applyPending() {
    // Fields of templates come first (they were staged first), then the overrides of the files
    // that use them, so an instance's values win.
    for (const PendingFields& p : pending_)
        applyFields(*p.component, *p.info, p.entry, *p.context);
    for (const PendingOverride& o : overrides_)
        applyOverride(o);
}

}  // namespace

void SceneLoader::registerTemplate(std::string path, TemplateBuilder builder) {
    codeTemplates()[std::move(path)] = std::move(builder);
}

void SceneLoader::unregisterTemplate(std::string_view path) {
    auto& code = codeTemplates();
    if (auto it = code.find(path); it != code.end()) code.erase(it);
}

bool SceneLoader::templateExists(std::string_view path) {
    if (codeTemplates().count(path) || templateCache().count(path)) return true;
    return Assets::fileExists(Assets::templateFile(path));
}

void SceneLoader::clearCache() { templateCache().clear(); }

SceneObject* SceneLoader::instantiate(World& world, std::string_view path, SceneObject* parent,
                                      std::optional<SpawnPose> pose) {
    // Hooks of a new copy may instantiate further templates (pools of fighters carrying their own
    // pools); a template that, through them, creates itself would recurse without end.
    static int depth = 0;
    if (depth >= kMaxInstantiationDepth) {
        log::error("Cannot create \"{}\": templates are created inside each other more than {} deep (does "
                   "one create itself?)",
                   path, kMaxInstantiationDepth);
        return nullptr;
    }
    std::size_t room = world.objectCount() < kMaxLiveObjects ? kMaxLiveObjects - world.objectCount() : 0;
    Stager stager(world, std::min(room, kMaxObjectsPerLoad));
    SceneObject* root = nullptr;
    try {
        nlohmann::json where = std::string(path);
        json::Value whereValue(&where, std::make_shared<const std::string>("instantiate"), "");
        root = stager.stageTemplate(whereValue, std::string(path), parent);
        stager.applyPending();
    } catch (const json::Error& e) {
        log::error("Cannot create \"{}\": {}", path, e.what());
        stager.discardAll();
        return nullptr;
    }
    if (pose) {
        root->transform().setPosition(pose->position);
        root->transform().setRotation(pose->rotation);
    }
    struct Nested {
        Nested() { ++depth; }
        ~Nested() { --depth; }
    } nested;
    world.commit(root);
    return root;
}

bool SceneLoader::stageSceneText(World& world, std::string_view text, const std::string& displayName,
                                 std::vector<SceneObject*>& roots, std::string& error) {
    Stager stager(world, kMaxObjectsPerLoad);
    std::vector<SceneObject*> staged;
    try {
        json::Document doc = json::parse(text, displayName);
        json::Value root = doc.root();
        root.expectObject();
        for (const auto& [key, value] : root.members())
            if (key != "objects" && key[0] != '_') value.fail("unknown property \"" + key + "\"");
        FileContext& context = stager.contexts.emplace_back(false);
        for (const json::Value& entry : root.member("objects").elements()) {
            SceneObject* object = stager.stageObject(entry, nullptr, context);
            staged.push_back(object);
            context.roots.push_back(object);
        }
        stager.applyPending();
    } catch (const json::Error& e) {
        error = e.what();
        stager.discardAll();
        return false;
    }
    roots.insert(roots.end(), staged.begin(), staged.end());
    return true;
}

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
