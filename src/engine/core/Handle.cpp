/*
 * Backs weak handles with one process-wide table of slots. Constructing an Identity takes a slot
 * and destroying it gives the slot back. A handle's key finds its target only while the
 * generations match.
 */
#include "engine/core/Handle.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Identity* target = nullptr;
    std::uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays empty
    std::vector<std::uint32_t> freeSlots;
    int nextInstanceId = 1;
};

Table& table() {
    // Built on first use, so an Identity constructed during static initialisation finds it ready.
    static Table t;
    return t;
}

}  // namespace

HandleTable::Key HandleTable::acquire(Identity* target) {
    Table& t = table();
    std::uint32_t slot;
    if (!t.freeSlots.empty()) {
        slot = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[slot].target = target;
    return {slot, t.slots[slot].generation};
}

void HandleTable::release(Key key) {
    Table& t = table();
    if (key.slot == 0 || key.slot >= t.slots.size()) return;
    Slot& s = t.slots[key.slot];
    // A stale key stops here, so a second release cannot free a slot that has a new owner.
    if (s.generation != key.generation) return;
    s.target = nullptr;
    // If slot 3 was at generation 1, its next owner gets {3, 2} and old keys {3, 1} resolve to
    // null.
    ++s.generation;
    t.freeSlots.push_back(key.slot);
}

Identity* HandleTable::resolve(Key key) {
    if (key.slot == 0) return nullptr;
    Table& t = table();
    if (key.slot >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[key.slot];
    return s.generation == key.generation ? s.target : nullptr;
}

Identity::Identity() : key_(HandleTable::acquire(this)), instanceId_(table().nextInstanceId++) {}

Identity::~Identity() { HandleTable::release(key_); }

}  // namespace engine
