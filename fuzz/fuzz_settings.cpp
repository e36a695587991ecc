// The settings file from arbitrary bytes: loading never faults, what it reads comes back the
// same after a flush, and a file that is not read whole is kept aside, not lost.
#include <cstdlib>
#include <fstream>

#include "engine/resources/FileUtils.h"
#include "engine/resources/UserDefault.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    const std::string store = fuzz::scratchDir() + "UserDefault.json";
    {
        std::ofstream out(store, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    engine::UserDefault& settings = engine::UserDefault::instance();
    engine::FileUtils::instance().setWritablePath(fuzz::scratchDir());  // loads the store

    auto parsed = engine::UserDefault::parse(fuzz::bytesOf(data, size));
    if (parsed.values != settings.values()) std::abort();
    bool keptAside = fs::exists(store + ".unreadable");
    if (parsed.problems.empty() == keptAside) std::abort();
    if (keptAside && fs::file_size(store + ".unreadable") != size) std::abort();

    for (const auto& [key, value] : parsed.values) {
        (void)settings.getBoolForKey(key);
        (void)settings.getIntegerForKey(key);
        (void)settings.getFloatForKey(key);
        (void)settings.getStringForKey(key);
    }
    settings.flush();
    settings.load();
    if (settings.values() != parsed.values) std::abort();
    if (fs::exists(store + ".unreadable-2")) std::abort();  // a flushed store always reads whole

    fuzz::clearScratch();
    return 0;
}
