#pragma once
// The game's log: three levels (info, warning, error), written to standard error and, for windowed
// runs, to a file in the data folder. Tests capture lines with LogCapture and compare them exactly.

#include <fmt/core.h>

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

/// Also writes every line to `path` (appending). Returns false, and logs why, when it cannot.
bool openFile(const std::string& path);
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
