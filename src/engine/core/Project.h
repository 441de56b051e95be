#pragma once
// The project settings: declared tags, the layers and which layers collide, and the scene build
// list. ProjectFile (data) reads them from assets/project.json.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Project {
public:
    static constexpr int kLayerCount = 32;

    /// A project with only "Untagged" and the layer "Default", where every layer collides with every other.
    Project();

    bool hasTag(std::string_view tag) const;
    const std::vector<std::string>& tags() const { return tags_; }
    void addTag(std::string tag);

    /// The layer's index, or -1 when no layer has that name.
    int layerIndex(std::string_view name) const;
    /// "" for an unnamed layer.
    const std::string& layerName(int index) const;
    bool hasLayer(int index) const;
    /// Declares a layer (for tests and tools).
    void setLayerName(int index, std::string name);

    bool layersCollide(int a, int b) const;
    void setLayersCollide(int a, int b, bool collide);

    const std::vector<std::string>& buildList() const { return buildList_; }
    void setBuildList(std::vector<std::string> scenes) { buildList_ = std::move(scenes); }
    /// The build index of a scene name, or -1.
    int buildIndex(std::string_view scene) const;

private:
    std::vector<std::string> tags_;
    std::array<std::string, kLayerCount> layers_;
    std::array<std::uint32_t, kLayerCount> collides_;  // bit b of row a: layers a and b collide
    std::vector<std::string> buildList_;
};

}  // namespace engine
