/*
 * Keeps the declared names in plain lists that are searched from the front, and layer collisions
 * as one 32-bit mask per layer. An index outside the layer range is answered with an empty name or
 * false, and writes to it are ignored.
 */
#include "engine/core/Project.h"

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
    // Unnamed layers hold an empty string, so without this check an empty name would match the
    // first of them, layer 1 in a new project.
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
        // Both rows change together, which keeps the table symmetric and lets layersCollide read
        // one row. For layers 2 and 5, row 2 gets bit 5 and row 5 gets bit 2.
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

}  // namespace engine
