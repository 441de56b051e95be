// The player's settings files on any text: the key bindings (controls.json) and the window's place
// (window.json). A file that reads gives usable values (known, unreserved keys, none bound twice; a
// window inside the size and position limits) and writes back to the same values; one that does
// not read says why.
#include "engine/input/KeyBindings.h"
#include "engine/platform/WindowPlacement.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void keyBindings(std::string_view text) {
    using engine::KeyBindings;
    std::string why;
    auto bindings = KeyBindings::fromText(text, why);
    if (!bindings) {
        if (why.empty()) __builtin_trap();
        return;
    }
    std::array<bool, 512> used{};
    for (int i = 0; i < KeyBindings::kActionCount; ++i) {
        const int key = bindings->key(static_cast<KeyBindings::Action>(i));
        if (!KeyBindings::isKnownKey(key) || KeyBindings::isReserved(key) ||
            used[static_cast<std::size_t>(key)])
            __builtin_trap();
        used[static_cast<std::size_t>(key)] = true;
    }
    auto again = KeyBindings::fromText(bindings->toText(), why);
    if (!again || !(*again == *bindings)) __builtin_trap();
}

void windowPlacement(std::string_view text) {
    using engine::WindowPlacement;
    std::string why;
    auto placement = WindowPlacement::fromText(text, why);
    if (!placement) {
        if (why.empty()) __builtin_trap();
        return;
    }
    if (placement->width < WindowPlacement::kMinSide || placement->width > WindowPlacement::kMaxSide ||
        placement->height < WindowPlacement::kMinSide || placement->height > WindowPlacement::kMaxSide ||
        placement->x < -WindowPlacement::kMaxOffset || placement->x > WindowPlacement::kMaxOffset ||
        placement->y < -WindowPlacement::kMaxOffset || placement->y > WindowPlacement::kMaxOffset)
        __builtin_trap();
    auto again = WindowPlacement::fromText(placement->toText(), why);
    if (!again || !(*again == *placement)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    keyBindings(text);
    windowPlacement(text);
    return 0;
}
