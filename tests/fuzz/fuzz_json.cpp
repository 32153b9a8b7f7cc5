#include <cstddef>
#include <cstdint>

#include "Require.h"
#include "engine/data/Json.h"

using namespace engine;

// Whatever reads must write, and read back as the same value.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto read = Json::read({reinterpret_cast<const char*>(data), size});
    if (!read.ok()) {
        return 0;
    }
    const auto written = Json::write(*read);
    require(written.ok(), "a value that was read can be written");
    const auto again = Json::read(*written);
    require(again.ok(), "a written value reads back");
    require(*again == *read, "a written value reads back the same");
    return 0;
}
