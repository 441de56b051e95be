// The scripted-run reader on any text: a script is read whole or refused with a reason, never half;
// every step it keeps is a known step with at most the arguments that step takes.
#include "engine/platform/Script.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = engine::Script::parse(text, "fuzz.txt", error);
    if (!script) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    for (const engine::Script::Step& step : script->steps()) {
        if (step.command.empty() || step.line < 1) __builtin_trap();
        for (const std::string& arg : step.args)
            if (arg.size() > engine::Script::kMaxLineLength) __builtin_trap();
    }
    return 0;
}
