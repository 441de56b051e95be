#include "engine/core/Project.h"

#include "engine/data/JsonUtil.h"

#include <fstream>
#include <sstream>

namespace engine {

Project::Project() {
    tags_ = {"Untagged"};
    layers_[0] = "Default";
    collides_.fill(0xFFFFFFFFu);
}

bool Project::hasTag(std::string_view tag) const {
    for (const auto& t : tags_)
        if (t == tag) return true;
    return false;
}

void Project::addTag(std::string tag) {
    if (!hasTag(tag)) tags_.push_back(std::move(tag));
}

int Project::layerIndex(std::string_view name) const {
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (layers_[i] == name) return i;
    return -1;
}

const std::string& Project::layerName(int index) const {
    static const std::string none;
    return index >= 0 && index < kLayerCount ? layers_[index] : none;
}

bool Project::hasLayer(int index) const {
    return index >= 0 && index < kLayerCount && !layers_[index].empty();
}

void Project::setLayerName(int index, std::string name) {
    if (index >= 0 && index < kLayerCount) layers_[index] = std::move(name);
}

bool Project::layersCollide(int a, int b) const {
    if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return false;
    return (collides_[a] >> b) & 1u;
}

void Project::setLayersCollide(int a, int b, bool collide) {
    if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return;
    if (collide) {
        collides_[a] |= 1u << b;
        collides_[b] |= 1u << a;
    } else {
        collides_[a] &= ~(1u << b);
        collides_[b] &= ~(1u << a);
    }
}

int Project::buildIndex(std::string_view scene) const {
    for (std::size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i] == scene) return static_cast<int>(i);
    return -1;
}

bool Project::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return loadFromText(text.str(), path, error);
}

// {"tags": [...], "layers": {"0": "Default", "8": "Player1", ...},
//  "ignoreCollisions": [["Player1", "Player1"], ...], "buildList": ["Menu", ...]}
bool Project::loadFromText(std::string_view text, const std::string& fileName, std::string& error) {
    Project next;
    try {
        json::Document doc = json::parse(text, fileName);
        const json::Value& root = doc.root();
        root.expectObject();
        for (const json::Value& tag : root.member("tags").elements())
            next.addTag(tag.asString());
        for (const auto& [key, name] : root.member("layers").members()) {
            int index = json::parseIndex(key);
            if (index < 0 || index >= kLayerCount) name.fail("layer index must be 0 to 31");
            next.layers_[index] = name.asString();
        }
        if (root.has("ignoreCollisions")) {
            for (const json::Value& pair : root.member("ignoreCollisions").elements()) {
                if (pair.size() != 2) pair.fail("expected a pair of layer names");
                int a = next.layerIndex(pair.at(0).asString());
                int b = next.layerIndex(pair.at(1).asString());
                if (a < 0) pair.at(0).fail("unknown layer");
                if (b < 0) pair.at(1).fail("unknown layer");
                next.setLayersCollide(a, b, false);
            }
        }
        for (const json::Value& scene : root.member("buildList").elements()) {
            std::string name = scene.asString();
            if (name.empty()) scene.fail("empty scene name");
            next.buildList_.push_back(std::move(name));
        }
    } catch (const json::Error& e) {
        error = e.what();
        return false;
    }
    *this = std::move(next);
    return true;
}

}  // namespace engine
