#pragma once
// The player's private data folder: preferences, the log and anything else the game keeps. Chosen
// once per process: the `--data-dir` override when given, else the system's per-user folder for the
// game. Files inside it are named by relative paths with '/' between parts; a path that could leave
// the folder or is not plainly a name (absolute, "..", ".", empty parts, backslashes, control
// characters) is refused with a logged error, and so is one that a symbolic link would lead out of the
// folder.

#include <string>
#include <string_view>

namespace engine {

class DataFolder {
public:
    /// The folder's absolute path, without a trailing '/'. The system folder is created and looked
    /// up on first use; when none can be had (HOME unset or not writable), "limbfall-<user id>"
    /// under the system's temporary directory (TMPDIR, else /tmp), with a warning naming it.
    static const std::string& path();
    /// Uses `folder` (made absolute and created if missing) from now on; "" returns to the system
    /// folder. Called at start-up, before anything reads the path.
    static void setOverride(std::string folder);
    /// The preference file, "prefs.db" in the folder.
    static std::string preferencePath();

    /// True when `relativePath` names something inside the folder (see the rules above).
    static bool isValidRelativePath(std::string_view relativePath);
    /// Reads the whole file (at most 64 MiB) into `out`. False when it is missing (logged as info),
    /// unreadable or the path is refused (logged as errors).
    static bool readFile(std::string_view relativePath, std::string& out);
    /// Replaces the file as a whole: a temporary file of an unguessable name is created exclusively
    /// (never through a link), written, synced and renamed over it, so a crash leaves the old or the
    /// new contents. The containing folder must exist. The file is readable and writable by the
    /// user only (0600).
    static bool writeFile(std::string_view relativePath, std::string_view data);
    /// Removes the file; true when it is gone afterwards (also when it never existed).
    static bool removeFile(std::string_view relativePath);
    /// Creates the folder (and missing parents); true when it exists afterwards.
    static bool makeFolder(std::string_view relativePath);

    /// Where `file` really leads when that is outside `folder` (following symbolic links, also
    /// dangling ones, through every part of the path below `folder`); "" when it stays inside.
    static std::string targetOutside(const std::string& file, const std::string& folder);
};

}  // namespace engine
