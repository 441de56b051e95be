/*
 * Wraps pugixml so that callers see only light element handles and plain strings. Parsing fills
 * the document and remembers its single root element, from which callers step down through child
 * elements. A handle is just a pointer into the document's tree, so it must not be used after the
 * document is parsed again or destroyed. Handles without a node answer with empty results.
 */
#include "engine/data/XmlDocument.h"

#include <fmt/core.h>
#include <pugixml.hpp>

namespace engine {

namespace {

pugi::xml_node nodeOf(void* node) { return pugi::xml_node(static_cast<pugi::xml_node_struct*>(node)); }

bool isText(const pugi::xml_node& n) { return n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata; }

}  // namespace

std::string_view XmlElement::name() const { return node_ ? nodeOf(node_).name() : ""; }

std::string XmlElement::innerText() const {
    std::string out;
    if (!node_) return out;
    const pugi::xml_node top = nodeOf(node_);
    // Walks the subtree without recursion, so a deeply nested document cannot exhaust the stack.
    pugi::xml_node n = top.first_child();
    // Visits nodes in document order: for <a>x<b>y</b>z</a> it appends x, enters b for y, climbs
    // back to b and moves on to z, giving "xyz".
    while (n && n != top) {
        if (isText(n)) out += n.value();
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        // Climbs until a node has a next sibling, stopping at the top so the walk never strays
        // into the siblings of the starting element.
        while (n != top && !n.next_sibling())
            n = n.parent();
        if (n == top) break;
        n = n.next_sibling();
    }
    return out;
}

std::vector<XmlElement> XmlElement::children() const {
    std::vector<XmlElement> out;
    if (!node_) return out;
    for (pugi::xml_node c = nodeOf(node_).first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) out.push_back(XmlElement(c.internal_object()));
    return out;
}

XmlElement XmlElement::firstChild(std::string_view name) const {
    if (!node_) return {};
    for (pugi::xml_node c = nodeOf(node_).first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && name == c.name()) return XmlElement(c.internal_object());
    return {};
}

struct XmlDocument::Impl {
    pugi::xml_document doc;
    pugi::xml_node root;
};

XmlDocument::XmlDocument() : impl_(std::make_unique<Impl>()) {}
XmlDocument::~XmlDocument() = default;

bool XmlDocument::parse(std::string_view text, std::string& error) {
    // Drops the earlier tree first, so a failed parse leaves no old content behind.
    impl_->doc.reset();
    impl_->root = {};
    // The default options: no document-type processing beyond skipping it, predefined entities only.
    pugi::xml_parse_result result = impl_->doc.load_buffer(text.data(), text.size(), pugi::parse_default);
    if (!result) {
        error = fmt::format("not well-formed XML at byte {}: {}", result.offset, result.description());
        impl_->doc.reset();
        return false;
    }
    int roots = 0;
    for (pugi::xml_node c = impl_->doc.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element) {
            // Only the first element becomes the root, but counting goes on: <a/><b/> ends with 2
            // and is rejected below.
            if (++roots == 1) impl_->root = c;
        } else if (isText(c)) {
            error = "text outside the root element";
            impl_->doc.reset();
            impl_->root = {};
            return false;
        }
    }
    if (roots != 1) {
        error = roots == 0 ? "no root element" : "more than one root element";
        impl_->doc.reset();
        impl_->root = {};
        return false;
    }
    return true;
}

// After a failed parse the root is a null node, so the handle returned here is empty.
XmlElement XmlDocument::root() const { return XmlElement(impl_->root.internal_object()); }

}  // namespace engine
