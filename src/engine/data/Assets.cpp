/*
 * Builds file paths from names below two settable folders and reads the files there. A name must
 * pass isSafeRelativePath before it is joined to a folder. A refused name becomes "", for which
 * fileExists and readText give false, so the calls can be chained without a check in between.
 */
#include "engine/data/Assets.h"

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#ifndef LIMBFALL_DEFAULT_ASSET_DIR
#define LIMBFALL_DEFAULT_ASSET_DIR "assets"
#endif
#ifndef LIMBFALL_DEFAULT_RENDERED_ASSET_DIR
#define LIMBFALL_DEFAULT_RENDERED_ASSET_DIR ""
#endif

namespace engine {

namespace {
// Built on the first call, so code running during static initialisation can already use it.
// setRoot assigns to this same string, so a reference obtained from root() sees the change.
std::string& rootFolder() {
    static std::string folder = LIMBFALL_DEFAULT_ASSET_DIR;
    return folder;
}
std::string& renderedFolder() {
    static std::string folder = LIMBFALL_DEFAULT_RENDERED_ASSET_DIR;
    return folder;
}
}  // namespace

const std::string& Assets::root() { return rootFolder(); }
void Assets::setRoot(std::string folder) { rootFolder() = std::move(folder); }
const std::string& Assets::renderedRoot() { return renderedFolder(); }
void Assets::setRenderedRoot(std::string folder) { renderedFolder() = std::move(folder); }

std::string Assets::executableFolder() {
    // SDL_GetBasePath needs no SDL_Init; it ends the folder with '/'.
    char* base = SDL_GetBasePath();
    if (!base) return "";
    std::string folder = base;
    SDL_free(base);
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

bool Assets::holdsGameData(const std::string& folder) {
    return !folder.empty() && fileExists(folder + "/project.json");
}

bool Assets::isSafeRelativePath(std::string_view path) {
    if (path.empty() || path.size() > 512 || path.front() == '/') return false;
    std::size_t start = 0;
    // The <= catches a trailing '/': for "a/" start becomes 2, equal to the size, and the empty
    // last part is refused. For "a" start also becomes 2, past the size of 1, and the loop ends.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part) {
            // Where char is signed, bytes from 0x80 up (UTF-8 names) would be negative and fail
            // the < 0x20 test without this cast.
            auto u = static_cast<unsigned char>(c);
            if (u < 0x20 || u == 0x7F || c == '\\' || c == ':') return false;
        }
        start = end + 1;
    }
    return true;
}

std::string Assets::path(std::string_view relative) {
    if (!isSafeRelativePath(relative)) return "";
    std::string file = root() + "/" + std::string(relative);
    // root() wins when both folders have the file. When neither has it, the path under root() is
    // returned, so a result other than "" does not mean the file exists.
    if (!renderedRoot().empty() && !fileExists(file)) {
        std::string rendered = renderedRoot() + "/" + std::string(relative);
        if (fileExists(rendered)) return rendered;
    }
    return file;
}

std::string Assets::sceneFile(std::string_view sceneName) {
    // Scenes lie flat in one folder, so "A/B" is refused here while templateFile accepts it.
    if (sceneName.find('/') != std::string_view::npos || !isSafeRelativePath(sceneName)) return "";
    return root() + "/scenes/" + std::string(sceneName) + ".json";
}

std::string Assets::templateFile(std::string_view templatePath) {
    if (!isSafeRelativePath(templatePath)) return "";
    return root() + "/templates/" + std::string(templatePath) + ".json";
}

bool Assets::fileExists(const std::string& file) {
    std::error_code ec;
    return !file.empty() && std::filesystem::is_regular_file(file, ec);
}

bool Assets::readText(const std::string& file, std::string& out) {
    // A file larger than any of the game's own data is refused before it is read.
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    // A missing file ends here too, through `error`, with `out` untouched.
    if (error || size > kMaxFileBytes) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    out = text.str();
    // An empty file sets failbit on `text`, not on `in`, so it counts as read and leaves `out`
    // empty.
    return !in.bad();
}

}  // namespace engine
