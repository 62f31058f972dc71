// libFuzzer entry: any bytes as the saved preference file. The store must load without crashing,
// and whatever it kept must survive a flush and a reload, beside a value set after loading.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/engine/services/PreferenceStore.h"

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = fuzz_support::FolderOfThisProcess("prefs");
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::QuietLog();
    std::filesystem::remove_all(Folder());
    std::filesystem::create_directories(Folder());
    const std::filesystem::path file = Folder() / "prefs.json";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    PreferenceStore store(file);
    const std::string keys[] = {"a", "b", "name", "FirstLaunch"};
    std::string before;
    for (const std::string& key : keys) {
        before += std::to_string(store.HasKey(key)) + store.GetString(key, "-") + std::to_string(store.GetInt(key, -1));
    }
    store.SetInt("fuzz-sentinel", 7);
    if (!store.Flush()) {
        std::abort();
    }
    PreferenceStore reloaded(file);
    std::string after;
    for (const std::string& key : keys) {
        after += std::to_string(reloaded.HasKey(key)) + reloaded.GetString(key, "-") + std::to_string(reloaded.GetInt(key, -1));
    }
    if (before != after || reloaded.GetInt("fuzz-sentinel") != 7) {
        std::abort();
    }
    return 0;
}
