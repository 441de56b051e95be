#include "remote/PlistDataBinary.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/TypeRegistry.h"
#include "remote/NumberText.h"

#include <fmt/core.h>

namespace {
const engine::ComponentType<PlistDataBinary> registration("PlistDataBinary");
}

engine::InstanceSlot<PlistDataBinary> PlistDataBinary::instance;
std::vector<PlistDataBinary::StringMap> PlistDataBinary::dataDictionary;
bool PlistDataBinary::isDataSet = false;

void PlistDataBinary::onCreate() {
    pldvar = {};
    listingDataComplet.fill(true);
    // The shared values start over only for the store that becomes the instance: a second store
    // must not wipe the data the first one already holds.
    if (instance.claimFirst(this)) {
        isDataSet = false;
        dataDictionary.clear();
        dataDictionary.reserve(kSlots);
    }
}

void PlistDataBinary::onDestroy() { instance.release(this); }

bool PlistDataBinary::SetDataDictionary(const std::vector<std::string>& dfdata) {
    PlistDataBinary* store = instance.get();
    if (!store) {
        engine::log::error("The game data of {} slots cannot be handed over: no game-data store exists",
                           dfdata.size());
        return false;
    }
    store->startAction(store->completionWait());
    // How the texts fill the records is not decided yet: the records and maps start empty.
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
        store->pldvar[slot] = std::make_unique<PlistRawBinaryVar>();
        dataDictionary.emplace_back();
    }
    return true;
}

engine::Task PlistDataBinary::completionWait() {
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
        engine::log::info("loading data");
        co_await engine::waitUntil([this, slot] { return listingDataComplet[slot]; });
        engine::log::info("don loading data");
    }
    isDataSet = true;
}

// ---- The flat reader -------------------------------------------------------------------------------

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
