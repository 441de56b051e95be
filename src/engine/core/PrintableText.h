#pragma once
// Outside text (downloaded documents, stored values, file names) made safe to show on one line of a
// log or a terminal: it can neither start a new line nor send a terminal control sequence.
//
//   log::error("Final PLIST IS: \t{}", body);            // the log does this for every line
//   out << key << "=" << printableText(value, true);      // "a \"quote\"\n" -> "\"a \\\"quote\\\"\\n\""

#include <string>
#include <string_view>

namespace engine {

/// True when `text` is shown as it is: valid UTF-8 without control characters (tabs allowed).
bool isPrintableText(std::string_view text);

/// `text` with line breaks written as \n and \r, other control characters, DEL, the C1 controls
/// (U+0080 to U+009F) and bytes that are not UTF-8 as \xNN; tabs kept. `quoted`: in double quotes,
/// with tabs, quotes and backslashes escaped too, so the text reads back unambiguously.
std::string printableText(std::string_view text, bool quoted = false);

}  // namespace engine
