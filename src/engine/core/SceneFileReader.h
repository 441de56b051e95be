#pragma once
// Where the scene manager finds the scenes that no builder or resolver makes: the scene files. The
// reader itself belongs to the data module (it parses assets/scenes/<name>.json); the data module
// installs it from a static initialiser, as component types register themselves, so every binary
// that links the engine reads scene files while core stays free of any file format.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;
class World;

class SceneFileReader {
public:
    virtual ~SceneFileReader() = default;

    /// True when the scene has a file.
    virtual bool exists(std::string_view scene) const = 0;
    /// Builds the objects of the scene's file without running hooks (World::commit runs them), into
    /// `roots`; false with `error` set when the file is refused (nothing of it stays in the world).
    virtual bool stage(World& world, std::string_view scene, std::vector<SceneObject*>& roots,
                       std::string& error) const = 0;

    /// The installed reader, or nullptr when the data module is not linked.
    static const SceneFileReader* installed();
    /// Makes `reader` (not owned; it lives for the whole run) the one scene managers use.
    static void install(const SceneFileReader* reader);
};

}  // namespace engine
