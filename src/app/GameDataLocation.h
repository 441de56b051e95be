#pragma once
// Where a run finds the game's data (scenes, templates, sounds, the font) when no --assets is
// given: next to the executable first, so a build tree, an installed prefix and an install that was
// moved elsewhere all run as they are, then the folder of the prefix the build was made for.

#include <string>
#include <vector>

/// The folders to try, best first, for an executable in `executableFolder`:
///   <executableFolder>/assets             a build tree (the build links the checkout's assets there)
///   <executableFolder>/../share/limbfall  an install, wherever its prefix now is
///   <install prefix>/share/limbfall       the prefix the build was configured for
/// (the last two follow the configured bin and data folders).
std::vector<std::string> gameDataCandidates(const std::string& executableFolder);
