// Any bytes opened as the preference store: a real store file damaged at fuzzed places (or the
// bytes as they are, when they start like an SQLite file). Opening never fails to give a store;
// when it says it can save, a write flushes and reads back after reopening, and a damaged file is
// moved aside, never lost.
#include "engine/core/Log.h"
#include "engine/data/SqlitePreferenceStore.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Setup {
    std::string folder;
    std::string file;
    std::string sound;  // the bytes of a sound store with values of every kind
    Setup() {
        engine::log::setQuiet(true);
        // In memory where the system offers it: the store syncs every flush, which a disk makes slow.
        std::error_code ec;
        fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        folder = base / ("limbfall-fuzz-prefs-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        file = folder + "/prefs.db";
        {
            engine::SqlitePreferenceStore store(file);
            for (int i = 0; i < 40; ++i) {
                store.setInt("int" + std::to_string(i), i * 37);
                store.setFloat("float" + std::to_string(i), static_cast<float>(i) / 3.0f);
                store.setString("text" + std::to_string(i),
                                std::string(static_cast<std::size_t>(i * 5), 'a' + i % 26));
            }
            store.flush();
        }  // closing folds the log into the file
        std::ifstream in(file, std::ios::binary);
        sound.assign(std::istreambuf_iterator<char>(in), {});
    }
    ~Setup() { fs::remove_all(folder); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    for (const auto& entry : fs::directory_iterator(setup.folder))
        fs::remove_all(entry.path());

    static constexpr char kMagic[] = "SQLite format 3";
    std::string bytes;
    if (size >= sizeof kMagic && std::memcmp(data, kMagic, sizeof kMagic) == 0) {
        bytes.assign(reinterpret_cast<const char*>(data), size);
    } else {
        // Each three bytes change one byte of the sound file: where (two bytes) and how (one).
        bytes = setup.sound;
        for (std::size_t i = 0; i + 2 < size && !bytes.empty(); i += 3) {
            std::size_t at = ((static_cast<std::size_t>(data[i]) << 8) | data[i + 1]) % bytes.size();
            bytes[at] = static_cast<char>(bytes[at] ^ data[i + 2]);
        }
        if (size % 3 == 1) bytes.resize(bytes.size() * data[size - 1] / 256);  // cut short
    }
    std::ofstream(setup.file, std::ios::binary | std::ios::trunc) << bytes;

    bool saved = false;
    {
        engine::SqlitePreferenceStore store(setup.file);
        (void)store.entries();
        store.setInt("TotalCoins", 1650);
        saved = store.flush();
        if (saved != store.canSave()) __builtin_trap();
        if (!store.movedAsidePath().empty() && !fs::exists(store.movedAsidePath())) __builtin_trap();
    }
    if (saved) {
        engine::SqlitePreferenceStore reopened(setup.file);
        if (reopened.getInt("TotalCoins", -1) != 1650) __builtin_trap();
    }
    return 0;
}
