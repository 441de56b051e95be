// The scene manager's scene files: assets/scenes/<name>.json, read by the scene loader. Installed
// when the data module is linked (see SceneFileReader.h).

#include "engine/core/SceneFileReader.h"
#include "engine/data/Assets.h"
#include "engine/data/SceneLoader.h"

#include <string>

namespace engine {

namespace {

class AssetSceneFileReader final : public SceneFileReader {
public:
    bool exists(std::string_view scene) const override {
        return Assets::fileExists(Assets::sceneFile(scene));
    }

    bool stage(World& world, std::string_view scene, std::vector<SceneObject*>& roots,
               std::string& error) const override {
        std::string name(scene);
        return SceneLoader::stageSceneFile(world, Assets::sceneFile(name), "scenes/" + name + ".json", roots,
                                           error);
    }
};

const AssetSceneFileReader reader;
const bool installed = (SceneFileReader::install(&reader), true);

}  // namespace

}  // namespace engine
