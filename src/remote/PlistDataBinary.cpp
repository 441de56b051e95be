#include "remote/PlistDataBinary.h"

#include "core/CoreState.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace {
const engine::ComponentType<PlistDataBinary> registration("PlistDataBinary");
}

engine::InstanceSlot<PlistDataBinary> PlistDataBinary::instance;
std::vector<PlistDataBinary::StringMap> PlistDataBinary::dataDictionary;
bool PlistDataBinary::isDataSet = false;

namespace {
// Their rows in the table of process-wide state (core/CoreState.h).
CoreState::StartValue resetInstance{"PlistDataBinary::instance", PlistDataBinary::instance};
CoreState::StartValue resetDataDictionary{"PlistDataBinary::dataDictionary", PlistDataBinary::dataDictionary};
CoreState::StartValue resetIsDataSet{"PlistDataBinary::isDataSet", PlistDataBinary::isDataSet};
}  // namespace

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
