/*
 * Sends each log line to the live captures, then to the console and, if one is open, to the log
 * file. These sinks share one state object that is created on first use, so logging needs no setup
 * call. LogCapture objects add and remove themselves in that state, which holds plain pointers to
 * them.
 */
#include "engine/core/Log.h"

#include "engine/core/PrintableText.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>

namespace engine {
namespace {

struct LogState {
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    std::vector<LogCapture*> captures;
    bool quiet = false;

    LogState() {
        console = spdlog::stderr_color_st("limbfall");
        console->set_pattern("%^[%l]%$ %v");
        console->set_level(spdlog::level::info);
    }
};

LogState& state() {
    static LogState s;
    return s;
}

spdlog::level::level_enum toSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    // Reached only by a value outside the enumerators; it is logged as info.
    return spdlog::level::info;
}

}  // namespace

const char* toString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

namespace log {

void write(LogLevel level, std::string_view text) {
    LogState& s = state();
    // Captures take the text before it is escaped and regardless of the quiet flag, so tests
    // compare exactly what the caller wrote.
    for (LogCapture* capture : s.captures)
        capture->lines_.push_back({level, std::string(text)});
    // Lines carry outside text (documents, stored values): one line each, and nothing that a
    // terminal would take as a control sequence.
    std::string escaped;
    if (!isPrintableText(text)) {
        escaped = printableText(text);
        // `text` now views `escaped`, which is declared outside this block so that it lives until
        // both loggers have used it.
        text = escaped;
    }
    // The text goes in as an argument, not as the format string, so braces inside it are printed
    // as they are.
    if (!s.quiet) s.console->log(toSpd(level), "{}", text);
    if (s.file) {
        s.file->log(toSpd(level), "{}", text);
        // Info lines may sit in the buffer for speed; warnings and errors are pushed out at once
        // so that they survive a crash soon after.
        if (level != LogLevel::Info) s.file->flush();
    }
}

bool openFile(const std::string& path) {
    try {
        // Each start begins a new file; the older ones are kept as name.1.ext ... name.N.ext.
        auto sink =
            std::make_shared<spdlog::sinks::rotating_file_sink_st>(path, kFileLimitBytes, kOldFilesKept,
                                                                   /*rotate_on_open=*/true);
        auto file = std::make_shared<spdlog::logger>("limbfall-file", std::move(sink));
        file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
        file->flush_on(spdlog::level::warn);
        // Assigned only once the sink and logger exist, so a failed open leaves the previous file
        // logger, if there is one, in use.
        state().file = std::move(file);
        return true;
    } catch (const std::exception& e) {
        error("Cannot open the log file {}: {}", path, e.what());
        return false;
    }
}

void closeFile() {
    if (state().file) state().file->flush();
    state().file.reset();
}

void setQuiet(bool quiet) { state().quiet = quiet; }

}  // namespace log

LogCapture::LogCapture() { state().captures.push_back(this); }

LogCapture::~LogCapture() {
    auto& c = state().captures;
    // Removes by pointer value, not from the back, so captures may end in any order.
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

bool LogCapture::contains(LogLevel level, std::string_view text) const { return count(level, text) > 0; }

int LogCapture::count(LogLevel level, std::string_view text) const {
    return static_cast<int>(std::count_if(
        lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level && l.text == text; }));
}

}  // namespace engine
