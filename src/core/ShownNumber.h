#pragma once
// A whole number shown in a text widget from a per-frame update: formatted on the stack and
// written only when it differs, so an unchanged number builds no new string and no new picture.

#include "engine/ui/Text.h"

#include <cstdio>

inline void showNumber(engine::Text& text, int value) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", value);
    if (text.text != digits) text.text.assign(digits);
}
