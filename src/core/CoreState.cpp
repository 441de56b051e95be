/*
 * Keeps a reset pointer and a registration count for each row of Entries, under the same index,
 * and walks the rows to restore values by moment, by owner or all together. Rows without a
 * registered reset are skipped.
 */
#include "core/CoreState.h"

namespace {
// One reset per row, filled by the owners' static initialisers. Constant-initialised (all empty)
// before any of them runs.
constinit std::array<CoreState::Reset*, CoreState::Entries.size()> resets{};
constinit std::array<int, CoreState::Entries.size()> registrations{};

// "BadLogic::win" gives "BadLogic"; a name without "::" is kept whole, as substr then runs to the
// end.
std::string_view ownerOf(std::string_view name) { return name.substr(0, name.find("::")); }
}  // namespace

CoreState::Reset::Reset(Name name) {
    // The first registration keeps the row; a duplicate only raises the count, so resetsFor
    // reports 2.
    if (!resets[name.row]) resets[name.row] = this;
    ++registrations[name.row];
}

void CoreState::resetAt(StateReset moment) {
    for (std::size_t i = 0; i < Entries.size(); ++i)
        if (Entries[i].resets == moment && resets[i]) resets[i]->reset();
}

void CoreState::reset() {
    for (Reset* r : resets)
        if (r) r->reset();
}

void CoreState::resetOwner(std::string_view owner) {
    for (std::size_t i = 0; i < Entries.size(); ++i)
        if (ownerOf(Entries[i].name) == owner && resets[i]) resets[i]->reset();
}

int CoreState::resetsFor(std::size_t row) { return row < registrations.size() ? registrations[row] : 0; }
