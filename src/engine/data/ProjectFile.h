#pragma once
// Reads the project settings file (assets/project.json) into a Project:
//
//   {"tags": [...], "layers": {"0": "Default", "8": "Player1", ...},
//    "ignoreCollisions": [["Player1", "Player1"], ...], "buildList": ["Menu", ...]}
//
// The scenes the installed composer makes (the story levels) follow those of "buildList".
//
//   std::string error;
//   if (!engine::ProjectFile::load(engine.project(), engine::Assets::path("project.json"), error)) ...

#include <string>
#include <string_view>

namespace engine {

class Project;

class ProjectFile {
public:
    /// Reads a project file into `project`; on any error the message names the file and the JSON
    /// path, and `project` is left as it was.
    static bool load(Project& project, const std::string& path, std::string& error);
    static bool loadFromText(Project& project, std::string_view text, const std::string& fileName,
                             std::string& error);
};

}  // namespace engine
