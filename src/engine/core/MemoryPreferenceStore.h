#pragma once
// A preference store that keeps everything in memory: flush only marks the changes as committed.
// Unit tests use it wherever game code needs a store, so no test touches the disk by accident.

#include "engine/core/PreferenceStore.h"

namespace engine {

class MemoryPreferenceStore : public PreferenceStore {
public:
    MemoryPreferenceStore() = default;

protected:
    bool save(bool, const std::vector<Change>&) override { return true; }
};

}  // namespace engine
