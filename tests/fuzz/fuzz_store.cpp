#include <cstddef>
#include <cstdint>

#include "Require.h"
#include "core/managers/MobileStorageManager.h"
#include "engine/base/Console.h"
#include "engine/data/Amf3.h"
#include "hosts/headless/HeadlessHost.h"

using namespace engine;

namespace {

const std::string STORE = "com.vorbex.VovuzAzuzSO";
const std::string ASIDE = STORE + std::string(core::StorageManager::ASIDE_SUFFIX);

hosts::HeadlessHost& host() {
    static hosts::HeadlessHost host;
    return host;
}

} // namespace

// A store file of any bytes opens without harm. One that holds no root is kept aside, byte for
// byte, before the first save replaces it; one that does is saved with a change and opens again
// as the same root.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Console quiet{[](std::string_view) {}};
    hosts::MemoryFiles& disk = host().memoryFiles();
    (void)disk.removeStored(ASIDE);
    const Bytes original(data, data + size);
    (void)disk.writeStored(STORE, original);
    const auto read = Amf3::read(original);
    const bool readable = read.isOk() && read->isObject();
    if (read.isOk()) {
        dismantle(*read);
    }

    Value saved;
    {
        core::MobileStorageManager store(STORE);
        Value record = store.userData();
        record.set("coins", 7);
        store.flushData();
        saved = store.data();
    }
    const auto kept = disk.readStored(ASIDE);
    require(readable != kept.isOk(), "only a store that cannot be read is set aside");
    require(readable || *kept == original, "what is set aside is what was stored");

    {
        core::MobileStorageManager again(STORE);
        require(again.data() == saved, "a saved store opens as the same root");
        require(again.userData()["coins"] == Value(7), "a change that was saved is there");
        dismantle(again.data());
    }
    dismantle(saved);
    return 0;
}
