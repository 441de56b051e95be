/*
 * Lists the folders that may hold the game's data and picks the first that does. The list is built
 * from text alone; the disk is only looked at when findGameData tests the candidates in order.
 */
#include "app/GameDataLocation.h"

#include "engine/data/Assets.h"

#include <filesystem>

// All three come from the build's folders (cmake/Install.cmake); these are the usual ones.
#ifndef LIMBFALL_RELATIVE_DATA_DIR
#define LIMBFALL_RELATIVE_DATA_DIR "../share/limbfall"
#endif
#ifndef LIMBFALL_INSTALL_DATA_DIR
#define LIMBFALL_INSTALL_DATA_DIR "/usr/local/share/limbfall"
#endif
#ifndef LIMBFALL_BUILD_RENDERED_DIR
#define LIMBFALL_BUILD_RENDERED_DIR "rendered-assets"
#endif

namespace {

// Works on the text only and does not resolve links: "/opt/bin/../share/limbfall/" becomes
// "/opt/share/limbfall". The size test keeps "/" itself from being emptied.
std::string normalised(const std::string& folder) {
    if (folder.empty()) return folder;
    std::string normal = std::filesystem::path(folder).lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/')
        normal.pop_back();
    return normal;
}

}  // namespace

std::vector<GameDataCandidate> gameDataCandidates(const std::string& executableFolder) {
    std::vector<GameDataCandidate> candidates;
    // With an unknown executable folder these would turn into paths such as "/assets" at the root,
    // so only the installed folder is tried.
    if (!executableFolder.empty()) {
        candidates.push_back(
            {executableFolder + "/assets", executableFolder + "/" + LIMBFALL_BUILD_RENDERED_DIR});
        candidates.push_back({executableFolder + "/" + LIMBFALL_RELATIVE_DATA_DIR, ""});
    }
    candidates.push_back({LIMBFALL_INSTALL_DATA_DIR, ""});
    return candidates;
}

std::optional<GameDataCandidate> findGameData(const std::vector<GameDataCandidate>& candidates) {
    for (const GameDataCandidate& c : candidates)
        if (engine::Assets::holdsGameData(c.folder))
            return GameDataCandidate{normalised(c.folder), normalised(c.rendered)};
    return std::nullopt;
}
