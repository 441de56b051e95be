/*
 * Reads an XML property list into ordered entries with an index from key to position. Load checks
 * the plist root and its dict, then Parse walks the children in pairs and ParseValue converts each
 * value, calling Parse or ParseArray again for nested containers. The first failure travels back
 * up as false with its message, and Load then empties the map and keeps the message for error().
 */
#include "core/PlistReader.h"

#include "core/NumberText.h"
#include "engine/data/XmlDocument.h"

#include <fmt/core.h>

PlistReader::PlistReader(std::string_view file) { Load(file); }

const PlistValue* PlistReader::find(std::string_view key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
}

// Replacing a known key leaves the other entries where they are. Adding a key can reallocate the
// vector, so pointers from find or entry must not be kept across it.
void PlistReader::set(std::string key, PlistValue value) {
    auto it = index_.find(key);
    if (it != index_.end()) {
        entries_[it->second].second = std::move(value);
        return;
    }
    // The size before the append is the new entry's position. The key is copied into the index
    // first because the next line moves it away.
    index_.emplace(key, entries_.size());
    entries_.emplace_back(std::move(key), std::move(value));
}

void PlistReader::clear() {
    entries_.clear();
    index_.clear();
}

bool PlistReader::Load(std::string_view file) {
    clear();
    error_.clear();
    engine::XmlDocument doc;
    std::string error;
    bool ok = doc.parse(file, error);
    if (ok && doc.root().name() != "plist") {
        error = "the root element is not plist";
        ok = false;
    }
    // After a failed parse an empty element stands in, so the document's root is not touched.
    engine::XmlElement dict = ok ? doc.root().firstChild("dict") : engine::XmlElement();
    if (ok && !dict) {
        error = "the plist element holds no dict";
        ok = false;
    }
    // The outermost dict counts as depth 1.
    if (ok) ok = Parse(*this, dict.children(), 1, error);
    if (!ok) {
        clear();  // never a partial result
        error_ = std::move(error);
    }
    return ok;
}

bool PlistReader::Parse(PlistReader& dict, const std::vector<engine::XmlElement>& elements, int depth,
                        std::string& error) {
    // Keys and values alternate, so the step is two. With three children, the third is a key
    // without a value and the whole read fails.
    for (std::size_t i = 0; i < elements.size(); i += 2) {
        std::string key = elements[i].innerText();
        if (i + 1 >= elements.size()) {
            // Only the first 80 characters of the document's text go into the message, which keeps
            // it short whatever the document holds.
            error = fmt::format("the key \"{}\" has no value", key.substr(0, 80));
            return false;
        }
        PlistValue value;
        if (!ParseValue(elements[i + 1], depth, value, error)) return false;
        dict.set(std::move(key), std::move(value));
    }
    return true;
}

bool PlistReader::ParseArray(const std::vector<engine::XmlElement>& elements, int depth,
                             PlistValue::Array& out, std::string& error) {
    out.reserve(elements.size());
    for (const engine::XmlElement& e : elements) {
        PlistValue value;
        if (!ParseValue(e, depth, value, error)) return false;
        out.push_back(std::move(value));
    }
    return true;
}

bool PlistReader::ParseValue(const engine::XmlElement& val, int depth, PlistValue& out, std::string& error) {
    std::string_view name = val.name();
    if (name == "string") {
        out.value = val.innerText();
    } else if (name == "integer") {
        int number = 0;
        std::string text = val.innerText();
        if (!parseInt32Text(text, number)) {
            error = fmt::format("\"{}\" is not an integer", text.substr(0, 80));
            return false;
        }
        out.value = number;
    } else if (name == "real") {
        float number = 0.0f;
        std::string text = val.innerText();
        if (!parseFloat32Text(text, number)) {
            error = fmt::format("\"{}\" is not a real number", text.substr(0, 80));
            return false;
        }
        out.value = number;
    } else if (name == "true" || name == "false") {
        out.value = name == "true";
    } else if (name == "dict" || name == "array") {
        // Checked before going down a level. Contents of the outermost dict arrive with depth 1,
        // so 64 levels including that dict are accepted and a container inside the 64th is
        // refused.
        if (depth >= kMaxDepth) {
            error = fmt::format("dictionaries and arrays are nested deeper than {}", kMaxDepth);
            return false;
        }
        if (name == "dict") {
            // Filled while still modifiable, then stored as a pointer to const. Copies of the
            // PlistValue therefore share one nested dictionary instead of duplicating it.
            auto nested = std::make_shared<PlistReader>();
            if (!Parse(*nested, val.children(), depth + 1, error)) return false;
            out.value = PlistValue::Dict(std::move(nested));
        } else {
            PlistValue::Array items;
            if (!ParseArray(val.children(), depth + 1, items, error)) return false;
            out.value = std::move(items);
        }
    } else {
        // Fails the whole document and not just this entry, since the false result is passed up
        // through each caller.
        error = "Unsupported";
        return false;
    }
    return true;
}
