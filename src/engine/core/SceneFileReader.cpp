#include "engine/core/SceneFileReader.h"

namespace engine {

namespace {
// Constant-initialised, so an installation from another file's static initialiser always sticks.
constinit const SceneFileReader* installedReader = nullptr;
constinit const SceneFileReader* installedComposer = nullptr;
}  // namespace

const SceneFileReader* SceneFileReader::installed() { return installedReader; }

void SceneFileReader::install(const SceneFileReader* reader) { installedReader = reader; }

const SceneFileReader* SceneFileReader::composer() { return installedComposer; }

void SceneFileReader::installComposer(const SceneFileReader* composer) { installedComposer = composer; }

}  // namespace engine
