#pragma once
// Where the game's data lives: the assets folder with scenes/, templates/, sounds, the font and the
// settings. Paths given by data files are checked before they touch the file system.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Assets {
public:
    /// The assets folder (set at start-up; the build tree's assets/ by default).
    static const std::string& root();
    static void setRoot(std::string folder);
    /// The folder of the sounds rendered from their sources (the build tree's rendered-assets/ by
    /// default; "" for none). A file missing from root() is looked for here.
    static const std::string& renderedRoot();
    static void setRenderedRoot(std::string folder);

    /// The folder of the running executable, without a trailing '/' ("" when the platform cannot
    /// tell). Installed games find their data relative to it, so a moved install still runs.
    static std::string executableFolder();
    /// True when `folder` holds the game's data (its project.json is a regular file).
    static bool holdsGameData(const std::string& folder);

    /// True for a relative path of plain parts: no "..", no leading "/", no backslash, no empty
    /// part, no control characters.
    static bool isSafeRelativePath(std::string_view path);
    /// root()/relative (renderedRoot()/relative when only that exists), or "" when the path is not
    /// safe.
    static std::string path(std::string_view relative);
    /// The file of a scene ("Classic_3" -> <root>/scenes/Classic_3.json), or "" for an unsafe name.
    static std::string sceneFile(std::string_view sceneName);
    /// The file of a template ("Fixleg/BoxCollider" -> <root>/templates/Fixleg/BoxCollider.json).
    static std::string templateFile(std::string_view templatePath);
    static bool fileExists(const std::string& file);
    /// Reads a whole file; false when it cannot be read or is larger than kMaxFileBytes.
    static bool readText(const std::string& file, std::string& out);
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
};

}  // namespace engine
