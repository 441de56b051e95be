#pragma once
// Numbers written as text in downloaded documents: optional blanks around an optional sign and
// decimal digits. Anything else, or a value out of range, is not a number.

#include <string_view>

/// Parses a 32-bit signed decimal integer ("  -42 "); false when the text is not one.
bool parseInt32Text(std::string_view text, int& out);
/// Parses a finite 32-bit float written in decimal with an optional point and exponent ("1.5", "-2e3").
bool parseFloat32Text(std::string_view text, float& out);
/// The text without the blanks (space, tab, line breaks) at both ends.
std::string_view trimBlanks(std::string_view text);
