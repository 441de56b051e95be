#pragma once
// Where a run finds the game's data (scenes, templates, sounds, the font) when no --assets is
// given: next to the executable first, so a build tree, an installed prefix and an install that was
// moved elsewhere all run as they are, then the folder of the prefix the build was made for.

#include <optional>
#include <string>
#include <vector>

struct GameDataCandidate {
    std::string folder;    // the authored data (holds project.json)
    std::string rendered;  // the sounds the build renders, when kept apart from it ("" when inside)
};

/// The folders to try, best first, for an executable in `executableFolder`:
///   <executableFolder>/assets             a build tree (the build links the checkout's assets there,
///                                         and renders the sounds beside it)
///   <executableFolder>/../share/limbfall  an install, wherever its prefix now is
///   <install prefix>/share/limbfall       the prefix the build was configured for
/// (the last two follow the configured bin and data folders; installs hold the rendered sounds
/// in the data folder itself).
std::vector<GameDataCandidate> gameDataCandidates(const std::string& executableFolder);

/// The first candidate that holds the game's data, its folders normalised ("bin/../share" ->
/// "share"); nothing when none does.
std::optional<GameDataCandidate> findGameData(const std::vector<GameDataCandidate>& candidates);
