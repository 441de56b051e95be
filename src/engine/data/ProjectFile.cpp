/*
 * Parses JSON project settings into a fresh Project and hands it over once the whole text has been
 * accepted. The file version gathers the bytes and passes them to the text version, which reads
 * tags, layer names, collision pairs and the build list inside one try block. A json::Error from
 * these steps becomes the caller's error string.
 */
#include "engine/data/ProjectFile.h"

#include "engine/core/Project.h"
#include "engine/core/SceneFileReader.h"
#include "engine/data/internal/JsonUtil.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

namespace engine {

bool ProjectFile::load(Project& project, const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return loadFromText(project, text.str(), path, error);
}

bool ProjectFile::loadFromText(Project& project, std::string_view text, const std::string& fileName,
                               std::string& error) {
    Project next;
    try {
        json::Document doc = json::parse(text, fileName);
        const json::Value& root = doc.root();
        root.expectObject();
        for (const json::Value& tag : root.member("tags").elements())
            next.addTag(tag.asString());
        // Layer names must be set before the collision pairs below, since those are looked up by
        // name in `next`.
        for (const auto& [key, name] : root.member("layers").members()) {
            int index = json::parseIndex(key);
            if (index < 0 || index >= Project::kLayerCount) name.fail("layer index must be 0 to 31");
            next.setLayerName(index, name.asString());
        }
        if (root.has("ignoreCollisions")) {
            for (const json::Value& pair : root.member("ignoreCollisions").elements()) {
                if (pair.size() != 2) pair.fail("expected a pair of layer names");
                int a = next.layerIndex(pair.at(0).asString());
                int b = next.layerIndex(pair.at(1).asString());
                if (a < 0) pair.at(0).fail("unknown layer");
                if (b < 0) pair.at(1).fail("unknown layer");
                // A pair may name one layer twice, as ["Player1", "Player1"] does; both lookups
                // then give the same index.
                next.setLayersCollide(a, b, false);
            }
        }
        std::vector<std::string> buildList;
        for (const json::Value& scene : root.member("buildList").elements()) {
            std::string name = scene.asString();
            if (name.empty()) scene.fail("empty scene name");
            buildList.push_back(std::move(name));
        }
        // The scenes composed from data (the story levels) follow those the file names.
        if (const SceneFileReader* composer = SceneFileReader::composer())
            for (std::string& scene : composer->sceneNames())
                if (std::find(buildList.begin(), buildList.end(), scene) == buildList.end())
                    buildList.push_back(std::move(scene));
        // With "Menu", "A" in the file and "A", "B" from the composer the list is Menu, A, B: a
        // composed name already listed keeps the file's position.
        next.setBuildList(std::move(buildList));
    } catch (const json::Error& e) {
        error = e.what();
        return false;
    }
    // Reached when nothing threw, so a fault halfway leaves the caller's settings untouched.
    project = std::move(next);
    return true;
}

}  // namespace engine
