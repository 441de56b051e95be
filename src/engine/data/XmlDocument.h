#pragma once
// A read-only XML document for game code that reads downloaded documents (property lists). Parsing
// never fetches anything: no external entities, no document-type definitions are followed, and
// only the five predefined entities and character references are decoded.
//
//   engine::XmlDocument doc;
//   std::string error;
//   if (!doc.parse(text, error)) return fail(error);
//   for (engine::XmlElement e : doc.root().children()) use(e.name(), e.innerText());

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One element of a parsed document; valid while its document lives.
class XmlElement {
public:
    XmlElement() = default;
    explicit operator bool() const { return node_ != nullptr; }

    std::string_view name() const;
    /// The text of every text and CDATA node below it, in document order (markup dropped).
    std::string innerText() const;
    /// The child elements in document order (text, comments and instructions are skipped).
    std::vector<XmlElement> children() const;
    /// The first child element with this name, or an empty element.
    XmlElement firstChild(std::string_view name) const;

private:
    friend class XmlDocument;
    explicit XmlElement(void* node) : node_(node) {}
    void* node_ = nullptr;  // the parser's node
};

class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    /// Parses `text`; false with `error` set when it is not well-formed or has no single root element.
    bool parse(std::string_view text, std::string& error);
    /// The root element (empty before a successful parse).
    XmlElement root() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
