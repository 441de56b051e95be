// The flat property-list reader of the game-data store: text splitting, not an XML parser. Its
// quirks are its behaviour: entities stay undecoded, a value of another kind than string or integer
// shifts the pairing of every later key, and more keys than values or a key twice fail the read.
// Kept apart from the store so the fuzz target can build it on its own.
#include "core/NumberText.h"
#include "remote/PlistDataBinary.h"

#include <fmt/core.h>

namespace {

constexpr std::string_view kMarkers[] = {"<key>", "<string>", "<integer>"};

// Splits at every marker, keeping empty pieces and dropping the markers.
std::vector<std::string_view> splitAtMarkers(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0, i = 0;
    while (i < text.size()) {
        std::size_t length = 0;
        if (text[i] == '<')
            for (std::string_view m : kMarkers)
                if (text.substr(i, m.size()) == m) {
                    length = m.size();
                    break;
                }
        if (length == 0) {
            ++i;
            continue;
        }
        pieces.push_back(text.substr(start, i - start));
        i += length;
        start = i;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

std::string removeAll(std::string_view text, std::string_view what) {
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, start)) {
        out.append(text.substr(start, at - start));
        start = at + what.size();
    }
    out.append(text.substr(start));
    return out;
}

bool contains(std::string_view text, std::string_view what) {
    return text.find(what) != std::string_view::npos;
}

}  // namespace

std::optional<PlistDataBinary::StringMap> PlistDataBinary::ManipulateXMLString(std::string_view xmlFile,
                                                                               std::string* error) {
    std::vector<std::string> keys, values;
    for (std::string_view piece : splitAtMarkers(xmlFile)) {
        if (contains(piece, "</key>")) keys.emplace_back(trimBlanks(removeAll(piece, "</key>")));
        std::string_view closing;
        if (contains(piece, "</string>"))
            closing = "</string>";
        else if (contains(piece, "</integer>"))
            closing = "</integer>";
        if (closing.empty()) continue;
        if (contains(piece, "</dict>")) {
            // The last value, followed by the closing tags. An empty last element ("<string></string>")
            // is the empty text, so the keys keep their values.
            std::size_t end = piece.find("</");
            values.emplace_back(end == 0 ? std::string_view() : trimBlanks(piece.substr(0, end)));
        } else {
            values.emplace_back(trimBlanks(removeAll(piece, closing)));
        }
    }

    StringMap result;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i >= values.size()) {
            if (error) *error = fmt::format("{} keys but only {} values", keys.size(), values.size());
            return std::nullopt;
        }
        if (!result.emplace(keys[i], values[i]).second) {
            if (error) *error = fmt::format("the key \"{}\" occurs twice", keys[i].substr(0, 80));
            return std::nullopt;
        }
    }
    return result;
}
