/*
 * Builds and edits the value tree of a data document. Writing to a null value first turns it into
 * the container the call needs; writing to any other mismatched kind throws
 * std::bad_variant_access.
 */
#include "engine/data/DataNode.h"

namespace engine {

DataNode DataNode::array(std::initializer_list<DataNode> elements) {
    DataNode node;
    node.value_ = Array(elements);
    return node;
}

DataNode DataNode::object() {
    DataNode node;
    node.value_ = Members();
    return node;
}

DataNode& DataNode::set(std::string_view name, DataNode value) {
    at(name) = std::move(value);
    return *this;
}

DataNode& DataNode::at(std::string_view name) {
    if (isNull()) value_ = Members();
    auto& members = std::get<Members>(value_);
    // A linear search over a vector keeps the members in insertion order, and returning the
    // existing entry keeps names unique.
    for (auto& [key, member] : members)
        if (key == name) return member;
    members.emplace_back(std::string(name), DataNode());
    return members.back().second;
}

DataNode& DataNode::push(DataNode value) {
    if (isNull()) value_ = Array();
    std::get<Array>(value_).push_back(std::move(value));
    return *this;
}

std::size_t DataNode::size() const {
    if (const auto* a = std::get_if<Array>(&value_)) return a->size();
    if (const auto* m = std::get_if<Members>(&value_)) return m->size();
    return 0;
}

}  // namespace engine
