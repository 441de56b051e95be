#pragma once
// Where the scene manager finds the scenes that no builder makes: scenes composed from data (the
// game's story levels, made from their tables; the composer is asked first) and the scene files.
// The file reader belongs to the data module (it parses assets/scenes/<name>.json) and the composer
// to the game; each installs itself from a static initialiser, as component types register
// themselves, so every binary that links them reads their scenes while core stays free of any file
// format.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;
class World;

class SceneFileReader {
public:
    virtual ~SceneFileReader() = default;

    /// True when the scene can be made from this source.
    virtual bool exists(std::string_view scene) const = 0;
    /// Builds the objects of the scene without running hooks (World::commit runs them), into
    /// `roots`; false with `error` set when it is refused (nothing of it stays in the world).
    virtual bool stage(World& world, std::string_view scene, std::vector<SceneObject*>& roots,
                       std::string& error) const = 0;
    /// The scenes this source makes without a file of their own, in order (for the build list).
    virtual std::vector<std::string> sceneNames() const { return {}; }

    /// The installed file reader, or nullptr when the data module is not linked.
    static const SceneFileReader* installed();
    /// Makes `reader` (not owned; it lives for the whole run) the one scene managers use.
    static void install(const SceneFileReader* reader);

    /// The installed composer, or nullptr.
    static const SceneFileReader* composer();
    static void installComposer(const SceneFileReader* composer);
};

}  // namespace engine
