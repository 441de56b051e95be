#include "engine/data/DataFolder.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <filesystem>
#include <random>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kOrganisation = "Limbfall";
constexpr const char* kApplication = "limbfall";
constexpr off_t kMaxReadBytes = 64 * 1024 * 1024;
constexpr int kMaxLinkHops = 40;         // as the kernel allows; more is a loop
constexpr int kTemporaryNameTries = 16;  // names taken by chance before a write gives up

struct FolderState {
    std::string overridden;  // from --data-dir; empty when not given
    std::string system;      // the per-user folder, looked up on first use
    bool systemChosen = false;
};

FolderState& state() {
    static FolderState s;
    return s;
}

std::string withoutTrailingSlash(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string absoluteFolder(const std::string& folder) {
    std::error_code ec;
    fs::path absolute = fs::absolute(folder, ec);
    if (ec) return withoutTrailingSlash(folder);
    return withoutTrailingSlash(absolute.lexically_normal().string());
}

// Why `relativePath` is refused, or nullptr when it is fine.
const char* pathProblem(std::string_view relativePath) {
    if (relativePath.empty()) return "empty";
    if (relativePath.front() == '/') return "absolute";
    for (char c : relativePath) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) return "control character";
        if (c == '\\') return "backslash";
    }
    std::size_t start = 0;
    while (start <= relativePath.size()) {
        std::size_t end = relativePath.find('/', start);
        if (end == std::string_view::npos) end = relativePath.size();
        std::string_view part = relativePath.substr(start, end - start);
        if (part.empty()) return "empty part";
        if (part == "." || part == "..") return "dot part";
        start = end + 1;
    }
    return nullptr;
}

// The path with every symbolic link along it followed, also a dangling last one; empty for a loop.
fs::path withLinksFollowed(const fs::path& start) {
    std::error_code ec;
    fs::path absolute = fs::absolute(start, ec).lexically_normal();
    std::deque<fs::path> rest(absolute.begin(), absolute.end());
    fs::path done;
    int hops = 0;
    while (!rest.empty()) {
        fs::path part = std::move(rest.front());
        rest.pop_front();
        if (part.empty() || part == ".") continue;
        if (part == "/") {
            done = "/";
            continue;
        }
        if (part == "..") {
            done = done.parent_path();
            continue;
        }
        fs::path next = done / part;
        if (!fs::is_symlink(fs::symlink_status(next, ec))) {
            done = std::move(next);
            continue;
        }
        if (++hops > kMaxLinkHops) return {};
        fs::path target = fs::read_symlink(next, ec);
        if (ec) return {};
        // The link's parts replace it; a relative target starts from the link's own folder.
        for (auto it = std::make_reverse_iterator(target.end());
             it != std::make_reverse_iterator(target.begin()); ++it)
            rest.push_front(*it);
    }
    return done;
}

bool isWithin(const fs::path& inner, const fs::path& outer) {
    auto i = inner.begin();
    for (const fs::path& part : outer) {
        if (part.empty()) continue;
        if (i == inner.end() || *i != part) return false;
        ++i;
    }
    return true;
}

// The full path of `relativePath`, or "" (logged) when the path is refused.
std::string resolve(std::string_view relativePath) {
    if (const char* problem = pathProblem(relativePath)) {
        log::error("Refused the data file path {:?}: {}", relativePath, problem);
        return "";
    }
    std::string full = DataFolder::path() + "/" + std::string(relativePath);
    std::string outside = DataFolder::targetOutside(full, DataFolder::path());
    if (!outside.empty()) {
        log::error("Refused the data file path {:?}: a link leads out of the data folder to {:?}",
                   relativePath, outside);
        return "";
    }
    return full;
}

// A name next to `full` that nobody can guess, so no one can lay a file or link there in advance.
std::string temporaryName(const std::string& full) {
    static std::mt19937_64 generator{std::random_device{}()};
    return fmt::format("{}.tmp-{:016x}", full, generator());
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A folder of this user under the system's temporary directory. That directory is shared, so a
// folder of the name that is not plainly this user's own (a link, another owner) is not used: a
// fresh private one is made beside it instead.
std::string temporaryFolder() {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec || base.empty()) base = "/tmp";
    const std::string folder = absoluteFolder((base / ("limbfall-" + std::to_string(::getuid()))).string());
    if (::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) {
        struct stat info {};
        if (::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid()) {
            if ((info.st_mode & 077) != 0) ::chmod(folder.c_str(), 0700);
            return folder;
        }
    }
    std::string fresh = folder + "-XXXXXX";
    if (::mkdtemp(fresh.data()) != nullptr) return fresh;
    log::error("Cannot create a data folder under {}: {}", base.string(), std::strerror(errno));
    return folder;
}

}  // namespace

const std::string& DataFolder::path() {
    FolderState& s = state();
    if (!s.overridden.empty()) return s.overridden;
    if (!s.systemChosen) {
        s.systemChosen = true;
        // SDL_GetPrefPath needs no SDL_Init; it creates the folder and ends the path with '/'.
        if (char* pref = SDL_GetPrefPath(kOrganisation, kApplication)) {
            s.system = withoutTrailingSlash(pref);
            SDL_free(pref);
        } else {
            // HOME unset or not writable: not the working folder (often a checkout), but a folder
            // of the temporary directory, with a word on where the player's data now goes.
            const std::string why = SDL_GetError();
            s.system = temporaryFolder();
            log::warning(
                "No per-user data folder ({}): the game keeps its data in {}, where the system may "
                "clear it; set HOME to a writable folder, or use --data-dir",
                why, s.system);
        }
    }
    return s.system;
}

void DataFolder::setOverride(std::string folder) {
    FolderState& s = state();
    if (folder.empty()) {
        s.overridden.clear();
        return;
    }
    s.overridden = absoluteFolder(folder);
    std::error_code ec;
    fs::create_directories(s.overridden, ec);
    if (ec) log::error("Cannot create the data folder {}: {}", s.overridden, ec.message());
}

std::string DataFolder::preferencePath() { return path() + "/prefs.db"; }

bool DataFolder::isValidRelativePath(std::string_view relativePath) {
    return pathProblem(relativePath) == nullptr;
}

bool DataFolder::readFile(std::string_view relativePath, std::string& out) {
    std::string full = resolve(relativePath);
    if (full.empty()) return false;
    int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            log::info("No file {} yet", full);
        } else {
            log::error("Cannot open {}: {}", full, std::strerror(errno));
        }
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kMaxReadBytes) {
        log::error("Cannot read {}: not a regular file of at most {} bytes", full, kMaxReadBytes);
        ::close(fd);
        return false;
    }
    std::string data;
    data.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            log::error("Cannot read {}: {}", full, std::strerror(errno));
            ::close(fd);
            return false;
        }
        if (got == 0) break;
        if (data.size() + static_cast<std::size_t>(got) > static_cast<std::size_t>(kMaxReadBytes)) {
            log::error("Cannot read {}: larger than {} bytes", full, kMaxReadBytes);
            ::close(fd);
            return false;
        }
        data.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    out = std::move(data);
    return true;
}

bool DataFolder::writeFile(std::string_view relativePath, std::string_view data) {
    std::string full = resolve(relativePath);
    if (full.empty()) return false;
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < kTemporaryNameTries; ++attempt) {
        temporary = temporaryName(full);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        log::error("Cannot write {}: {}", full, std::strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temporary.c_str(), full.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        log::error("Cannot write {}: {}", full, std::strerror(error));
        return false;
    }
    // The rename is durable only once the folder itself is synced.
    std::string folder = fs::path(full).parent_path().string();
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool DataFolder::removeFile(std::string_view relativePath) {
    std::string full = resolve(relativePath);
    if (full.empty()) return false;
    if (::unlink(full.c_str()) != 0 && errno != ENOENT) {
        log::error("Cannot remove {}: {}", full, std::strerror(errno));
        return false;
    }
    return true;
}

std::string DataFolder::targetOutside(const std::string& file, const std::string& folder) {
    fs::path real = withLinksFollowed(file);
    if (real.empty()) return file + " (a loop of links)";
    return isWithin(real, withLinksFollowed(folder)) ? std::string() : real.string();
}

bool DataFolder::makeFolder(std::string_view relativePath) {
    std::string full = resolve(relativePath);
    if (full.empty()) return false;
    std::error_code ec;
    fs::create_directories(full, ec);
    if (ec || !fs::is_directory(full, ec)) {
        log::error("Cannot create the folder {}: {}", full, ec ? ec.message() : "a file has that name");
        return false;
    }
    return true;
}

}  // namespace engine
