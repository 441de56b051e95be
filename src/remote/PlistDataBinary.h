#pragma once
// The game-data store: receives the downloaded game-data texts from the remote settings
// controller, keeps a record and a key-value map per slot, and raises `isDataSet` once every slot
// is complete. It also carries the flat property-list reader used for the remote settings.

#include "core/SharedPreferences.h"
#include "engine/core/Component.h"
#include "engine/core/Instance.h"
#include "remote/PlistRawBinaryVar.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PlistDataBinary : public engine::Behaviour {
public:
    static constexpr std::size_t kSlots = SharedPreferences::PlistVersion.size();
    using StringMap = std::map<std::string, std::string>;

    static engine::InstanceSlot<PlistDataBinary> instance;          // first wins
    std::array<std::unique_ptr<PlistRawBinaryVar>, kSlots> pldvar;  // empty until the hand-over
    static std::vector<StringMap> dataDictionary;   // one map per slot, appended by the hand-over
    static bool isDataSet;                          // every slot complete after the hand-over
    std::array<bool, kSlots> listingDataComplet{};  // per-slot "complete"; all true from creation

    void onCreate() override;
    void onDestroy() override;

    /// The hand-over of the nine downloaded texts, by slot. False (logged) when no store exists.
    static bool SetDataDictionary(const std::vector<std::string>& dfdata);

    /// The flat property-list reader: a map from key text to value text, made by splitting the text
    /// at the "<key>", "<string>" and "<integer>" markers. Nothing (and `error` set) when the
    /// document has fewer values than keys or a key twice.
    static std::optional<StringMap> ManipulateXMLString(std::string_view xmlFile,
                                                        std::string* error = nullptr);

private:
    engine::Task completionWait();
};
