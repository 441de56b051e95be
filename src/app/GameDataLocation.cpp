#include "app/GameDataLocation.h"

// Both come from the build's install folders (cmake/Install.cmake); these are the usual ones.
#ifndef LIMBFALL_RELATIVE_DATA_DIR
#define LIMBFALL_RELATIVE_DATA_DIR "../share/limbfall"
#endif
#ifndef LIMBFALL_INSTALL_DATA_DIR
#define LIMBFALL_INSTALL_DATA_DIR "/usr/local/share/limbfall"
#endif

std::vector<std::string> gameDataCandidates(const std::string& executableFolder) {
    std::vector<std::string> candidates;
    if (!executableFolder.empty()) {
        candidates.push_back(executableFolder + "/assets");
        candidates.push_back(executableFolder + "/" + LIMBFALL_RELATIVE_DATA_DIR);
    }
    candidates.push_back(LIMBFALL_INSTALL_DATA_DIR);
    return candidates;
}
