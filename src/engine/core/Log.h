#pragma once
// The game's log: three levels (info, warning, error), written to standard error and, for windowed
// runs, to a file in the data folder. Tests capture lines with LogCapture and compare them exactly.

#include <fmt/core.h>

#include <cstddef>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
    bool operator==(const LogLine&) const = default;
};

namespace log {

void write(LogLevel level, std::string_view text);

inline void info(std::string_view text) { write(LogLevel::Info, text); }
inline void warning(std::string_view text) { write(LogLevel::Warning, text); }
inline void error(std::string_view text) { write(LogLevel::Error, text); }

template <class... Args>
void info(fmt::format_string<Args...> f, Args&&... args) {
    write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void warning(fmt::format_string<Args...> f, Args&&... args) {
    write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void error(fmt::format_string<Args...> f, Args&&... args) {
    write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
}

/// Largest log file; a longer one moves to the kept files and a new one begins.
constexpr std::size_t kFileLimitBytes = 4u << 20;
/// Files kept besides the current one ("limbfall.1.log" the newest): at most five runs' worth.
constexpr std::size_t kOldFilesKept = 4;

/// Also writes every line to `path`, in a new file for this run; the files of earlier runs are kept
/// as "<name>.1<.ext>" to "<name>.<kOldFilesKept><.ext>" (the oldest goes), each at most
/// kFileLimitBytes. Returns false, and logs why, when it cannot.
bool openFile(const std::string& path);
/// Stops writing to the file (its lines so far are kept).
void closeFile();
/// Stops writing to standard error (the file and captures still receive lines).
void setQuiet(bool quiet);

}  // namespace log

/// Records every log line written while it exists (nested captures all record).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(LogLevel level, std::string_view text) const;
    /// Number of lines with exactly this level and text.
    int count(LogLevel level, std::string_view text) const;
    void clear() { lines_.clear(); }

private:
    friend void log::write(LogLevel, std::string_view);
    std::vector<LogLine> lines_;
};

const char* toString(LogLevel level);

}  // namespace engine
