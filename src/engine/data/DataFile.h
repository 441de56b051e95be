#pragma once
// Reads a JSON data file under assets/ that is not a scene (a story's table, an arena's layout):
// its root is handed to a reader as a FieldValue, the interface through which the game reads values
// without knowing the format. A value the reader finds wrong fails it (FieldValue::fail), and the
// error names the file and the JSON path of the value:
//
//   std::string error;
//   bool ok = engine::DataFile::read("stories/Classic.json", [&](const engine::FieldValue& root) {
//       title = root.member("MODEINFO")->member("nameUI")->asString();
//   }, error);
//   // error: "stories/Classic.json: /MODEINFO/nameUI: expected a string, found a number"

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class FieldValue;

class DataFile {
public:
    using Reader = std::function<void(const FieldValue& root)>;

    /// True when assets/<relative> is a file.
    static bool exists(std::string_view relative);
    /// Reads assets/<relative> and hands its root to `read`. False with `error` set when the path is
    /// not safe, the file is missing, too large or not JSON, or `read` fails a value.
    static bool read(std::string_view relative, const Reader& read, std::string& error);
};

}  // namespace engine
