/*
 * Takes a relative path through Assets to the file's text, parses that as JSON and hands the root
 * to the caller's reader. The first step to fail sets `error` and ends the read. The parsed
 * document lives only until the reader returns, so the reader must not keep references into it.
 */
#include "engine/data/DataFile.h"

#include "engine/data/Assets.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/internal/JsonFieldValue.h"
#include "engine/data/internal/JsonUtil.h"

namespace engine {

namespace {

// A data file names no objects; it may name templates.
class DataContext final : public LoadContext {
public:
    SceneObject* resolveObject(std::string_view) const override { return nullptr; }
    bool templateExists(std::string_view path) const override { return SceneLoader::templateExists(path); }
};

}  // namespace

bool DataFile::exists(std::string_view relative) {
    return Assets::isSafeRelativePath(relative) && Assets::fileExists(Assets::path(relative));
}

bool DataFile::read(std::string_view relative, const Reader& read, std::string& error) {
    const std::string name(relative);
    // Tested before path(), whose "" for an unsafe path would otherwise be reported as a missing
    // file.
    if (!Assets::isSafeRelativePath(relative)) {
        error = "\"" + name + "\" is not a valid data file path";
        return false;
    }
    const std::string file = Assets::path(relative);
    if (!Assets::fileExists(file)) {
        error = name + ": no such file";
        return false;
    }
    std::string text;
    if (!Assets::readText(file, text)) {
        error = name + ": cannot be read";
        return false;
    }
    try {
        json::Document doc = json::parse(text, name);
        DataContext context;
        // Calls the `read` parameter, which hides the method's own name. Values the reader stored
        // before a json::Error stay stored, and exceptions of other types pass on to the caller.
        read(JsonFieldValue(doc.root(), context));
    } catch (const json::Error& e) {
        error = e.what();
        return false;
    }
    return true;
}

}  // namespace engine
